// ClockText: formats from the locale, the time zone left out of the time.
#include "launcher/ClockText.h"

namespace launcher {

namespace {

// format without its time-zone fields ('t' outside quotes) and the blanks
// that set them apart.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (!out.isEmpty() && out.back() == u' ')
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString DateTimeText(const QDateTime& moment, const QLocale& locale) {
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString WeekdayText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dddd"));
}

QString ClockText(const QDateTime& forWeekday, const QDateTime& forDateTime,
                  const QLocale& locale) {
    return WeekdayText(forWeekday.date(), locale) + QStringLiteral("   ") +
           DateTimeText(forDateTime, locale);
}

} // namespace launcher
