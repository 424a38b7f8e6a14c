// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The driver's page: the calculator with the script language in it. The
// browser side hands it the script a line at a time (driver.js); a line's
// output goes to the page's standard output, the input it asks for is
// fetched with drv_request, and the browser side performs that input.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "driver/script.h"
#include "driver/web/request.h"
#include "toolkit/web/page_changes.h"

namespace {

std::unique_ptr<driver::Script> &TheScript()
{
    static std::unique_ptr<driver::Script> script = std::make_unique<driver::Script>(std::vector<std::string>{});
    return script;
}

char *Block(const std::string &text)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    auto *block = static_cast<char *>(std::malloc(sizeof length + text.size()));
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), text.size());
    return block;
}

}  // namespace

extern "C" {

// One line of the script, its bytes as read: 0 when it ran, 2 when it cannot.
// The page shows what the line changed before the driver looks at it.
EMSCRIPTEN_KEEPALIVE int drv_step(const char *bytes, int length)
{
    const int status = TheScript()->Step(std::string(bytes, static_cast<std::size_t>(length)));
    tk::web::Flush();
    return status;
}

// The input the last line asks for, as a block of length and bytes.
EMSCRIPTEN_KEEPALIVE char *drv_request()
{
    return Block(driver::TakeRequest());
}

}  // extern "C"

int main()
{
    // The script starts the program; until then the page waits for lines.
    return 0;
}
