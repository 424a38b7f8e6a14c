// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/calendar.h"

#include "toolkit/platform.h"

namespace tk {

namespace {
// Gives today's date as year, month and day, putting a date stored by SetToday ahead of the
// platform's, which is asked for again on each call.
std::optional<CalendarDate> fixedToday;
}

CalendarDate Date()
{
    if (fixedToday)
        return *fixedToday;
    return platform::Today();
}

void DecodeDate(const CalendarDate &date, int &year, int &month, int &day)
{
    year = date.year;
    month = date.month;
    day = date.day;
}

void SetToday(std::optional<CalendarDate> date)
{
    fixedToday = date;
}

}  // namespace tk
