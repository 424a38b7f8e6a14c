// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Today's date, with a seam through which a test tool can fix it.
#pragma once

#include <optional>

namespace tk {

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// Today's local date.
CalendarDate Date();
void DecodeDate(const CalendarDate &date, int &year, int &month, int &day);

// From now on Date() returns this date; nullopt returns to the real one.
void SetToday(std::optional<CalendarDate> date);

}  // namespace tk
