/*
 * Serves winner texts through a two-page cache. reset binds a check and its file's stamp; text
 * then finds the page, which is read on first use if the stamp still matches. The check is held by
 * plain pointer and must outlive its use here.
 */
#include "reduction/winner_texts.h"

#include <QFileInfo>

namespace xylp {

WinnerTexts::Stamp WinnerTexts::stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

void WinnerTexts::reset(const PrizeCheck* check, const QString& path)
{
    check_ = check;
    path_ = path;
    stamp_ = check ? stampOf(path) : Stamp{};
    pages_ = {};
    oldest_ = 0;
}

QString WinnerTexts::text(size_t i)
{
    if (!check_ || i >= check_->winners().size()) return {};
    const Page& p = page(static_cast<long long>(i) / kPageWinners);
    // Winner 2345 is entry 345 of page 2.
    const qsizetype at = qsizetype(static_cast<long long>(i) % kPageWinners);
    return at < p.texts.size() ? p.texts[at] : QString();
}

const WinnerTexts::Page& WinnerTexts::page(long long number)
{
    for (const Page& p : pages_)
        if (p.number == number) return p;
    // The slots are refilled in turn, so a returned reference holds only until its slot is reused.
    Page& p = pages_[oldest_];
    oldest_ = (oldest_ + 1) % pages_.size();
    p.number = number;
    p.texts.clear();
    TicketFileReader reader;
    // The slot already carries the number, so a failed page stays cached as empty.
    if (stampOf(path_) != stamp_ || !reader.open(path_)) return p;
    const std::vector<PrizeWinner>& winners = check_->winners();
    const size_t first = size_t(number * kPageWinners);
    const size_t end = std::min(winners.size(), first + size_t(kPageWinners));
    p.texts.reserve(qsizetype(end - first));
    for (size_t w = first; w < end; ++w) p.texts << check_->ticketText(reader, w);
    return p;  // the reader closes the file here
}

}  // namespace xylp
