// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A title bar of the program's own for its top-level windows on Wayland.
//
// There the client draws its windows' frames, and Qt 6.4's own decorations
// offer a maximise button whatever the window's flags say; a click on it on a
// fixed-size window makes the compositor end the connection, and the program
// with it. The program's windows therefore go frameless on Wayland and carry
// this bar, which has only the buttons the window's flags name (minimise,
// close), so a maximise request is never made.
#pragma once

#include <QtCore/qnamespace.h>

class QWidget;

namespace tk {

// True when the program's windows carry their own title bar: on Wayland.
bool OwnTitleBars();

// The flags of a top-level window of kind `type` (Qt::Window, Qt::Dialog)
// that carries its own title bar with the buttons named in `buttons`
// (Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint): frameless, so
// that Qt draws no decoration of its own.
Qt::WindowFlags OwnTitleBarFlags(Qt::WindowType type, Qt::WindowFlags buttons);

// Puts a title bar along the top of `window`, a top-level widget made with
// OwnTitleBarFlags: its title, its icon, and minimise and close where its
// flags name them. Returns the bar's height; the window keeps that band free.
int AddTitleBar(QWidget *window);

}  // namespace tk
