// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/window.h"

#include "toolkit/buttons.h"
#include "toolkit/handler_guard.h"
#include "toolkit/label.h"
#include "toolkit/native.h"
#include "toolkit/spinner.h"

namespace tk {

// The native window is made while this object is still being constructed, so it may keep the
// reference but must not call back yet.
Window::Window() : native_(MakeNativeWindow(*this)) {}

Window::~Window()
{
    // All are unbound while every control is still alive; only then is the first one destroyed.
    for (auto &control : controls_)
        control->Unbind();
    // The controls go before the window that holds them.
    controls_.clear();
    native_.reset();
}

void Window::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    native_->SetCaption(caption_);
}

void Window::SetClientSize(int width, int height)
{
    native_->SetClientSize(width, height);
}

int Window::ClientWidth() const
{
    return native_->ClientWidth();
}
int Window::ClientHeight() const
{
    return native_->ClientHeight();
}

void Window::Keep(std::unique_ptr<Control> control)
{
    controls_.push_back(std::move(control));
}

// To be called once the controls have been handed to Keep, as it works on those present.
void Window::FinishDesign()
{
    // Until the design gives one, Tab follows the order of the design.
    std::vector<Control *> designOrder;
    for (auto &control : controls_)
        if (control->Windowed())
            designOrder.push_back(control.get());
    SetTabOrder(designOrder);
    for (auto &control : controls_) {
        if (auto *spinner = dynamic_cast<Spinner *>(control.get()))
            spinner->BindAssociate();
        // Raising them one by one leaves the last of the design on top where controls overlap.
        if (control->Windowed())
            control->Native().BringToFront();
        // The describing control lends its caption only if it is a Label; an unknown name or
        // another kind changes nothing.
        if (!control->DescribedBy().empty())
            if (auto *label = dynamic_cast<Label *>(FindControl(control->DescribedBy())))
                control->SetAccessibleName(label->Caption());
    }
}

// The native window receives plain pointers; the controls stay owned by controls_.
void Window::SetTabOrder(const std::vector<Control *> &order)
{
    std::vector<NativeControl *> natives;
    natives.reserve(order.size());
    for (Control *control : order)
        natives.push_back(&control->Native());
    native_->SetTabOrder(natives);
}

// With duplicate names the earliest control kept wins.
Control *Window::FindControl(const std::string &name) const
{
    for (const auto &control : controls_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

std::vector<LatchButton *> Window::Group(int group) const
{
    std::vector<LatchButton *> members;
    for (const auto &control : controls_)
        if (auto *button = dynamic_cast<LatchButton *>(control.get()); button && button->GroupIndex() == group)
            members.push_back(button);
    return members;
}

void Window::Created()
{
    Raise(OnCreate, this);
}

void Window::ShowWindow()
{
    native_->Show();
}

void Window::Close()
{
    native_->Close();
}

// Called from WM_CLOSE, before the native window is destroyed.
void Window::NativeClosing()
{
    Raise(OnClose, this);
}

void Window::AddShortcut(KeyChord chord, bool leaveSelection, std::function<void()> action)
{
    shortcuts_.push_back({chord, leaveSelection, std::move(action)});
}

// The first entry with an equal chord decides, even when it declines. False sends the key on to
// the focused control, so a selection in a text box can be copied by the box itself.
bool Window::NativeShortcut(KeyChord chord, bool textSelected)
{
    for (const Shortcut &s : shortcuts_) {
        if (!(s.chord == chord))
            continue;
        if (s.leaveSelection && textSelected)
            return false;
        Dispatch(s.action);
        return true;
    }
    return false;
}

}  // namespace tk
