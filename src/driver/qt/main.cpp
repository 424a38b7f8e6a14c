// strahomir-script: runs the calculator window on a script of user actions
// and prints what it shows, as JSON lines.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "driver/script.h"

int main(int argc, char **argv)
{
    if (argc > 2) {
        std::cerr << "usage: strahomir-script [FILE]" << std::endl;
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "strahomir-script: cannot read " << argv[1] << std::endl;
            return 2;
        }
    }
    std::istream &in = argc == 2 ? static_cast<std::istream &>(file) : std::cin;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    driver::PrepareProcess();

    return driver::Script(std::move(lines)).Run();
}
