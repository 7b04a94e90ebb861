// The plan walk and the plan text. From a start draw, plans are set up one after another: each
// takes its numbers from the formula evaluated at its base draw and is chased over the following
// draws until it hits or its chase length runs out; the draw that resolves one plan is the base of
// the next. The walk ends with the one plan still open for the coming draws.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace xylp {

struct SharedState;
class FormulaEvaluator;

enum class PlanKind { Red, Banker };

// The kind label in the plan texts: "红球" or "红球胆码".
QString planKindLabel(PlanKind kind);

// What a plan walk needs to know besides the formula and the start.
struct PlanSettings {
    PlanKind kind = PlanKind::Red;
    int count = 10;  // numbers per plan: N (red) or M (bankers)
    int chase = 5;   // K, draws chased per plan, at least 1
    // Red plans hit when the flag of the match count 0..6 is set: 4, 5 and 6 are.
    std::array<bool, 7> hitSet{false, false, false, false, true, true, true};

    bool hits(int matches) const;
};

// Reading the boxes of a plan kind: the count from the start of its text (for "10码复式" 10) and the
// chase length, both read leniently and rounded. A count outside 1..33 or a chase length below 1
// is refused with a message for the user (and nothing is computed).
struct PlanSettingsResult {
    std::optional<PlanSettings> settings;
    QString message;
};
PlanSettingsResult readPlanSettings(PlanKind kind, const QString& countText, const QString& chaseText);

// One plan of a walk. Draws are draw-table columns.
struct Plan {
    int base = 0;               // the draw the formula was evaluated at
    std::vector<int> entries;   // the plan's numbers in derivation order, 0 for an empty entry
    bool open = false;          // chased past the newest draw: still running
    int resolved = 0;           // the hit draw, or base + chase after a miss (completed plans)
    bool hit = false;
    int matches = 0;            // reds of the resolving draw among the entries (hits)
};

// Runs the walk of one formula from the start draw (a draw-table column >= 1; the first plan's
// base is the draw before it). Every completed plan goes to `completed` in walk order; the open
// plan that ends every walk is returned. The formula is evaluated with the evaluator at each base
// draw (current_draw_index is set just before); a result that is not a number gives the plan of
// the value 0, that is the default numbers.
class PlanWalker {
public:
    // Takes the reds of the loaded draws as they are now.
    PlanWalker(SharedState& state, FormulaEvaluator& evaluator);

    Plan walk(const QString& formula, const PlanSettings& settings, int startDraw,
              const std::function<void(const Plan&)>& completed);

    // The numbers of the plan set up at a base draw.
    std::vector<int> planAt(const QString& formula, int count, int base);

private:
    SharedState& state_;
    FormulaEvaluator& evaluator_;
    std::vector<unsigned long long> redSets_;  // per draw 0..last_draw_index: bit n set for red n
};

// The draw of the analysis window (searched from the newest down) whose draw number is the text;
// 0 when there is none.
int findStartDraw(const SharedState& state, const QString& drawNumberText);
// The start draw of the plans: as above while a period is chosen (shape_count_1 not 0), else 0.
int planStartDraw(const SharedState& state, const QString& drawNumberText);

// The period list's entries and what they count: "10期" .. "100期" give 10 .. 100, anything else 0.
const QStringList& periodTexts();
int periodCount(const QString& text);

// Everything the plan text shows besides the walk.
struct PlanTextSettings {
    QString title = QStringLiteral("星渊罗盘");                          // Text7
    QString hitMark = QStringLiteral("中");                              // Text13
    QString missMark = QStringLiteral("挂");                             // Text14
    QString closingLine = QStringLiteral("《星渊罗盘双色球版》100元/年");  // Text15
    QString linePrefix;                                                   // Text23
    bool showOmission = false;                                            // Che_yl
};

struct PlanTextRequest {
    PlanSettings settings;
    PlanTextSettings text;
    QString formula;          // the formula's text (nothing when the number names no formula)
    bool formulaFound = true;
    QString formulaNumber;    // the slot's formula number as written
    QString startDrawText;    // the start draw as written
    QString dateText;         // today's date in the short form
    QString lotteryTypeName;
};

struct PlanTextResult {
    QString text;
    int plans = 0;  // Sum_gs: completed plans
    int hits = 0;   // Suc_gs
};

// The plan text of one slot: the header, one line per completed plan, the open plan, the share of
// plans that hit, the separator and the closing line. Without a start draw (or without a formula)
// the text says so in place of the plans.
PlanTextResult planText(SharedState& state, FormulaEvaluator& evaluator, const PlanTextRequest& request);

// The rate written with one decimal place and "%", halves rounded away from zero ("62.5%").
QString rateText(int hits, int plans);

}  // namespace xylp
