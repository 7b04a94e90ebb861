/*
 * Parses condition texts into items and judges tickets against them. One class serves three kinds:
 * the constructor fills just the Item fields its kind uses, and holds reads the same fields back,
 * so the two switches must stay in step. passes combines the items, and a ticket must meet them
 * all. A text that yields no items lets every ticket through.
 */
#include "reduction/position_conditions.h"

#include "core/conventions.h"
#include "reduction/condition_text.h"
#include "reduction/prepared_test.h"

namespace xylp {

namespace {

void addValues(NumberTally* tally, const QString& list)
{
    // Pieces that are not whole numbers are dropped by the tally itself.
    for (const QString& piece : splitPieces(list, u',')) tally->add(readLenient(piece));
}

}  // namespace

PositionCondition::PositionCondition(Kind kind, const QString& text) : kind_(kind)
{
    for (const QString& piece : splitConditionText(text)) {
        const QStringList marked = piece.split(u'>');
        if (marked[0] != u"B" && marked[0] != u"C") continue;  // no effect
        Item item;
        item.keep = marked[0] == u"B";
        // value(1) gives an empty string when nothing follows the mark, and splitting that still
        // yields one part, so parts[0] exists.
        const QStringList parts = marked.value(1).split(u'|');
        switch (kind) {
        case Kind::SumFeature: {
            const QStringList maskValues = parts.value(1).split(u':');
            const QString& mask = maskValues[0];
            // Stops after six characters because positions index the six reds directly.
            for (int k = 0; k < 6 && k < mask.size(); ++k)
                if (mask[k] == u'Y') item.positions.push_back(k);
            item.lastDigit = parts[0] == QStringLiteral("和值尾数");
            addValues(&item.values, maskValues.value(1));
            break;
        }
        case Kind::Distance: {
            const QString mask = parts[0].trimmed();
            for (int k = 0; k < 6 && k < mask.size() && item.positions.size() < 2; ++k)
                if (mask[k] == u'Y') item.positions.push_back(k);
            // This continues the loop over the pieces, not the switch, so the item is never
            // stored.
            if (item.positions.empty()) continue;  // names no position: no condition
            // holds reads two positions without checking. Doubling a single one makes the distance
            // 0, so the item holds only if 0 is listed.
            if (item.positions.size() == 1) item.positions.push_back(item.positions[0]);
            addValues(&item.values, parts.value(1));
            break;
        }
        case Kind::Positional: {
            // -1 must be set before parsing, since 0 is a valid index into groups and would tie
            // unlisted positions to the first group.
            item.group.fill(-1);
            const QStringList groups = parts.value(1).split(u'/');
            for (int k = 0; k < 6 && k < groups.size(); ++k) {
                const QStringList numbers = splitPieces(groups[k], u',');
                if (!numbers.isEmpty() && numbers[0] == u"*") continue;
                NumberTally allowed;
                for (const QString& n : numbers) allowed.add(readLenient(n));
                item.group[size_t(k)] = int(item.groups.size());
                item.groups.push_back(std::move(allowed));
            }
            break;
        }
        }
        items_.push_back(std::move(item));
    }
}

bool PositionCondition::holds(const Item& item, const std::array<int, 6>& reds) const
{
    switch (kind_) {
    case Kind::SumFeature: {
        int sum = 0;
        for (int k : item.positions) sum += reds[size_t(k)];
        // With the mask "YYnnnnn" and reds 7 and 8 in front, the sum is 15, or 5 when only the
        // last digit counts.
        return item.values.contains(item.lastDigit ? sum % 10 : sum);
    }
    case Kind::Distance:
        return item.values.contains(std::abs(reds[size_t(item.positions[0])] - reds[size_t(item.positions[1])]));
    case Kind::Positional:
        for (size_t k = 0; k < 6; ++k)
            if (item.group[k] >= 0 && !item.groups[size_t(item.group[k])].contains(reds[k])) return false;
        return true;
    }
    return true;
}

bool PositionCondition::passes(const std::array<int, 6>& reds) const
{
    // An item marked "B" must hold and one marked "C" must not, so a single comparison with keep
    // covers both. The first mismatch rejects the ticket.
    for (const Item& item : items_)
        if (holds(item, reds) != item.keep) return false;
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareSumFeatureTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<PositionCondition>(PositionCondition::Kind::SumFeature, c.sumFeature);
}

std::unique_ptr<PreparedFilterTest> preparePositionalTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<PositionCondition>(PositionCondition::Kind::Positional, c.positional);
}

std::unique_ptr<PreparedFilterTest> prepareDistanceTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<PositionCondition>(PositionCondition::Kind::Distance, c.distance);
}

}  // namespace xylp
