// The ticket texts of a prize check's winners, read from the checked ticket file a page at a time.
// The file is open only while a page is read, so a generation or a filter pass may replace it
// while the results are shown. A replaced file no longer holds the checked tickets: the pages in
// hand stay as they were read, other pages give no ticket texts rather than another list's.
#pragma once

#include "reduction/prize_check.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace xylp {

class WinnerTexts {
public:
    static constexpr long long kPageWinners = 1000;

    // The winners of check, whose tickets are in the file at path as it is now.
    void reset(const PrizeCheck* check, const QString& path);
    void clear() { reset(nullptr, QString()); }

    // The ticket text of winner i (0-based), as PrizeCheck::ticketText gives it.
    QString text(size_t i);
    // The checked file was replaced or removed since the check.
    bool fileReplaced() const { return check_ && stampOf(path_) != stamp_; }

private:
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct Page {
        long long number = -1;
        QStringList texts;
    };
    static Stamp stampOf(const QString& path);
    const Page& page(long long number);

    const PrizeCheck* check_ = nullptr;
    QString path_;
    Stamp stamp_;
    std::array<Page, 2> pages_;  // a screenful of rows spans at most two pages
    size_t oldest_ = 0;
};

}  // namespace xylp
