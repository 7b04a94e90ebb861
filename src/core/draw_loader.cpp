#include "core/draw_loader.h"

#include "core/draw_history_check.h"
#include "platform/conventions.h"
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
bool isBlankLine(QStringView line) { return line.trimmed().isEmpty(); }

// The draw number of a line when its first field has the form of one (seven digits, no leading
// zero), else -1; read without splitting the line.
qint64 drawNumberOf(QStringView line)
{
    line = line.trimmed();
    const QStringView first = line.left(line.indexOf(u' '));
    if (first.size() != 7 || first.front() == u'0') return -1;
    qint64 number = 0;
    for (const QChar c : first) {
        if (c < u'0' || c > u'9') return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// What one pass over the lines of a draw file in file order records: the newest N - 1 draw lines,
// N being the leading number of the count box (none below 1), the number of draw lines offered
// (blank lines are not draws) and the first line whose draw number is not above that of the draw
// before it (a line that is not a draw neither falls nor counts as the draw before). Only the lines
// kept are held, so a long file costs no more memory than they do.
class NewestDrawLines {
public:
    explicit NewestDrawLines(const QString& countText)
    {
        const double n = readLenient(countText);
        constexpr double kMost = double(std::numeric_limits<int>::max());
        keep_ = n >= 1 ? size_t(std::min(n, kMost)) - 1 : 0;
    }

    void offer(QStringView line)
    {
        ++lineNo_;
        if (isBlankLine(line)) return;
        ++draws_;
        if (firstFallLine_ == 0) noteOrder(line);
        if (keep_ == 0) return;
        if (ring_.size() < keep_) {
            ring_.push_back({line.toString(), lineNo_});
            return;
        }
        Kept& oldest = ring_[next_];  // overwritten in place, keeping its storage
        oldest.text.resize(line.size());
        std::copy(line.begin(), line.end(), oldest.text.begin());
        oldest.lineNo = lineNo_;
        next_ = (next_ + 1) % ring_.size();
    }

    int draws() const { return draws_; }
    int kept() const { return int(ring_.size()); }
    // The first line that falls, in the words of the data window's mark
    // ("第2行：期号2025073不在上一期2025074之后"), and its number in the file; "" and 0 when none.
    const QString& firstFall() const { return firstFall_; }
    int firstFallLine() const { return firstFallLine_; }

    // The kept lines oldest first, each with its number in the file.
    template <typename Take>
    void forEachKept(Take take) const
    {
        for (size_t i = 0; i < ring_.size(); ++i) {
            const Kept& k = ring_[(next_ + i) % ring_.size()];
            take(k.text, k.lineNo);
        }
    }

private:
    void noteOrder(QStringView line)
    {
        if (!isDrawLine(line)) return;
        const qint64 number = drawNumberOf(line);  // a draw's number is its first field's
        if (number > previous_) {
            previous_ = number;
            return;
        }
        firstFallLine_ = lineNo_;
        firstFall_ = numberedProblem(lineNo_, notAfterProblem(QString::number(number), QString::number(previous_)));
    }

    struct Kept {
        QString text;
        int lineNo = 0;
    };
    size_t keep_ = 0;
    std::vector<Kept> ring_;  // the oldest kept line is at next_
    qint64 previous_ = -1;    // the number of the last draw line before the first fall
    QString firstFall_;
    int firstFallLine_ = 0;
    size_t next_ = 0;
    int lineNo_ = 0;
    int draws_ = 0;
};

// Fills the draw table with the kept draw lines, oldest first.
DrawLoadResult loadKeptLines(SharedState& s, const NewestDrawLines& newest)
{
    DrawLoadResult result;
    result.linesInFile = newest.draws();
    result.firstFall = newest.firstFall();
    s.draw_table.allocate(newest.kept() + 2);
    int k = 0;
    // A line that is not a draw is marked, and so is the first line that falls; every other draw
    // stands as it is, whatever its order.
    newest.forEachKept([&](const QString& line, int lineNo) {
        ++k;
        const QStringList fields = splitDrawLine(line);
        for (int f = 0; f < DrawTable::kFields && f < fields.size(); ++f)
            s.draw_table.set(f, k, readLenient(fields[f]), fields[f]);
        const QString problem = drawLineProblem(line);
        result.lineProblems << (!problem.isEmpty()               ? numberedProblem(lineNo, problem)
                                : lineNo == newest.firstFallLine() ? newest.firstFall()
                                                                   : QString());
    });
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
    NewestDrawLines newest(countText);
    for (const QString& l : lines) newest.offer(l);
    return loadKeptLines(s, newest);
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

    NewestDrawLines newest(countText);
    QString error;
    const bool read = TextFile::forEachLine(drawFilePath(s), [&](QStringView line) {
        newest.offer(line);
        return true;
    }, &error);
    if (!read) newest = NewestDrawLines(countText);  // a file read in part gives no history
    DrawLoadResult result = loadKeptLines(s, newest);
    result.fileRead = read;
    result.error = error;
    s.draw_file_problem = drawFileProblem(s, result);
    return result;
}

QString drawFileProblem(const SharedState& s, const DrawLoadResult& load)
{
    const QString path = drawFilePath(s);
    const QString named = QStringLiteral("数据文件“%1”").arg(shownPath(path));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return named + QStringLiteral("不存在，没有开奖数据。");
    if (!info.isFile()) return named + QStringLiteral("不是文件，没有开奖数据。");
    if (!load.fileRead) return QStringLiteral("数据文件无法读取，没有开奖数据：") + load.error;
    if (info.size() == 0 || load.linesInFile == 0) return named + QStringLiteral("是空的，没有开奖数据。");
    if (load.firstFall.isEmpty()) return {};
    return named + QStringLiteral("中的开奖数据不是按期号从旧到新排列的（") + load.firstFall +
           QStringLiteral("）。程序按文件原样读取，不会重新排列；请把最早的一期放在第一行，新的一期加在最后。");
}

}  // namespace xylp
