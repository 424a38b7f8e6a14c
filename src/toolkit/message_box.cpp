#include "toolkit/message_box.h"

#include "toolkit/platform.h"

namespace tk {

namespace {
BoxHook hook;
}

void SetBoxHook(BoxHook h)
{
    hook = std::move(h);
}

void ShowBox(const BoxRequest &box)
{
    if (hook) {
        hook(box);
        return;
    }
    platform::ShowErrorBox(box);
}

}  // namespace tk
