#include "toolkit/message_box.h"

#include <QMessageBox>
#include <QString>

#include "toolkit/qt_bridge.h"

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
    QMessageBox dialog(QMessageBox::Critical, QtText(box.title), QtText(box.text), QMessageBox::Ok);
    dialog.exec();
}

}  // namespace tk
