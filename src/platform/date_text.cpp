#include "platform/date_text.h"

#include <QDateTime>
#include <QLocale>

namespace xylp {

namespace {
const QLocale& chinese()
{
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}
}  // namespace

QString dateText(const QDate& date) { return chinese().toString(date, QLocale::ShortFormat); }

QString timeText(const QTime& time)
{
    // The long form has the seconds; the time zone it also names is left out.
    QString format = chinese().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return chinese().toString(time, format.trimmed());
}

QString dateTimeText(const QDateTime& when) { return dateText(when.date()) + u' ' + timeText(when.time()); }

}  // namespace xylp
