#include "window/program.h"

int main()
{
    return RunStrahomir();
}
