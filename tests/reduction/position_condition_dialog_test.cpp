/*
 * Drives three dialogs through their named controls and checks the condition text they compose. An
 * item has a prefix B> or C>, a mask or name, a bar or colon and the numbers; 确定 carries the
 * result to a fixture box such as Text21. The fixture also records the messages shown and the
 * windows asked for. The last test puts finished texts through a filter pass over a ticket list of
 * known size, so that dialog and filter must agree on the format.
 */
#include "condition_dialog_support.h"
#include "reduction/ui/position_condition_dialogs.h"

#include <QAccessible>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

QString text(QWidget* d, const QString& name) { return DialogFixture::in<QLineEdit>(d, name)->text(); }
QString combo(QWidget* d, const QString& name) { return DialogFixture::in<QComboBox>(d, name)->currentText(); }

TEST(SumFeatureDialog, NamesSetTicksAndRanges)
{
    DialogFixture f;
    QWidget* d = f.open<hztz>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("和值特征过滤"));
    EXPECT_EQ(combo(d, QStringLiteral("Combo3")), QStringLiteral("12位和值"));
    EXPECT_TRUE(f.in<QRadioButton>(d, QStringLiteral("保留"))->isChecked());
    EXPECT_EQ(f.in<QPushButton>(d, QStringLiteral("取消"))->text(), QStringLiteral("关闭"));
    struct Name {
        const char* name;
        const char* ticks;  // Check1(0..6)
        int lowest, highest;
    };
    // The ends are fixed per name and are not the sums possible: among reds 1 to 33 the first two
    // positions could reach 28+29 = 57, yet the list for 12位和值 ends at 40.
    const Name names[] = {{"12位和值", "1100000", 3, 40},  {"34位和值", "0011000", 9, 59},
                          {"56位和值", "0000110", 27, 65}, {"16位和值", "1000010", 15, 48},
                          {"25位和值", "0100100", 10, 54}, {"和值尾数", "1111110", 0, 9}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        // The seventh tick is 0 in every row, so setting it first shows that choosing a name also
        // clears ticks left from before.
        f.in<QCheckBox>(d, QStringLiteral("Check1_6"))->setChecked(true);
        f.choose(d, QStringLiteral("Combo3"), QString::fromUtf8(n.name));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(f.in<QCheckBox>(d, QStringLiteral("Check1_%1").arg(i))->isChecked(), n.ticks[i] == '1') << i;
        for (const char* c : {"Combo1", "Combo2"}) {
            auto* list = f.in<QComboBox>(d, QString::fromLatin1(c));
            EXPECT_EQ(list->itemText(0), QString::number(n.lowest));
            EXPECT_EQ(list->itemText(list->count() - 1), QString::number(n.highest));
        }
        EXPECT_EQ(combo(d, QStringLiteral("Combo1")), QString::number(n.lowest));
        EXPECT_EQ(combo(d, QStringLiteral("Combo2")), QString::number(n.highest));
    }
    f.choose(d, QStringLiteral("Combo3"), QStringLiteral("12位和值"));
    // The lower end stands at 3, so an upper end of 3 lists a single value. Ticks become Y in the
    // mask and the others n: 1100000 gives YYnnnnn.
    f.choose(d, QStringLiteral("Combo2"), QStringLiteral("3"));
    f.press(d, QStringLiteral("添加"));
    EXPECT_EQ(f.lines(d), QStringList{QStringLiteral("B>12位和值|YYnnnnn:3")});
    EXPECT_EQ(text(d, QStringLiteral("Text1")), QStringLiteral("B>12位和值|YYnnnnn:3"));
    EXPECT_TRUE(f.in<QPushButton>(d, QStringLiteral("替换"))->isEnabled());
    f.in<QRadioButton>(d, QStringLiteral("滤除"))->click();
    f.choose(d, QStringLiteral("Combo2"), QStringLiteral("5"));
    f.press(d, QStringLiteral("添加"));
    // A clicked line goes into Text1; 修改 writes Text1 back over it unchanged.
    f.clickLine(d, 0);
    EXPECT_EQ(text(d, QStringLiteral("Text1")), QStringLiteral("B>12位和值|YYnnnnn:3"));
    // 修改 takes the edited text as it stands, without checking its format. 确定 then joins the lines
    // with a semicolon after each, the last included.
    f.in<QLineEdit>(d, QStringLiteral("Text1"))->setText(QStringLiteral("typed"));
    f.press(d, QStringLiteral("修改"));
    f.press(d, QStringLiteral("走势"));
    EXPECT_EQ(f.shownWindows, QStringList{QStringLiteral("Form21")});
    f.press(d, QStringLiteral("帮助"));
    EXPECT_EQ(f.msgs.texts(), QStringList{hztz::helpText()});
    f.press(d, QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text21")), QStringLiteral("typed;C>12位和值|YYnnnnn:3,4,5;"));
}

TEST(DistanceDialog, BuildsItemsAndPreviewsTheRange)
{
    DialogFixture f;
    // This dialog starts from its box: the text is cut at the semicolon, and B>nnnnYY|1, becomes
    // the first line.
    f.setBox(QStringLiteral("Text44"), QStringLiteral("B>nnnnYY|1,;"));
    QWidget* d = f.open<hjgl>();
    EXPECT_EQ(f.lines(d), QStringList{QStringLiteral("B>nnnnYY|1,")});
    EXPECT_EQ(combo(d, QStringLiteral("Combo4")), QStringLiteral("1"));
    EXPECT_EQ(combo(d, QStringLiteral("Combo5")), QStringLiteral("2"));
    EXPECT_EQ(combo(d, QStringLiteral("Combo2")), QStringLiteral("17"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->count(), 32);
    EXPECT_EQ(text(d, QStringLiteral("Text1")), QString());
    EXPECT_FALSE(f.in<QPushButton>(d, QStringLiteral("走势"))->isEnabled());  // Form28 is not built here
    f.choose(d, QStringLiteral("Combo2"), QStringLiteral("3"));
    EXPECT_EQ(text(d, QStringLiteral("Text1")), QStringLiteral("1 2 3 "));
    f.press(d, QStringLiteral("添加"));
    EXPECT_EQ(f.lines(d).last(), QStringLiteral("B>YYnnnn|1,2,3,"));
    f.choose(d, QStringLiteral("Combo5"), QStringLiteral("1"));
    f.choose(d, QStringLiteral("Combo1"), QStringLiteral("5"));  // above the largest: no distance
    f.in<QRadioButton>(d, QStringLiteral("滤除"))->click();
    // 替换 overwrites the clicked line, here the second. Both position lists name position 1, hence
    // a single Y, and the range 5 to 3 leaves nothing after the bar; the item is still accepted.
    f.clickLine(d, 1);
    f.press(d, QStringLiteral("替换"));
    EXPECT_EQ(f.lines(d).last(), QStringLiteral("C>Ynnnnn|"));
    f.press(d, QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text44")), QStringLiteral("B>nnnnYY|1,;C>Ynnnnn|;"));
}

TEST(PositionalDialog, GeneratesTheConditionText)
{
    DialogFixture f;
    f.setBox(QStringLiteral("Text43_7"), QStringLiteral("C>1位定位号码|1/*/*/*/*/*/"));
    QWidget* d = f.open<dwgl>();
    EXPECT_EQ(text(d, QStringLiteral("Text2")), dwgl::openingText());  // the box is not read back
    // Text1 belongs to the sixth position, after Text3 to Text7 for the first five.
    const char* const lists[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text1"};
    const char* const opening[] = {"1,2,3,4,5", "6,7,8,9,10", "11,12,13,14,15", "16,17,18,19,20", "21,22",
                                   "29,30,31,32,33"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(text(d, QString::fromLatin1(lists[k])), QString::fromLatin1(opening[k]));
    // Only ticked positions bring in their numbers. Ticks 1 and 6 give the name 16位 and fill the
    // first and last group; the rest become stars.
    f.in<QCheckBox>(d, QStringLiteral("Check1"))->setChecked(true);
    f.in<QCheckBox>(d, QStringLiteral("Check6"))->setChecked(true);
    f.press(d, QStringLiteral("生成条件"));
    EXPECT_EQ(text(d, QStringLiteral("Text2")), QStringLiteral("B>16位定位号码|1,2,3,4,5/*/*/*/*/29,30,31,32,33/"));
    // A lower end above the upper one does not empty the list here, as it does in the distance
    // dialog: 10 followed by 5 leaves just 5.
    f.choose(d, QStringLiteral("Combo2_0"), QStringLiteral("10"));
    f.choose(d, QStringLiteral("Combo2_1"), QStringLiteral("5"));
    EXPECT_EQ(text(d, QStringLiteral("Text4")), QStringLiteral("5"));
    f.press(d, QStringLiteral("取消"));
    EXPECT_EQ(f.box(QStringLiteral("Text43_7")), QStringLiteral("C>1位定位号码|1/*/*/*/*/*/"));

    d = f.open<dwgl>();
    f.press(d, QStringLiteral("确定"));  // without 生成条件: the opening text
    EXPECT_EQ(f.box(QStringLiteral("Text43_7")), dwgl::openingText());
    d = f.open<dwgl>();
    f.press(d, QStringLiteral("帮助"));
    EXPECT_EQ(f.msgs.texts(), QStringList{dwgl::helpText()});
}

// The six position rows' boxes stand in one frame, "号码位选择": a screen reader names each by its
// position, not all by the frame's caption.
TEST(PositionalDialog, EachPositionsBoxIsNamedByItsPosition)
{
    DialogFixture f;
    QWidget* d = f.open<dwgl>();
    const char* const lists[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text1"};
    for (int k = 1; k <= 6; ++k) {
        QWidget* box = f.in<QWidget>(d, QString::fromLatin1(lists[k - 1]));
        ASSERT_TRUE(box) << lists[k - 1];
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("第%1位号码").arg(k)) << lists[k - 1];
    }
}

TEST(PositionConditionDialogs, PassesFromTheWindow)
{
    struct Case {
        const char* check;
        const char* box;
        std::function<QString(DialogFixture&)> text;
        long long kept;
    };
    // Sums 9 to 20 of positions 3 and 4 leave out 121 tickets with 7 or 8 and 1835 with 21 or
    // more: 8008-121-1835 = 6052. A first gap of 1 or 2 gives C(15,5)+C(14,5) = 3003+2002 = 5005.
    const Case cases[] = {
        {"和值特征过滤", "Text21",
         [](DialogFixture& f) {
             QWidget* d = f.open<hztz>();
             f.choose(d, QStringLiteral("Combo3"), QStringLiteral("34位和值"));
             f.choose(d, QStringLiteral("Combo2"), QStringLiteral("20"));
             f.press(d, QStringLiteral("添加"));
             f.press(d, QStringLiteral("确定"));
             return f.box(QStringLiteral("Text21"));
         },
         6052},
        {"号距过滤", "Text44", [](DialogFixture&) { return QStringLiteral("B>YYnnnn|1,2,;"); }, 5005},
        {"定位过滤", "Text43_7",
         [](DialogFixture& f) {
             QWidget* d = f.open<dwgl>();
             f.in<QCheckBox>(d, QStringLiteral("Check1"))->setChecked(true);
             f.in<QCheckBox>(d, QStringLiteral("Check6"))->setChecked(true);
             // The opening numbers 29 to 33 cannot occur among reds 1 to 16. With 12 to 16
             // instead, C(11,6) = 462 tickets start above 5, 462 end below 12 and one does both:
             // 8008-462-462+1 = 7085.
             f.choose(d, QStringLiteral("Combo6_0"), QStringLiteral("12"));
             f.choose(d, QStringLiteral("Combo6_1"), QStringLiteral("16"));
             f.press(d, QStringLiteral("生成条件"));
             f.press(d, QStringLiteral("确定"));
             return f.box(QStringLiteral("Text43_7"));
         },
         7085},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        DialogFixture f;
        // Reds 1 to 16 give C(16,6) = 8008 tickets. The kept counts rest on that total, so the
        // test stops if it differs.
        ASSERT_EQ(f.generate(1, 16), 8008);
        const QString text = c.text(f);
        EXPECT_EQ(f.passWith(QString::fromUtf8(c.check), text, QString::fromUtf8(c.box)), c.kept) << text.toStdString();
    }
}

}  // namespace
}  // namespace xylp::test
