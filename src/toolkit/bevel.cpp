#include "toolkit/bevel.h"

#include "toolkit/native.h"

namespace tk {

Bevel::Bevel(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design)
{
    Attach(MakeNativeBevel(*this, design), bounds);
}

}  // namespace tk
