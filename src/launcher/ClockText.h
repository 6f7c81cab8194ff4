// The launcher's clock texts: the date and time as the system writes them
// (short date, long time), and the clock's weekday form.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace launcher {

// The date in the locale's short date format, a blank and the time in its
// long time format without the time zone: "12/15/2026 3:50:21 PM".
QString DateTimeText(const QDateTime& moment, const QLocale& locale = QLocale::system());

// The full weekday name of the date (the format "dddd").
QString WeekdayText(const QDate& date, const QLocale& locale = QLocale::system());

// A clock tick: the weekday of one reading, three blanks, the date-time text
// of the other.
QString ClockText(const QDateTime& forWeekday, const QDateTime& forDateTime,
                  const QLocale& locale = QLocale::system());

} // namespace launcher
