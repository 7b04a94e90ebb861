// Paging of the result list: pages of 1000 records; the page count is Int(count / 1000) + 1, so
// a count that is a multiple of 1000 has an empty last page.
#pragma once

#include <QString>

namespace xylp {

constexpr int kResultPageRows = 1000;

long long resultPageCount(long long ticketCount);

class ResultPager {
public:
    // After a generation, a filter pass or an import: page 1 of the new count.
    void start(long long ticketCount);

    long long pageCount() const { return pageCount_; }
    long long currentPage() const { return currentPage_; }
    long long lastRecordShown() const { return lastRecordShown_; }

    // The paging buttons; each returns true when the page is to be displayed.
    bool previous();                                            // "<<上页"
    bool next();                                                // "下页>>"
    bool jumpTo(const QString& pageText, long long ticketCount);  // "跳到第"

    // The records the display shows next: from firstRecord on, rows of them (0..1000).
    long long firstRecord() const { return lastRecordShown_ + 1; }
    int rowsToShow(long long ticketCount) const;
    // The display has written its rows.
    void shown(int rows) { lastRecordShown_ += rows; }

private:
    long long pageCount_ = 1;
    long long currentPage_ = 1;
    long long lastRecordShown_ = 0;
};

}  // namespace xylp
