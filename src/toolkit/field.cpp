#include "toolkit/field.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

#include "toolkit/qt_bridge.h"
#include "toolkit/spinner.h"
#include "toolkit/window.h"

namespace tk {

namespace {

class FieldWidget : public QLineEdit {
public:
    FieldWidget(Field *owner, QWidget *parent) : QLineEdit(parent), owner_(owner)
    {
        setMaxLength(INT_MAX);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (Spinner *spinner = owner_->BoundSpinner()) {
            if (event->key() == Qt::Key_Up) {
                spinner->Step(SpinDirection::Next);
                return;
            }
            if (event->key() == Qt::Key_Down) {
                spinner->Step(SpinDirection::Prev);
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    Field *owner_;
};

QLineEdit *Line(const Field &f)
{
    return static_cast<QLineEdit *>(WidgetOf(f));
}

}  // namespace

Field::Field(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new FieldWidget(this, WidgetOf(owner)), bounds, design)
{
    QLineEdit *line = Line(*this);
    line->setReadOnly(design.readOnly);
    if (design.buttonFace) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        line->setPalette(palette);
    }
    SetText(design.text);
    line->setCursorPosition(0);
}

std::string Field::Text() const
{
    return Line(*this)->text().toStdString();
}

void Field::SetText(const std::string &text)
{
    QLineEdit *line = Line(*this);
    line->setText(QtText(text));
    // Show the start of the text, as a field does that was written to.
    line->setCursorPosition(0);
}

bool Field::ReadOnly() const
{
    return Line(*this)->isReadOnly();
}

}  // namespace tk
