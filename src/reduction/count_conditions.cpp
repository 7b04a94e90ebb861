/*
 * Judges a ticket by how many of its six reds an item lists. The constructor parses the text into
 * items once; passes then runs through them for a ticket and stops at the first item that rejects,
 * so a condition without items lets every ticket through. The prepare functions only pair a kind
 * with its text from the condition set.
 */
#include "reduction/count_conditions.h"

#include "core/conventions.h"
#include "reduction/condition_text.h"
#include "reduction/prepared_test.h"


namespace xylp {

CountCondition::CountCondition(Kind kind, const QString& text) : kind_(kind)
{
    for (const QString& piece : splitConditionText(text)) {
        Item item;
        QString numbers;
        if (kind == Kind::GenerateRestrain) {
            const QStringList parts = piece.split(u'|');
            item.kind = parts[0] == u"S" ? 'S' : parts[0] == u"K" ? 'K' : 0;
            numbers = parts.value(1);
        } else {
            // "01 02 03:1-2" lists 1, 2 and 3 with the bounds 1 and 2.
            const QStringList parts = piece.split(u':');
            numbers = parts[0];
            const QStringList range = splitPieces(parts.value(1), u'-');
            item.lower = readLenient(range.value(0));
            item.upper = readLenient(range.value(1));
        }
        const QStringList listed = splitPieces(numbers, u' ');
        // Repeated and empty pieces are counted too, so "S|01 01" needs a count of 2, which a
        // single red 1 reaches because it is tallied twice.
        item.pieces = int(listed.size());
        for (const QString& n : listed) item.listed.add(readLenient(n));
        items_.push_back(std::move(item));
    }
}

bool CountCondition::passes(const std::array<int, 6>& reds) const
{
    for (const Item& item : items_) {
        int count = 0;
        // For last digits the reds 3 and 23 both count towards a listed 3, so a list of one digit
        // can reach 2.
        for (int red : reds) count += item.listed.count(kind_ == Kind::LastDigit ? red % 10 : red);
        switch (kind_) {
        case Kind::Group:
        case Kind::LastDigit:
            if (count < item.lower || count > item.upper) return false;
            break;
        case Kind::GenerateRestrain:
            if (item.kind == 'S' && count != item.pieces) return false;
            if (item.kind == 'K' && count == item.pieces) return false;
            break;
        }
    }
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareGroupTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<CountCondition>(CountCondition::Kind::Group, c.group);
}

std::unique_ptr<PreparedFilterTest> prepareGenerateRestrainTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<CountCondition>(CountCondition::Kind::GenerateRestrain, c.generateRestrain);
}

std::unique_ptr<PreparedFilterTest> prepareLastDigitFilterTest(const ConditionSet& c, const SharedState&)
{
    return prepareTextRedTest<CountCondition>(CountCondition::Kind::LastDigit, c.lastDigit);
}

}  // namespace xylp
