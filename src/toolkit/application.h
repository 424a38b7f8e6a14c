// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: start-up, the main window, the event loop and the
// standard box for an exception that escaped an event handler.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Window;

class App {
public:
    App() = default;
    App(const App &) = delete;
    App &operator=(const App &) = delete;
    ~App();

    void Initialize();

    const std::string &Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The icon of every window of the application, on its title bar and task
    // bar button: the same picture drawn at several sizes, each a PNG image.
    void SetIcon(const std::vector<std::string_view> &pngImages);

    // Creates a window of class F from its design, runs its create handler and
    // keeps it; the first window created is the main window.
    template <class F>
    void CreateForm(F *&form)
    {
        auto created = std::make_unique<F>();
        form = created.get();
        Adopt(std::move(created));
    }

    // Shows the main window and runs the event loop until it is closed.
    void Run();

    void ShowException(const std::exception &e);

    Window *MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Lets pending events be handled, as the event loop would between actions.
    void ProcessMessages();

    // Destroys every window; the application can then be started again.
    void Reset();

    // A seam for tools that operate the program themselves: when set, Run shows
    // the main window and hands over to it instead of entering the event loop.
    using Runner = std::function<void()>;
    void SetRunner(Runner runner) { runner_ = std::move(runner); }

private:
    void Adopt(std::unique_ptr<Window> form);

    std::string title_;
    std::vector<std::unique_ptr<Window>> forms_;
    Runner runner_;
};

extern App *const Application;

}  // namespace tk
