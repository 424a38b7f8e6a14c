// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the result strip shows, gathered as one list of texts so that a test can
// say "nothing changed" in a single comparison and print what did.
#pragma once

#include <QStringList>

#include "support/calculator.h"

inline QStringList ResultLabels(const test::Calculator &calc)
{
    QStringList shown;
    for (const char *name :
         {"BaseL", "K1L", "K2L", "K3L", "K4L", "K5L", "K6L", "K7L", "SumaL", "SumaBigL", "OldSumL", "LK234"})
        shown << QString("%1 %2").arg(name, QString::fromStdString(calc.text(name)));
    const TForm1 &f = calc.form();
    shown << QString("LK234 shown %1").arg(f.LK234->Visible());
    shown << QString("OldSumL top %1").arg(f.OldSumL->Top());
    return shown;
}
