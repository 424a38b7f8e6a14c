#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/window.h"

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
        owner_.NativeClosing();
        event->accept();
    }

private:
    Window &owner_;
};

class QtWindow : public NativeWindow {
public:
    explicit QtWindow(Window &owner) : widget_(new FormWidget(owner)) {}
    ~QtWindow() override { delete widget_; }

    void SetCaption(const std::string &caption) override { widget_->setWindowTitle(QtText(caption)); }
    // The user cannot resize the window.
    void SetClientSize(int width, int height) override { widget_->setFixedSize(width, height); }
    int ClientWidth() const override { return widget_->width(); }
    int ClientHeight() const override { return widget_->height(); }

    void SetTabOrder(const std::vector<NativeControl *> &order) override
    {
        for (std::size_t i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(static_cast<QWidget *>(order[i - 1]->Handle()),
                                 static_cast<QWidget *>(order[i]->Handle()));
    }

    void Show() override
    {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect desk = screen->availableGeometry();
            widget_->move(desk.center() - widget_->rect().center());
        }
        widget_->show();
    }

    void Close() override { widget_->close(); }
    void *Handle() const override { return static_cast<QWidget *>(widget_); }

private:
    FormWidget *widget_;
};

}  // namespace

std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner)
{
    return std::make_unique<QtWindow>(owner);
}

}  // namespace tk
