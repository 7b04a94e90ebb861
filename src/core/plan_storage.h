// The stores behind the plan controls: the plan formula library MATRIX/lib.gif (plain text, one
// formula per line, formula number k on line k + 1), the stored slots of each plan kind and the plan
// text settings in the plan database, the start draw of a period, the rows of the draw list, and
// the newest draw remembered by the plan timer.
#pragma once

#include "core/conventions.h"
#include "core/plan_backtest.h"

#include <QString>
#include <QStringList>

namespace xylp {

struct SharedState;
class Database;

inline const QString kPlanLibraryFile = QStringLiteral("MATRIX/lib.gif");
constexpr int kPlanSlots = 10;

QString planLibraryPath(const SharedState& state);

// GSK1: reads the library into formula_library (entry k = line k + 1, its text up to the first
// blank) and Gs_Gs (the number of lines). A file that cannot be
// read leaves an empty library (Gs_Gs 0) and gives false with the cause in *error.
bool GSK1(SharedState& state, QString* error = nullptr);

// The formula of a number, or nothing when the number names no entry of the list.
std::optional<QString> formulaOf(const QStringList& formulas, const QString& numberText);

// Appends one formula as a new line (CR LF; a last line without its line end is ended first). The
// library in memory does not change. False with the file and the cause in *error.
bool appendToLibrary(const SharedState& state, const QString& formula, QString* error = nullptr);

// The stored-slots text: the ten formula numbers and the start draw joined by ",".
QString storedSlotsText(const QStringList& slotNumbers, const QString& startDraw);
// The first ten parts of a stored-slots text (fewer when it has fewer).
QStringList storedSlotNumbers(const QString& text);

// The field of `参数` that stores a kind's slots: 参数1 (red) or 参数3 (bankers).
QString storedSlotsField(PlanKind kind);
// Read and write the first row of the plan database's `参数`. False with the cause in *error.
bool readStoredSlots(Database& db, PlanKind kind, QString* text, QString* error = nullptr);
bool saveStoredSlots(Database& db, PlanKind kind, const QString& text, QString* error = nullptr);

// The plan text settings in the first row of `追号条件` (条件25 .. 条件29); the omission box is not
// stored.
bool readPlanTextSettings(Database& db, PlanTextSettings* settings, QString* error = nullptr);
bool savePlanTextSettings(Database& db, const PlanTextSettings& settings, QString* error = nullptr);

// The draw number `count` draws before the newest loaded draw; a period reaching before the
// analysis window starts at its second draw (so the first plan's base is a loaded draw). Empty
// when nothing is loaded.
QString periodStartDraw(const SharedState& state, int count);

// One row of the draw list: the draw number and "03,09,16,17,20,25-07".
struct DrawListRow {
    QString number;
    QString numbers;
};
DrawListRow drawListRow(const SharedState& state, int draw);

// The plan timer refreshes when the newest draw's number is greater than the one it remembers;
// it remembers nothing at first, so its first tick refreshes.
class PlanTimerState {
public:
    bool tick(const SharedState& state);  // true when the plans are to be refreshed

private:
    OptNum remembered_;
};

}  // namespace xylp
