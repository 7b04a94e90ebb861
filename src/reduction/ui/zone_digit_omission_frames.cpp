// The frames of the tabs "尾数", "遗漏" and "区间": a switch over a column of range rows.
#include "platform/ui/control_names.h"
#include "reduction/ui/condition_frames.h"
#include "reduction/ui/condition_widgets.h"
#include "reduction/ui/reduction_window.h"

#include <QGridLayout>

namespace xylp {

namespace {
constexpr int kLastDigitTab = 2, kOmissionTab = 3, kZoneTab = 4;
constexpr int kRangeTextWidth = 60;

// Returns the first free row, so callers can go on below without knowing the array's size: three
// designs from row 2 fill rows 2 to 4 and give 5.
template <size_t N>
int addRanges(QGridLayout* grid, int row, const std::array<RangeDesign, N>& designs)
{
    for (const RangeDesign& d : designs) addRange(grid, row++, 0, d);
    return row;
}
}  // namespace

// The switch takes row 0, the sum row 1 and the digits the rows from 2 on. The same-digit row
// lands on the row addRanges returns, which is why the stretch goes one further.
LastDigitFrame::LastDigitFrame(Form33& window) : ConditionFrame(window, kLastDigitTab)
{
    addSwitch(grid_, 0, 0, design::lastDigitSwitch());
    addRange(grid_, 1, 0, design::lastDigitSum());
    const int row = addRanges(grid_, 2, design::lastDigits());
    addRange(grid_, row, 0, design::sameDigitGroups());
    grid_->setRowStretch(row + 1, 1);
    grid_->setColumnStretch(3, 1);
}

// Looks the controls up through the window with the same designs the constructor built them from,
// so a range added in one place needs its counterpart in the other.
void LastDigitFrame::read(ConditionSet& c) const
{
    c.lastDigits.enabled = readSwitch(&window_, design::lastDigitSwitch());
    c.lastDigits.digitSum = readRange(&window_, design::lastDigitSum());
    readAll(&window_, design::lastDigits(), c.lastDigits.digits, readRange);
    c.lastDigits.sameDigitGroups = readRange(&window_, design::sameDigitGroups());
}

OmissionFrame::OmissionFrame(Form33& window) : ConditionFrame(window, kOmissionTab)
{
    addSwitch(grid_, 0, 0, design::omissionSwitch());
    addRange(grid_, 1, 0, design::omissionSum());
    const int row = addRanges(grid_, 2, design::omissionClasses());
    // Nothing follows the class rows, so the returned row is itself empty and takes up the spare
    // height, keeping the rows above together.
    grid_->setRowStretch(row, 1);
    grid_->setColumnStretch(3, 1);
}

void OmissionFrame::read(ConditionSet& c) const
{
    c.omission.enabled = readSwitch(&window_, design::omissionSwitch());
    c.omission.sum = readRange(&window_, design::omissionSum());
    readAll(&window_, design::omissionClasses(), c.omission.classes, readRange);
}

ZoneFrame::ZoneFrame(Form33& window) : ConditionFrame(window, kZoneTab)
{
    addSwitch(grid_, 0, 0, design::zoneSwitch());
    // Not const, unlike in the other frames, because the eleven-zone switch and its text rows
    // carry on counting from here.
    int row = addRanges(grid_, 1, design::zones());
    // A zone's caption ("1-11") tells which numbers, not what the row sets: how many reds of the
    // zone a ticket holds.
    for (const RangeDesign& d : design::zones()) {
        // The caption "1-11" becomes "1至11区间个数". The naming has to follow addRanges, since
        // findChild can only return controls that already exist and its result is used directly.
        const QString sets = QString(d.caption).replace(u'-', u'至') + QStringLiteral("区间个数");
        window_.findChild<QWidget*>(d.box)->setAccessibleName(sets);
        nameBounds(window_.findChild<QWidget*>(d.lower), window_.findChild<QWidget*>(d.upper), sets);
    }
    addSwitch(grid_, row++, 0, design::elevenZoneSwitch());
    for (const TextDesign& d : design::elevenZones()) addText(grid_, row++, 0, d, kRangeTextWidth);
    grid_->setRowStretch(row, 1);
    grid_->setColumnStretch(3, 1);
}

// The two groups have separate switches, and the ranges and texts are read whether or not their
// switch is on.
void ZoneFrame::read(ConditionSet& c) const
{
    c.zones.enabled = readSwitch(&window_, design::zoneSwitch());
    readAll(&window_, design::zones(), c.zones.zones, readRange);
    c.elevenZones.enabled = readSwitch(&window_, design::elevenZoneSwitch());
    readAll(&window_, design::elevenZones(), c.elevenZones.zones, readText);
}

}  // namespace xylp
