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

// The newest N - 1 draw lines of those offered in file order, N being the leading number of the
// count box (none below 1), and the number of draw lines offered; blank lines are not draws. Only
// the lines kept are held, so a long file costs no more memory than they do.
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
        if (keep_ == 0) return;
        if (ring_.size() < keep_) {
            ring_.push_back({line.toString(), lineNo_});
            return;
        }
        Kept& oldest = ring_[next_];  // overwritten in place, keeping its storage
        std::swap(before_, oldest.text);
        oldest.text.resize(line.size());
        std::copy(line.begin(), line.end(), oldest.text.begin());
        oldest.lineNo = lineNo_;
        next_ = (next_ + 1) % ring_.size();
    }

    int draws() const { return draws_; }
    int kept() const { return int(ring_.size()); }
    // The draw line just before the oldest kept one ("" when none was left out).
    const QString& before() const { return before_; }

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
    struct Kept {
        QString text;
        int lineNo = 0;
    };
    size_t keep_ = 0;
    std::vector<Kept> ring_;  // the oldest kept line is at next_
    QString before_;
    size_t next_ = 0;
    int lineNo_ = 0;
    int draws_ = 0;
};

// Fills the draw table with the kept draw lines, oldest first.
DrawLoadResult loadKeptLines(SharedState& s, const NewestDrawLines& newest)
{
    DrawLoadResult result;
    result.linesInFile = newest.draws();
    s.draw_table.allocate(newest.kept() + 2);
    int k = 0;
    // The first kept line is judged after the line before it in the file, so one whose number does
    // not follow it is marked although that line is not loaded.
    DrawLineJudge judge;
    if (!newest.before().isEmpty()) judge.problem(newest.before());
    newest.forEachKept([&](const QString& line, int lineNo) {
        ++k;
        const QStringList fields = splitDrawLine(line);
        for (int f = 0; f < DrawTable::kFields && f < fields.size(); ++f)
            s.draw_table.set(f, k, readLenient(fields[f]), fields[f]);
        const QString problem = judge.problem(line);
        result.lineProblems << (problem.isEmpty() ? QString() : numberedProblem(lineNo, problem));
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
    return result;
}

namespace {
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

// The first line of the draw file judged a draw out of order (its number not above that of the draw
// before it), in the words of the data window's mark ("第2行：期号2025073不在上一期2025074之后");
// "" when the draws rise throughout. The numbers alone are looked at first: only a file where they
// fall somewhere has its lines judged whole.
QString firstDrawOutOfOrder(const QString& path)
{
    qint64 previous = -1;
    bool falls = false;
    TextFile::forEachLine(path, [&](QStringView line) {
        const qint64 number = drawNumberOf(line);
        if (number < 0) return true;
        falls = number <= previous;
        previous = number;
        return !falls;
    });
    if (!falls) return {};
    QString found;
    DrawLineJudge judge;
    int lineNo = 0;
    TextFile::forEachLine(path, [&](QStringView view) {
        ++lineNo;
        if (isBlankLine(view)) return true;
        const QString line = view.toString();
        if (!drawLineProblem(line).isEmpty()) return true;
        if (const QString problem = judge.problem(line); !problem.isEmpty()) found = numberedProblem(lineNo, problem);
        return found.isEmpty();
    });
    return found;
}
}  // namespace

QString drawFileProblem(const SharedState& s)
{
    const QString path = drawFilePath(s);
    const QString named = QStringLiteral("数据文件“%1”").arg(shownPath(path));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return named + QStringLiteral("不存在，没有开奖数据。");
    if (!info.isFile()) return named + QStringLiteral("不是文件，没有开奖数据。");
    bool holdsLine = false;
    QString error;
    const bool read = TextFile::forEachLine(path, [&](QStringView line) {
        holdsLine = !isBlankLine(line);
        return !holdsLine;  // the first line that is not blank is enough
    }, &error);
    if (!read) return QStringLiteral("数据文件无法读取，没有开奖数据：") + error;
    if (!holdsLine) return named + QStringLiteral("是空的，没有开奖数据。");
    const QString outOfOrder = firstDrawOutOfOrder(path);
    if (outOfOrder.isEmpty()) return {};
    return named + QStringLiteral("中的开奖数据不是按期号从旧到新排列的（") + outOfOrder +
           QStringLiteral("）。程序按文件原样读取，不会重新排列；请把最早的一期放在第一行，新的一期加在最后。");
}

}  // namespace xylp
