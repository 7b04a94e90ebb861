/*
 * Keeps the page position of the result list and turns button presses into the records to display.
 * The paging methods set lastRecordShown_ to the record before the page, and the display starts
 * one further. start must run for each new count, as next relies on the stored page count.
 */
#include "reduction/result_pager.h"

#include "core/conventions.h"

#include <algorithm>
#include <cmath>

namespace xylp {

long long resultPageCount(long long ticketCount)
{
    // 2500 records give 3 pages, 1000 give 2, and zero or a negative count gives 1.
    return std::max(0LL, ticketCount) / kResultPageRows + 1;
}

void ResultPager::start(long long ticketCount)
{
    pageCount_ = resultPageCount(ticketCount);
    currentPage_ = 1;
    lastRecordShown_ = 0;
}

bool ResultPager::previous()
{
    currentPage_ = std::max(1LL, currentPage_ - 1);
    lastRecordShown_ = kResultPageRows * (currentPage_ - 1);
    return true;
}

bool ResultPager::next()
{
    if (currentPage_ + 1 > pageCount_) {
        currentPage_ = pageCount_;
        if (pageCount_ != 1) return false;  // already on the last page
        lastRecordShown_ = 0;
        return true;
    }
    ++currentPage_;
    lastRecordShown_ = kResultPageRows * (currentPage_ - 1);
    return true;
}

bool ResultPager::jumpTo(const QString& pageText, long long ticketCount)
{
    const double n = readLenient(pageText);
    if (n != std::floor(n) || n < 1 || n > double(resultPageCount(ticketCount))) return false;
    currentPage_ = static_cast<long long>(n);
    lastRecordShown_ = kResultPageRows * (currentPage_ - 1);
    return true;
}

int ResultPager::rowsToShow(long long ticketCount) const
{
    // 2500 records leave 500 rows for page 3; 2000 leave 0.
    const long long remaining = ticketCount - kResultPageRows * (currentPage_ - 1);
    return int(std::clamp<long long>(remaining, 0, kResultPageRows));
}

}  // namespace xylp
