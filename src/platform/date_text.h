// Dates and times as the program writes them for the user: always in the Chinese form, whatever the
// language of the system ("2026/12/14", "16:24:04", "2026/12/14 16:24:04"). Files keep the formats
// their own writers give.
#pragma once

#include <QString>

class QDate;
class QDateTime;
class QTime;

namespace xylp {

QString dateText(const QDate& date);
QString timeText(const QTime& time);
// The date, one blank and the time.
QString dateTimeText(const QDateTime& when);

}  // namespace xylp
