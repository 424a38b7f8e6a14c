// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/number_text.h"

#include <optional>

#include "number_text/general_number.h"
#include "toolkit/platform.h"

namespace tk {

namespace {

// Converts numbers to and from text with one shared decimal separator, which is empty until first
// needed. The parsers report bad text by throwing EConvertError.
std::optional<char> separator;

}  // namespace

char DecimalSeparator()
{
    // The platform is asked once and the answer kept; a separator set earlier through
    // SetDecimalSeparator means it is not asked at all.
    if (!separator)
        separator = platform::SystemDecimalSeparator();
    return *separator;
}

void SetDecimalSeparator(char s)
{
    separator = s;
}

std::string FloatToStr(double value)
{
    return number_text::GeneralText(value, DecimalSeparator());
}

double StrToFloat(const std::string &text)
{
    if (const std::optional<double> value = number_text::GeneralValue(text, DecimalSeparator()))
        return *value;
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

std::string IntToStr(int value)
{
    return std::to_string(value);
}

int StrToInt(const std::string &text)
{
    if (const std::optional<int> value = number_text::IntegerValue(text))
        return *value;
    throw EConvertError("'" + text + "' is not a valid integer value");
}

std::string WithDecimalSeparator(std::string commaText)
{
    const char sep = DecimalSeparator();
    // Replaces every comma, not just the first: with a point as separator, "1,5 - 1,8" becomes
    // "1.5 - 1.8".
    for (char &c : commaText)
        if (c == ',')
            c = sep;
    return commaText;
}

}  // namespace tk
