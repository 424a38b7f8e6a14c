#include "toolkit/message_box.h"

#include <QMessageBox>
#include <QString>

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
    QMessageBox dialog(QMessageBox::Critical, QString::fromStdString(box.title), QString::fromStdString(box.text),
                       QMessageBox::Ok);
    dialog.exec();
}

}  // namespace tk
