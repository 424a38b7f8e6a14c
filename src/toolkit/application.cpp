// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/application.h"

#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "toolkit/platform.h"
#include "toolkit/window.h"

namespace tk {

namespace {
App theApplication;
}  // namespace

App *const Application = &theApplication;

App::~App()
{
    // Windows still kept when the platform is already gone cannot be taken
    // down any more; the process is ending, so they are let go.
    if (!platform::Initialized())
        for (auto &form : forms_)
            static_cast<void>(form.release());
}

void App::Initialize()
{
    platform::Initialize();
    // Read the user's decimal separator now, as a desktop program does at start.
    DecimalSeparator();
}

void App::SetIcon(const std::vector<std::string_view> &pngImages)
{
    platform::SetApplicationIcon(pngImages);
}

void App::Adopt(std::unique_ptr<Window> form)
{
    Window *w = form.get();
    forms_.push_back(std::move(form));
    w->Created();
}

void App::Run()
{
    Window *main = MainForm();
    if (main == nullptr)
        return;
    main->ShowWindow();
    if (runner_) {
        ProcessMessages();
        runner_();
        return;
    }
    platform::RunEventLoop();
}

void App::ProcessMessages()
{
    platform::ProcessMessages();
}

void App::Reset()
{
    forms_.clear();
}

void App::ShowException(const std::exception &e)
{
    std::string text = e.what();
    // The standard box ends a message with a full stop unless its last
    // character sorts at or below one (".", "!", ")" and the like).
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    ShowBox({BoxKind::Exception, title_, text});
}

}  // namespace tk
