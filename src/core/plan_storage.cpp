/*
 * Keeps the plan formulas in a text file and the plan settings in the first rows of two database
 * tables, and derives the draw texts that go with them. Every table access goes through firstRow,
 * and a failing read or write returns false with its cause in the optional error text. GSK1 loads
 * the file into the shared state; appendToLibrary changes only the file, so GSK1 has to run again
 * before the state holds the new formula.
 */
#include "core/plan_storage.h"

#include "core/databases.h"
#include "core/shared_state.h"
#include "platform/conventions.h"
#include "platform/database.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>

namespace xylp {

namespace {

void setPlanError(QString* error, const QString& text)
{
    if (error) *error = text;
}

// The order is shared by position: readPlanTextSettings and savePlanTextSettings both list title,
// hit mark, miss mark, closing line and line prefix this way, so moving a name here would swap
// stored texts.
const QStringList& planTextFields()
{
    static const QStringList fields = {QStringLiteral("条件25"), QStringLiteral("条件26"), QStringLiteral("条件27"),
                                       QStringLiteral("条件28"), QStringLiteral("条件29")};
    return fields;
}

// The first row of a table, opened for reading or editing; nothing (with the cause) when the table
// cannot be read or holds no row.
std::unique_ptr<Recordset> firstRow(Database& db, const QString& table, QString* error)
{
    std::unique_ptr<Recordset> rs = db.openRecordset(table);
    if (!rs) {
        setPlanError(error, QStringLiteral("%1: %2").arg(shownPath(db.path()), db.lastError()));
        return nullptr;
    }
    rs->moveFirst();
    if (rs->isEOF()) {
        setPlanError(error, QStringLiteral("%1: 表“%2”中没有记录").arg(shownPath(db.path()), table));
        return nullptr;
    }
    return rs;
}

// Values pair with fields by position, and a field without a value gets an empty text. The first
// field that fails ends the loop, so update runs only after all fields were set.
bool writeFirstRow(Database& db, const QString& table, const QStringList& fields, const QStringList& values,
                   QString* error)
{
    std::unique_ptr<Recordset> rs = firstRow(db, table, error);
    if (!rs) return false;
    bool ok = rs->edit();
    for (qsizetype i = 0; ok && i < fields.size(); ++i) ok = rs->setField(fields[i], values.value(i));
    if (ok) ok = rs->update();
    if (!ok) {
        // The cause is taken before cancelUpdate, which could replace it.
        setPlanError(error, QStringLiteral("%1: %2").arg(shownPath(db.path()), rs->lastError()));
        rs->cancelUpdate();
    }
    return ok;
}

}  // namespace

QString planLibraryPath(const SharedState& state) { return state.path(kPlanLibraryFile); }

bool GSK1(SharedState& state, QString* error)
{
    QStringList lines;
    const bool ok = TextFile::readLines(planLibraryPath(state), &lines, error);
    // Cleared before the result is checked, so a failed read leaves no formulas of an earlier load
    // behind.
    state.formula_library.clear();
    if (!ok) {
        state.Gs_Gs = 0;
        return false;
    }
    state.Gs_Gs = int(lines.size());
    state.formula_library.reserve(lines.size());
    // Every line gives an entry, even an empty one, which keeps entry k on line k + 1. "R1+HZ
    // note" is kept as "R1+HZ"; a line that begins with a blank gives an empty formula.
    for (const QString& line : lines) state.formula_library << line.section(u' ', 0, 0);
    return true;
}

std::optional<QString> formulaOf(const QStringList& formulas, const QString& numberText)
{
    const std::optional<double> n = readStrict(numberText);
    // Only whole numbers from 0 to size - 1 pass: with ten formulas "9" names the last one and
    // "10" none, and "2.5" is refused because it differs from its rounded value 2.
    if (!n || *n != double(roundHalfEven(*n)) || *n < 0 || *n >= double(formulas.size())) return std::nullopt;
    return formulas[qsizetype(*n)];
}

bool appendToLibrary(const SharedState& state, const QString& formula, QString* error)
{
    const QString path = planLibraryPath(state);
    // A last line written without its line end (CR LF, LF or a lone CR) would otherwise join the
    // new formula.
    QFile existing(path);
    QStringList lines{formula};
    if (existing.open(QIODevice::ReadOnly) && existing.size() > 0) {
        existing.seek(existing.size() - 1);
        const QByteArray last = existing.read(1);
        if (last != "\n" && last != "\r") lines.prepend(QString());
    }
    existing.close();
    // The folder is not created here; its absence gets its own message before any write is tried.
    if (!QDir(state.path(QStringLiteral("MATRIX"))).exists()) {
        setPlanError(error, QStringLiteral("%1: 文件夹不存在").arg(shownPath(path)));
        return false;
    }
    return TextFile::appendLines(path, lines, error);
}

// Padding with empty parts keeps the start draw in the eleventh place however few slots are given.
// The parts are joined as they are, so a slot text must not contain a comma.
QString storedSlotsText(const QStringList& slotNumbers, const QString& startDraw)
{
    QStringList parts = slotNumbers.mid(0, kPlanSlots);
    while (parts.size() < kPlanSlots) parts << QString();
    parts << startDraw;
    return parts.join(u',');
}

QStringList storedSlotNumbers(const QString& text)
{
    // Splitting an empty text would give one empty part instead of no slots.
    if (text.isEmpty()) return {};
    return text.split(u',').mid(0, kPlanSlots);
}

QString storedSlotsField(PlanKind kind)
{
    return kind == PlanKind::Red ? QStringLiteral("参数1") : QStringLiteral("参数3");
}

bool readStoredSlots(Database& db, PlanKind kind, QString* text, QString* error)
{
    std::unique_ptr<Recordset> rs = firstRow(db, kPlanParamsTable, error);
    if (!rs) return false;
    *text = rs->field(storedSlotsField(kind)).toString();
    return true;
}

bool saveStoredSlots(Database& db, PlanKind kind, const QString& text, QString* error)
{
    return writeFirstRow(db, kPlanParamsTable, {storedSlotsField(kind)}, {text}, error);
}

// On failure the settings keep the values the caller put in; showOmission is not touched in either
// case.
bool readPlanTextSettings(Database& db, PlanTextSettings* settings, QString* error)
{
    std::unique_ptr<Recordset> rs = firstRow(db, kPlanConditionsTable, error);
    if (!rs) return false;
    const QStringList& f = planTextFields();
    settings->title = rs->field(f[0]).toString();
    settings->hitMark = rs->field(f[1]).toString();
    settings->missMark = rs->field(f[2]).toString();
    settings->closingLine = rs->field(f[3]).toString();
    settings->linePrefix = rs->field(f[4]).toString();
    return true;
}

bool savePlanTextSettings(Database& db, const PlanTextSettings& s, QString* error)
{
    return writeFirstRow(db, kPlanConditionsTable, planTextFields(),
                         {s.title, s.hitMark, s.missMark, s.closingLine, s.linePrefix}, error);
}

QString periodStartDraw(const SharedState& state, int count)
{
    if (state.last_draw_index < 1) return QString();
    // With a window starting at draw 1 and 100 draws loaded, a count of 30 gives draw 70, while
    // 200 gives -100 and is raised to 2. With a single draw loaded the limit falls to 1, so the
    // result never passes the newest draw.
    const int earliest = std::min(std::max(state.first_draw_index, 1) + 1, state.last_draw_index);
    const int draw = std::max(state.last_draw_index - count, earliest);
    return state.draw_table.text(0, draw);
}

DrawListRow drawListRow(const SharedState& state, int draw)
{
    DrawListRow row;
    row.number = state.draw_table.text(0, draw);
    row.numbers = drawBallsText(state, draw, BallsText::PlanList);
    return row;
}

bool PlanTimerState::tick(const SharedState& state)
{
    const double newest = state.draw_table.value(0, state.last_draw_index);
    // An equal or smaller number leaves the remembered one in place, so after a change to older
    // draws the answer stays false until a number exceeds the largest one seen.
    if (!remembered_.isEmpty() && newest <= remembered_.value()) return false;
    remembered_ = newest;
    return true;
}

}  // namespace xylp
