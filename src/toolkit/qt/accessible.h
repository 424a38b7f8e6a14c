// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The accessible interfaces of the backend's widgets. Each widget that a
// screen reader must see otherwise than Qt's own interface shows it names
// its maker; one factory, installed at start-up, asks the widget for it.
#pragma once

#include <QAccessibleWidget>
#include <QStringList>

class QWidget;

namespace tk {

using AccessibleMaker = QAccessibleInterface *(*)(QWidget *widget);

// Called in the widget's constructor, before anything can query it.
void SetAccessibleMaker(QWidget *widget, AccessibleMaker maker);
// Installs the factory; later calls do nothing.
void InstallAccessibleFactory();

// The keys a screen reader announces for the widget's action, one a key.
QStringList KeyBindingsOf(const QWidget *widget);

}  // namespace tk
