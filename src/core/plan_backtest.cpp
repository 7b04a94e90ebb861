/*
 * Replays a formula as a chain of number plans over the loaded draws and writes the outcome as
 * text. The walker computes a plan's numbers from its base draw, tests the following draws until a
 * hit or the chase limit, reports the finished plan through a callback and starts the next from
 * the draw where it ended; the plan that runs out of draws is returned as open. Computing the
 * numbers sets the shared current draw index, which this code leaves at the last base used.
 */
#include "core/plan_backtest.h"

#include "core/conventions.h"
#include "core/formula_evaluator.h"
#include "core/plan_numbers.h"
#include "core/shared_state.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace xylp {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The draw number as the plan texts take it (the part that draw_no_mid_start/len name).
QString drawNumberPart(const SharedState& state, int draw)
{
    // The start setting counts from 1 and mid from 0; a start below 1 is taken as 1.
    return state.draw_table.text(0, draw).mid(std::max(state.draw_no_mid_start, 1) - 1, state.draw_no_mid_len);
}

long long drawNumberValue(const SharedState& state, int draw)
{
    return static_cast<long long>(readLenient(drawNumberPart(state, draw)));
}

QString sevenDigits(long long n) { return QStringLiteral("%1").arg(n, 7, 10, QChar(u'0')); }

// Bit n stands for number n, the same layout as redSets_, so one AND compares a plan with a draw.
// Numbers outside the range are dropped.
unsigned long long entryMask(const std::vector<int>& entries)
{
    unsigned long long mask = 0;
    for (int n : entries)
        if (n >= 1 && n <= kPlanNumberSpace) mask |= 1ull << n;
    return mask;
}

int roundedBox(const QString& text)
{
    // Clamped before the conversion, since a double beyond the range of int has no defined result
    // as an int.
    const double v = std::clamp(readLenient(text), double(INT_MIN), double(INT_MAX));
    return int(roundHalfEven(v));
}

}  // namespace

QString planKindLabel(PlanKind kind)
{
    return kind == PlanKind::Red ? QStringLiteral("红球") : QStringLiteral("红球胆码");
}

bool PlanSettings::hits(int matches) const
{
    // A banker plan needs at least count matches; the other kind accepts exactly the match counts
    // marked in hitSet, and a count beyond its size is a miss.
    if (kind == PlanKind::Banker) return matches >= count;
    return matches >= 0 && matches < int(hitSet.size()) && hitSet[size_t(matches)];
}

PlanSettingsResult readPlanSettings(PlanKind kind, const QString& countText, const QString& chaseText)
{
    PlanSettingsResult result;
    PlanSettings s;
    s.kind = kind;
    s.count = roundedBox(countText);
    s.chase = roundedBox(chaseText);
    if (s.chase < 1) {
        result.message = QStringLiteral("追号期数必须是不小于1的整数，当前为“%1”。").arg(chaseText.trimmed());
        return result;
    }
    if (s.count < 1 || s.count > kPlanNumberSpace) {
        result.message = QStringLiteral("计划号码个数必须在1到%1之间，当前为“%2”。").arg(kPlanNumberSpace).arg(countText.trimmed());
        return result;
    }
    result.settings = s;
    return result;
}

// The sets are taken once, so draws loaded later are unknown to this walker. Slot 0 stays empty so
// that a draw's index serves directly as its position.
PlanWalker::PlanWalker(SharedState& state, FormulaEvaluator& evaluator) : state_(state), evaluator_(evaluator)
{
    // The reds of every loaded draw as a set (a red drawn twice counts once).
    const int last = std::max(state.last_draw_index, 0);
    redSets_.assign(size_t(last) + 1, 0);
    for (int d = 1; d <= last; ++d)
        for (int f = 1; f <= 6; ++f) {
            const int red = state.red(d, f);
            if (red >= 1 && red <= kPlanNumberSpace) redSets_[size_t(d)] |= 1ull << red;
        }
}

std::vector<int> PlanWalker::planAt(const QString& formula, int count, int base)
{
    state_.current_draw_index = base;
    const std::optional<double> value = evaluator_.evaluateValue(formula).strict();
    // A formula whose result does not read strictly as a number passes on an empty text.
    return planEntries(value ? planValueText(*value) : QString(), count);
}

Plan PlanWalker::walk(const QString& formula, const PlanSettings& settings, int startDraw,
                      const std::function<void(const Plan&)>& completed)
{
    const int last = int(redSets_.size()) - 1;
    const int chase = std::max(settings.chase, 1);  // a walk always moves forward
    Plan plan;
    plan.base = std::max(startDraw, 1) - 1;
    for (;;) {
        plan.entries = planAt(formula, settings.count, plan.base);
        const unsigned long long wanted = entryMask(plan.entries);
        plan.hit = false;
        plan.matches = 0;
        bool resolved = false;
        for (int j = 1; j <= chase; ++j) {
            // Wider than int, so a huge chase cannot overflow the sum.
            const long long t = static_cast<long long>(plan.base) + j;
            // Reached when the loaded draws end before a hit or the chase limit; this plan is
            // returned and not reported through completed.
            if (t > last) {
                plan.open = true;
                plan.resolved = 0;
                return plan;
            }
            const int k = std::popcount(wanted & redSets_[size_t(t)]);
            if (settings.hits(k)) {
                plan.hit = true;
                plan.matches = k;
                plan.resolved = int(t);
                resolved = true;
                break;
            }
        }
        if (!resolved) plan.resolved = plan.base + chase;
        if (completed) completed(plan);
        // With base 10 and chase 3 the draws 11, 12 and 13 are tested: a hit at 12 makes 12 the
        // next base, a miss makes it 13. The base grows by at least one each round, which is what
        // ends the loop.
        plan.base = plan.resolved;
    }
}

int findStartDraw(const SharedState& state, const QString& drawNumberText)
{
    const QString wanted = drawNumberText.trimmed();
    if (wanted.isEmpty()) return 0;
    // Runs from the newest draw back, so a repeated number gives its latest draw. Index 0 is never
    // tested, which leaves 0 free to mean not found.
    for (int d = state.last_draw_index; d >= std::max(state.first_draw_index, 1); --d)
        if (state.draw_table.text(0, d).trimmed() == wanted) return d;
    return 0;
}

int planStartDraw(const SharedState& state, const QString& drawNumberText)
{
    return state.shape_count_1 != 0 ? findStartDraw(state, drawNumberText) : 0;
}

const QStringList& periodTexts()
{
    static const QStringList texts = {
        QStringLiteral("10期"), QStringLiteral("20期"), QStringLiteral("30期"), QStringLiteral("40期"),
        QStringLiteral("50期"), QStringLiteral("60期"), QStringLiteral("80期"), QStringLiteral("100期"),
    };
    return texts;
}

int periodCount(const QString& text)
{
    // Matched by position to periodTexts, so both lists must change together.
    static const int counts[] = {10, 20, 30, 40, 50, 60, 80, 100};
    const qsizetype i = periodTexts().indexOf(text);
    return i < 0 ? 0 : counts[i];
}

QString rateText(int hits, int plans)
{
    if (plans <= 0) return QString();
    // Integer arithmetic in tenths of a percent: 2 of 3 gives (4000 + 3) / 6 = 667, shown as
    // "66.7%".
    const long long tenths = (2000LL * hits + plans) / (2LL * plans);  // halves away from zero
    return QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}

PlanTextResult planText(SharedState& state, FormulaEvaluator& evaluator, const PlanTextRequest& request)
{
    const PlanSettings& settings = request.settings;
    const PlanTextSettings& look = request.text;
    const QString label = planKindLabel(settings.kind);
    const long long chase = settings.chase;

    PlanTextResult result;
    QString& out = result.text;
    out = request.dateText + u' ' + look.title + u' ' + request.lotteryTypeName + u' ' + QString::number(chase) +
          QStringLiteral("期") + label + QStringLiteral("  公式:") + request.formulaNumber + QStringLiteral("号") +
          kLineEnd;

    const int start = planStartDraw(state, request.startDrawText);
    if (!request.formulaFound) {
        out += QStringLiteral("没有第%1号公式，无法生成计划。").arg(request.formulaNumber.trimmed()) + kLineEnd;
    } else if (state.shape_count_1 == 0) {
        // Tested before start, because planStartDraw gives 0 in this case too and the message
        // would blame the start draw.
        out += QStringLiteral("没有选择计划期数，无法生成计划。") + kLineEnd;
    } else if (start == 0) {
        out += QStringLiteral("起始期数“%1”不在已载入的开奖数据中，无法生成计划。").arg(request.startDrawText.trimmed()) +
               kLineEnd;
    } else {
        PlanWalker walker(state, evaluator);
        const Plan open = walker.walk(request.formula, settings, start, [&](const Plan& plan) {
            const QString first = drawNumberPart(state, plan.base + 1);
            const long long firstNumber = static_cast<long long>(readLenient(first));
            const QString resolved = drawNumberPart(state, plan.resolved);
            QString outcome;
            if (plan.hit) {
                outcome = look.hitMark + QString::number(plan.matches);
                if (look.showOmission)
                    outcome += QStringLiteral("  %1期中").arg(drawNumberValue(state, plan.resolved) - firstNumber + 1);
            } else {
                outcome = look.missMark + (look.showOmission ? QStringLiteral("  ") : QString());
            }
            // The range ends at the first number plus chase - 1 whatever the outcome: 2024010 with
            // a chase of 3 shows 2024010-2024012, even after a hit on the first draw.
            out += look.linePrefix + u' ' + first + u'-' + sevenDigits(firstNumber + chase - 1) + QStringLiteral("期 ") +
                   look.title + u' ' + label + QStringLiteral("【 ") + planEntriesText(plan.entries) +
                   QStringLiteral(" 】") + resolved + QStringLiteral("期:") + outcome + kLineEnd;
            ++result.plans;
            if (plan.hit) ++result.hits;
        });
        // The first draw of the open plan may not be loaded yet, so its number is the base draw's
        // plus one.
        const long long openFirst = drawNumberValue(state, open.base) + 1;
        out += look.linePrefix + u' ' + QString::number(openFirst) + u'-' + sevenDigits(openFirst + chase - 1) +
               QStringLiteral("期 ") + look.title + u' ' + label + QStringLiteral("【 ") + planEntriesText(open.entries) +
               QStringLiteral(" 】 ") + kLineEnd;
        if (result.plans > 0)
            out += QStringLiteral("共生成%1个计划,成功率：").arg(result.plans) + rateText(result.hits, result.plans) +
                   kLineEnd;
    }
    out += QString(52, u'-') + kLineEnd + look.closingLine + kLineEnd;
    return result;
}

}  // namespace xylp
