#include "toolkit/calendar.h"

#include <QDate>

namespace tk {

namespace {
std::optional<CalendarDate> fixedToday;
}

CalendarDate Date()
{
    if (fixedToday)
        return *fixedToday;
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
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
