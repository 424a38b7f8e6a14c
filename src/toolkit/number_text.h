// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text, under the user's decimal separator.
#pragma once

#include <string>

#include "toolkit/exceptions.h"

namespace tk {

// The user's decimal separator: the system locale's, read once, unless a test
// tool has set one.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// General format with 15 significant digits, trailing zeros dropped:
// 1.5 -> "1,5", 1.0 -> "1", -1.0 -> "-1" (with a comma as separator).
std::string FloatToStr(double value);

// The inverse of FloatToStr; the result is the double nearest to the text.
// Throws EConvertError naming the text when it is not a number.
double StrToFloat(const std::string &text);

std::string IntToStr(int value);
// Throws EConvertError naming the text when it is not a whole number.
int StrToInt(const std::string &text);

// A fixed number text of the program, written with a comma, in the form the
// user reads numbers: every comma becomes the user's decimal separator.
std::string WithDecimalSeparator(std::string commaText);

}  // namespace tk
