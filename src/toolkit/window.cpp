#include "toolkit/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "toolkit/buttons.h"
#include "toolkit/field.h"
#include "toolkit/handler_guard.h"
#include "toolkit/label.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/spinner.h"

namespace tk {

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(Window &owner)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
          owner_(owner)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        Raise(owner_.OnClose, &owner_);
        event->accept();
    }

private:
    Window &owner_;
};

}  // namespace

QWidget *WidgetOf(const Window &window)
{
    return window.widget_;
}

Window::Window() : widget_(new FormWidget(*this)) {}

Window::~Window()
{
    for (auto &control : controls_)
        control->Unbind();
    delete widget_;
}

void Window::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    widget_->setWindowTitle(QtText(caption_));
}

void Window::SetClientSize(int width, int height)
{
    // The user cannot resize the window.
    widget_->setFixedSize(width, height);
}

int Window::ClientWidth() const
{
    return widget_->width();
}
int Window::ClientHeight() const
{
    return widget_->height();
}

void Window::Keep(std::unique_ptr<Control> control)
{
    controls_.push_back(std::move(control));
}

void Window::FinishDesign()
{
    for (auto &control : controls_) {
        if (auto *spinner = dynamic_cast<Spinner *>(control.get()))
            spinner->BindAssociate();
        if (control->Windowed())
            WidgetOf(*control)->raise();
        if (!control->describedBy_.empty())
            if (auto *label = dynamic_cast<Label *>(FindControl(control->describedBy_))) {
                // The part that takes the focus is the one a screen reader names.
                QWidget *w = WidgetOf(*control);
                w->setAccessibleName(QtText(label->Caption()));
                if (w->focusProxy())
                    w->focusProxy()->setAccessibleName(QtText(label->Caption()));
            }
    }
}

void Window::SetTabOrder(const std::vector<Control *> &order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
}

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
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        widget_->move(desk.center() - widget_->rect().center());
    }
    widget_->show();
}

void Window::Close()
{
    widget_->close();
}

}  // namespace tk
