// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt side of the toolkit, for the code that must reach the real widgets:
// the script driver that sends them input events, and the tests.
// The calculator itself never includes this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

#include "toolkit/control.h"

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;
class QMouseEvent;
class QWidget;

namespace tk {

class DropDownList;
class Spinner;
class Window;

QWidget *WidgetOf(const Control &control);
QWidget *WidgetOf(const Window &window);
QAbstractButton *ArrowOf(const Spinner &spinner, SpinDirection direction);
// The text part of a drop-down list, and the list of its items while it is
// dropped down (nullptr otherwise).
QLineEdit *EditOf(const DropDownList &list);
QAbstractItemView *PopupListOf(const DropDownList &list);

// A UTF-8 text as Qt holds it, character for character: unlike
// QString::fromStdString this keeps a byte order mark at the start.
QString QtText(const std::string &utf8);

// The Qt font for a design font: the faces of the original design are mapped
// to metric-compatible faces installed here.
QFont QtFont(const FontSpec &font);
QColor QtColor(Color color);

// The toolkit's account of a Qt mouse event: its button and position.
MouseArgs MouseArgsOf(const QMouseEvent &event);

}  // namespace tk
