#include "core/draw_loader.h"

#include "platform/text_file.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <vector>

namespace xylp {

QString drawFilePath(const SharedState& state) { return state.path(QStringLiteral("data/data_ssq.txt")); }

QStringList splitDrawLine(const QString& line)
{
    return line.trimmed().split(u' ');
}

QStringList newestDrawBoxes(const SharedState& state, int draw)
{
    const QString no = state.draw_table.text(0, draw);
    QStringList boxes;
    boxes << no.left(4) << no.mid(4, 3);
    for (int f = 1; f <= 7; ++f)  // the file's values echoed
        boxes << (state.draw_table.isEmpty(f, draw) ? QString() : plainText(state.draw_table.value(f, draw)));
    return boxes;
}

namespace {
QString drawsSuffix(const SharedState& state)
{
    const int d = state.last_draw_index;
    return QStringLiteral("第") + state.draw_table.text(0, d) + QStringLiteral("期(总第") +
           QString::number(state.draw_count) + QStringLiteral("期)") + QString(10, u' ') + kProductTitle +
           state.version_text;
}

void allocatePerDrawArrays(SharedState& s)
{
    const int D = s.draw_count, S = s.number_space_size;
    for (int i = 1; i <= 9; ++i) {
        s.shape_marks[i].allocate(S + 1, D + 1);
        s.shape_next_hits[i].assign(D + 1, OptNum());
        s.shape_numbers[i].assign(D + 1, QString());
    }
    s.number_at_rank.allocate(D + 1, S + 1);
    s.number_flags.assign(S + 1, OptNum());
}
}  // namespace

QString dataWindowCaption(const SharedState& state)
{
    return QStringLiteral("彩票数据管理--") + drawsSuffix(state);
}

QString mainWindowCaption(const SharedState& state) { return drawsSuffix(state); }

namespace {
// N - 1 for the leading number N of the count box, none below 1.
qsizetype keptDrawLines(const QString& countText)
{
    const double n = readLenient(countText);
    constexpr double kMost = double(std::numeric_limits<int>::max());
    return n >= 1 ? qsizetype(std::min(n, kMost)) - 1 : 0;
}

bool isBlankLine(const QString& line) { return line.trimmed().isEmpty(); }

bool isBlankLine(QByteArrayView line)
{
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) return isBlankLine(TextFile::decode(line));
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    }
    return true;
}

// Fills the draw table with the kept draw lines, oldest first.
DrawLoadResult loadKeptLines(SharedState& s, const QStringList& kept, int linesInFile)
{
    DrawLoadResult result;
    result.linesInFile = linesInFile;
    s.draw_table.allocate(int(kept.size()) + 2);
    int k = 0;
    for (const QString& line : kept) {
        ++k;
        const QStringList fields = splitDrawLine(line);
        for (int f = 0; f < DrawTable::kFields && f < fields.size(); ++f)
            s.draw_table.set(f, k, readLenient(fields[f]), fields[f]);
    }
    s.first_draw_index = 1;
    s.last_draw_index = k;
    s.draw_count = k;
    result.newestBoxes = newestDrawBoxes(s, k);
    allocatePerDrawArrays(s);
    return result;
}
}  // namespace

DrawLoadResult loadDrawLines(SharedState& s, const QStringList& lines, const QString& countText)
{
    QStringList draws;
    draws.reserve(lines.size());
    for (const QString& l : lines)
        if (!isBlankLine(l)) draws << l;
    const qsizetype keep = keptDrawLines(countText);
    return loadKeptLines(s, draws.mid(std::max<qsizetype>(draws.size() - keep, 0)), int(draws.size()));
}

DrawLoadResult loaddata(SharedState& s, const QString& countText)
{
    s.number_space_size = 33;
    s.numbers_per_draw = 6;
    s.special_numbers_per_draw = 1;
    s.main_first_number = 1;
    s.main_last_number = 33;
    s.special_first_number = 1;
    s.special_last_number = 16;

    // The file is read a piece at a time keeping only the newest draw lines, so a long file costs
    // no more memory than the lines kept.
    const qsizetype keep = keptDrawLines(countText);
    std::vector<QByteArray> newest;  // a ring: the oldest kept line is at next
    size_t next = 0;
    int draws = 0;
    QString error;
    const bool read = TextFile::forEachLine(drawFilePath(s), [&](QByteArrayView line) {
        if (isBlankLine(line)) return true;
        ++draws;
        if (keep == 0) return true;
        if (qsizetype(newest.size()) < keep) {
            newest.emplace_back(line.toByteArray());
        } else {  // overwrite the oldest in place, keeping its storage
            QByteArray& oldest = newest[next];
            oldest.resize(line.size());
            std::copy(line.begin(), line.end(), oldest.begin());
            next = (next + 1) % newest.size();
        }
        return true;
    }, &error);
    QStringList kept;
    if (read) {
        kept.reserve(qsizetype(newest.size()));
        for (size_t i = 0; i < newest.size(); ++i) kept << TextFile::decode(newest[(next + i) % newest.size()]);
    }
    DrawLoadResult result = loadKeptLines(s, kept, read ? draws : 0);
    result.fileRead = read;
    result.error = error;
    return result;
}

}  // namespace xylp
