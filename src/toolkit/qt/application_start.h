// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Starting Qt's application object, and what the user is told when it
// cannot start.
#pragma once

class QApplication;

namespace tk {

// Creates the application object. When no Qt platform plugin can start (the
// one for the desktop's kind of session is not installed, or no display
// answers), Qt would abort with a note of its own; instead one line, in
// Ukrainian and in English, names the plugins tried and the package that is
// missing, and the process ends with status 1.
QApplication *StartApplication(int &argc, char **argv);

}  // namespace tk
