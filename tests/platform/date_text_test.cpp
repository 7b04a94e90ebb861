/*
 * Formats fixed dates and times under five different default locales and expects identical text
 * each time, so a formatter that follows the default locale fails here.
 */
#include "platform/date_text.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Whatever language the system speaks, dates and times come out in the Chinese form.
TEST(DateText, ChineseFormWhateverTheLanguageOfTheSystem)
{
    // Captures the current default, so it has to be built before the loop replaces it.
    const QLocale before;
    for (const QLocale& system : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(system.name().toStdString());
        QLocale::setDefault(system);
        EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 14), QTime(16, 24, 4))), QStringLiteral("2026/12/14 16:24:04"));
        // Month and day carry no leading zero, whereas hours do: 9:05 gives 09:05:00.
        EXPECT_EQ(dateText(QDate(2027, 1, 5)), QStringLiteral("2027/1/5"));
        EXPECT_EQ(timeText(QTime(9, 5, 0)), QStringLiteral("09:05:00"));
        EXPECT_EQ(timeText(QTime(0, 0, 59)), QStringLiteral("00:00:59"));
    }
    // The default is process-wide and would leak into later tests; EXPECT failures do not return
    // early, so a mismatch still reaches this.
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace xylp
