#include "core/draw_loader.h"

#include "platform/text_file.h"

#include <QFileInfo>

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
    for (int f = 1; f <= 7; ++f)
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

DrawLoadResult loadDrawLines(SharedState& s, const QStringList& lines, const QString& countText)
{
    DrawLoadResult result;
    // Blank and whitespace-only lines are not draws.
    QStringList draws;
    draws.reserve(lines.size());
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) draws << l;
    result.linesInFile = int(draws.size());

    const double n = readLenient(countText);
    const long long keep = n >= 1 ? static_cast<long long>(n) - 1 : 0;
    const int count = int(draws.size());
    const int first = keep >= count ? 0 : count - int(keep);
    const int loaded = count - first;

    s.draw_table.allocate(loaded + 2);
    int k = 0;
    for (int i = first; i < count; ++i) {
        ++k;
        const QStringList fields = splitDrawLine(draws[i]);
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

DrawLoadResult loaddata(SharedState& s, const QString& countText)
{
    s.number_space_size = 33;
    s.numbers_per_draw = 6;
    s.special_numbers_per_draw = 1;
    s.main_first_number = 1;
    s.main_last_number = 33;
    s.special_first_number = 1;
    s.special_last_number = 16;

    QStringList lines;
    QString error;
    const bool read = TextFile::readLines(drawFilePath(s), &lines, &error);
    DrawLoadResult result = loadDrawLines(s, lines, countText);
    result.fileRead = read;
    result.error = error;
    return result;
}

}  // namespace xylp
