// Scheme files from the reduction window: the golden file, a round trip through fresh windows, the
// per-position tab, the reactions of a load and the refusals.
#include "platform/text_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "reduction/scheme_file.h"
#include "reduction_window_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace xylp::test {
namespace {

// Every held control's value as the window shows it, plus a few controls a scheme does not hold.
struct Snapshot {
    QHash<QString, bool> on;
    QHash<QString, QString> texts;
    int padTab = 0;
    // Compares both maps and the tab together, so a test can state in one check that a window has
    // not changed.
    bool operator==(const Snapshot&) const = default;
};

// Texts the window has but a scheme leaves alone. Text43_6 follows directly on the six lists that
// are held, Text43_0 to Text43_5.
const QStringList kNotHeldTexts = {"Text44", "Text40_0", "Text42_0", "Text45", "Text43_6"};
const QStringList kNotHeldChecks = {"Check17_3", "Check16_0", "Check3_0", "Che_11区间缩号", "定位过滤"};

// Adds scripted message boxes and file dialogs to the window fixture. A test sets the dialog's
// answer before the click that opens it, then reads the messages and requests that were recorded.
struct SchemeWindow : WindowFixture {
    MsgBox::Script msgs;
    FileDialogs::Script dialogs;

    QString path(const QString& name) const { return folder.path() + u'/' + name; }
    void save(const QString& file)
    {
        dialogs.choose(file);
        click(QStringLiteral("保存方案"));
    }
    // Without a window the load goes to the fixture's own one. Passing another lets a test save
    // from one window and load into a second.
    void load(const QString& file, Form33* window = nullptr)
    {
        dialogs.choose(file);
        QTest::mouseClick((window ? window : w.get())->findChild<QPushButton*>(QStringLiteral("导入方案")), Qt::LeftButton);
    }
    // Works on any window, so the saved one and a fresh one can be compared. A control that cannot
    // be found is reported by name and recorded as off or empty, so the remaining controls are
    // still read.
    static Snapshot snapshot(const Form33& window)
    {
        Snapshot s;
        const SchemeControlNames& names = schemeControlNames();
        for (const QStringList* list : {&names.checks, &names.options, &kNotHeldChecks}) {
            for (const QString& n : *list) {
                const auto* b = window.findChild<QAbstractButton*>(n);
                EXPECT_NE(b, nullptr) << n.toStdString();
                s.on[n] = b && b->isChecked();
            }
        }
        for (const QStringList* list : {&names.texts, &kNotHeldTexts}) {
            for (const QString& n : *list) {
                const auto* t = window.findChild<QLineEdit*>(n);
                EXPECT_NE(t, nullptr) << n.toStdString();
                s.texts[n] = t ? t->text() : QString();
            }
        }
        s.padTab = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex();
        return s;
    }
    void set(const QString& name, const QString& text) { child<QLineEdit>(name)->setText(text); }
    // Sets the wanted state whatever it was before, where a click would flip it.
    void tick(const QString& name, bool on = true) { child<QCheckBox>(name)->setChecked(on); }
};

// Changes a few controls of different kinds, saves, and compares the result byte for byte with the
// stored fixture. Any change to the written format needs a new fixture.
TEST(SchemeWindow, GoldenFile)
{
    SchemeWindow f;
    for (int n : {3, 8, 15}) f.tickRed(n);
    f.tickBlue(5);
    f.tick(QStringLiteral("hz"));
    f.child<QRadioButton>(QStringLiteral("Option1_1"))->click();  // position 1 偶数
    f.child<QRadioButton>(QStringLiteral("Option5_6"))->click();  // position 6 合数 (and 奇数 as opened)
    f.tick(QStringLiteral("冷码个数"));
    f.set(QStringLiteral("Text26_0"), QStringLiteral("C|0,1"));
    f.set(QStringLiteral("Text3_2"), QStringLiteral("2,4,6"));
    const QString file = f.path(QStringLiteral("golden.flt"));
    f.save(file);
    EXPECT_TRUE(f.msgs.shown().empty());

    // The source folder is a string literal supplied by the build, joined here with the rest of
    // the path at compile time.
    QFile expected(QStringLiteral(XYLP_SOURCE_DIR "/tests/fixtures/scheme/golden.flt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QByteArray want = expected.readAll();
    const QByteArray got = f.folder.readBytes(QStringLiteral("golden.flt"));
    // The last line has no line end. With one, the split at '\n' below would give an extra empty
    // piece and the count would be one too high.
    EXPECT_FALSE(got.endsWith("\r\n"));
    const QList<QByteArray> wantLines = want.split('\n'), gotLines = got.split('\n');
    ASSERT_EQ(gotLines.size(), kSchemeLines);
    // Comparing line by line first lets a failure name the line. Each piece still ends in its
    // carriage return, so line ends are compared as well.
    for (int i = 0; i < kSchemeLines; ++i) EXPECT_EQ(gotLines[i], wantLines[i]) << "line " << i + 1;
    EXPECT_EQ(got, want);

    // The dialog: its title, filter and proposed name.
    ASSERT_EQ(f.dialogs.requests().size(), 1u);
    const FileDialogs::Request& r = f.dialogs.requests()[0];
    EXPECT_EQ(r.kind, FileDialogs::Kind::Save);
    EXPECT_EQ(r.caption, QStringLiteral("保存方案"));
    EXPECT_EQ(r.filter, QStringLiteral("投注方案文件(*.flt)"));
    // Before the first save there is no earlier folder, so the proposal is the bare file name made
    // from the draw number.
    EXPECT_EQ(r.folder, f.state.drawNumberText(f.state.last_draw_index) + QStringLiteral(".flt"));

    // Moving the end of the analysis window back changes the proposed name; the folder is the last one's.
    f.state.last_draw_index -= 3;
    f.save(f.path(QStringLiteral("second.flt")));
    // The name is worked out at the time of saving from the shared state, so the window follows
    // the changed index without being reopened.
    EXPECT_EQ(f.dialogs.requests()[1].folder,
              f.folder.path() + u'/' + f.state.drawNumberText(f.state.last_draw_index) + QStringLiteral(".flt"));
}

// Every held control changed from its opening value.
void changeEverything(SchemeWindow& f)
{
    // Texts get a running number, so no two of the plain ones are alike and a swap between
    // controls is noticed. The AC, difference and group texts are then overwritten with values in
    // their own form.
    const SchemeControlNames& names = schemeControlNames();
    int i = 0;
    for (const QString& n : names.texts) f.set(n, QStringLiteral("v%1").arg(i++));
    f.set(QStringLiteral("Text26_0"), QStringLiteral("C|0,1,2"));
    for (const char* list : {"Text2_2", "Text3_2", "Text4_2", "Text5_2", "Text5_6"}) f.set(QString::fromUtf8(list), QStringLiteral("2,4,%1").arg(i++));
    f.set(QStringLiteral("Text39"), QStringLiteral("1,2,3:0-1;"));
    for (const QString& n : names.checks) f.tick(n);
    for (const QString& n : names.options) {
        auto* option = f.child<QRadioButton>(n);
        // This relies on the first button of a pair coming before the second in the name list. In
        // the other order the second would be clicked, and then the first would be found off and
        // clicked back.
        if (!option->isChecked()) option->click();  // the second of each pair
    }
}

// Saves one window twice, once with the pads shown and once with the lists, and loads each file
// into a new window. The expected state is the saved one, with whatever that file does not hold
// taken from the new window before the load.
TEST(SchemeWindow, RoundTripThroughFreshWindows)
{
    SchemeWindow f;
    changeEverything(f);
    const QString basic = f.path(QStringLiteral("basic.flt")), lists = f.path(QStringLiteral("lists.flt"));
    f.save(basic);
    // Taken before the tab and the lists change below, since the window will no longer match the
    // first file after that.
    const Snapshot savedBasic = SchemeWindow::snapshot(*f.w);
    auto* tabs = f.child<QTabWidget>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(1);
    // The outer blanks are there to be trimmed: list 0 is entered as " 01 11 " and must come back
    // as "01 11".
    for (int k = 0; k < 6; ++k) f.set(QStringLiteral("Text43_%1").arg(k), QStringLiteral(" 0%1 1%1 ").arg(k + 1));
    f.save(lists);
    ASSERT_TRUE(f.msgs.shown().empty());

    for (const QString& file : {basic, lists}) {
        SCOPED_TRACE(file.toStdString());
        Form33 fresh(f.state);
        // Gives some controls outside the scheme a value other than their opening one, so a load
        // that reset them would be noticed.
        fresh.findChild<QLineEdit*>(QStringLiteral("Text44"))->setText(QStringLiteral("kept"));
        fresh.findChild<QCheckBox*>(QStringLiteral("Check17_3"))->setChecked(true);
        auto* combo = fresh.findChild<QComboBox*>(QStringLiteral("Combo3"));
        combo->setCurrentIndex(2);
        Snapshot before = SchemeWindow::snapshot(fresh);
        f.load(file, &fresh);
        Snapshot after = SchemeWindow::snapshot(fresh);
        // The fixture's window has not changed since the second save, so for that file its present
        // state serves as the saved one.
        Snapshot expected = file == basic ? savedBasic : SchemeWindow::snapshot(*f.w);
        for (const QString& n : kNotHeldChecks) expected.on[n] = before.on[n];
        for (const QString& n : kNotHeldTexts) expected.texts[n] = before.texts[n];
        if (file == lists) {
            // The pads are not held on 位势选号; the lists are held trimmed.
            for (auto it = expected.on.begin(); it != expected.on.end(); ++it)
                if (it.key().startsWith(u"Check1_") || it.key().startsWith(u"Check15_")) it.value() = before.on[it.key()];
            for (int k = 0; k < 6; ++k)
                expected.texts[QStringLiteral("Text43_%1").arg(k)] = QStringLiteral("0%1 1%1").arg(k + 1);
        } else {
            // The first file was written with the pads shown and holds no lists, so the new window
            // must keep its own.
            for (int k = 0; k < 6; ++k) expected.texts[QStringLiteral("Text43_%1").arg(k)] = before.texts[QStringLiteral("Text43_%1").arg(k)];
        }
        for (auto it = expected.on.begin(); it != expected.on.end(); ++it)
            EXPECT_EQ(after.on[it.key()], it.value()) << it.key().toStdString();
        for (auto it = expected.texts.begin(); it != expected.texts.end(); ++it)
            EXPECT_EQ(after.texts[it.key()], it.value()) << it.key().toStdString();
        EXPECT_EQ(after.padTab, expected.padTab);
        // The combo box is not part of the snapshot and needs its own check.
        EXPECT_EQ(combo->currentIndex(), 2);
        if (file == basic) {
            // The frame title shows the number of ticked reds. All 33 are ticked by the file, so
            // the title proves that loading also updates what depends on the boxes.
            EXPECT_EQ(fresh.findChild<QGroupBox*>(QStringLiteral("Frame7_0"))->title(), QStringLiteral("33个"));
        }
    }
}

TEST(SchemeWindow, PerPositionTab)
{
    SchemeWindow f;
    f.child<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    f.set(QStringLiteral("Text43_0"), QStringLiteral(" 01 02 "));
    f.set(QStringLiteral("Text43_3"), QStringLiteral("10"));
    // Ticked while the lists are shown, so it must not reach the file. The last check makes sure
    // that box 7 stays off in the new window.
    f.tickRed(7);
    const QString file = f.path(QStringLiteral("lists.flt"));
    f.save(file);
    const QList<QByteArray> lines = f.folder.readBytes(QStringLiteral("lists.flt")).split('\n');
    EXPECT_EQ(lines[12], QByteArray("Enabled=1\r"));
    // Lists 0 and 3 are filled: "01 02", two empty ones, "10", two empty ones, which makes five
    // semicolons. The blanks around the first are gone.
    EXPECT_EQ(lines[13], QByteArray("Num=01 02;;;10;;\r"));
    EXPECT_EQ(lines[14], QByteArray("\r"));
    EXPECT_EQ(lines[15], TextFile::encode(QStringLiteral("[基本缩号]")) + "\r");

    Form33 fresh(f.state);
    // A box ticked beforehand shows that loading a file with lists does not clear the pads.
    fresh.findChild<QCheckBox*>(QStringLiteral("Check1_9"))->setChecked(true);
    f.load(file, &fresh);
    EXPECT_EQ(fresh.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 1);
    EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("Text43_0"))->text(), QStringLiteral("01 02"));
    EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("Text43_3"))->text(), QStringLiteral("10"));
    EXPECT_TRUE(fresh.findChild<QCheckBox*>(QStringLiteral("Check1_9"))->isChecked());
    EXPECT_FALSE(fresh.findChild<QCheckBox*>(QStringLiteral("Check1_7"))->isChecked());
}

// Qt ignores setChecked(false) on the checked button of an exclusive group, so a plain uncheck
// would leave the first button selected. The test guards the handling that makes this state
// reachable.
TEST(SchemeWindow, APairCanBeLoadedWithNeitherButtonSelected)
{
    SchemeWindow f;
    const QString file = f.path(QStringLiteral("pairs.flt"));
    f.save(file);
    QList<QByteArray> lines = f.folder.readBytes(QStringLiteral("pairs.flt")).split('\n');
    lines[131] = TextFile::encode(QStringLiteral("与_201=0\r"));
    lines[172] = TextFile::encode(QStringLiteral("与=0\r"));
    f.folder.writeBytes(QStringLiteral("pairs.flt"), lines.join('\n'));
    f.load(file);
    for (const char* name : {"与_201", "或_201", "与", "或"})
        EXPECT_FALSE(f.child<QRadioButton>(QString::fromUtf8(name))->isChecked()) << name;
    // A click still selects one.
    f.child<QRadioButton>(QStringLiteral("或"))->click();
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("或"))->isChecked());
}

TEST(SchemeWindow, LoadingATickedHeatBoxFillsTheTable)
{
    SchemeWindow f;
    f.tick(QStringLiteral("冷温热判断"));
    const QString file = f.path(QStringLiteral("heat.flt"));
    f.save(file);
    Form33 fresh(f.state);
    auto* table = fresh.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"));
    // Row 1 has to be blank before the load; otherwise the marks found later could have been there
    // already.
    ASSERT_EQ(table->TextMatrix(1, 1) + table->TextMatrix(1, 2) + table->TextMatrix(1, 3), QString());
    f.load(file, &fresh);
    EXPECT_TRUE(fresh.findChild<QCheckBox*>(QStringLiteral("冷温热判断"))->isChecked());
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ((table->TextMatrix(n, 1) + table->TextMatrix(n, 2) + table->TextMatrix(n, 3)).size(), 1) << n;
}

TEST(SchemeWindow, RefusedFilesChangeNothing)
{
    SchemeWindow f;
    const QString good = f.path(QStringLiteral("good.flt"));
    f.tick(QStringLiteral("hz"));
    f.save(good);
    // The file holds hz ticked while the window now has it off. Only a load that really took
    // effect can turn it on again at the end.
    f.tick(QStringLiteral("hz"), false);
    QList<QByteArray> lines = f.folder.readBytes(QStringLiteral("good.flt")).split('\n');

    struct Case {
        const char* file;
        QByteArray bytes;
        int line;
    };
    QList<QByteArray> moved = lines;
    moved.insert(10, "x\r");
    QByteArray binary(3000, '\0');
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 37) & 0xff);
    const Case cases[] = {
        {"short.flt", lines.mid(0, 187).join('\n'), 188},
        {"moved.flt", moved.join('\n'), 11},
        {"binary.flt", binary, 1},
    };
    const Snapshot before = SchemeWindow::snapshot(*f.w);
    for (const Case& c : cases) {
        f.folder.writeBytes(QString::fromUtf8(c.file), c.bytes);
        // Clears the messages of the case before, so the count of one below belongs to this load
        // alone.
        f.msgs.clear();
        f.load(f.path(QString::fromUtf8(c.file)));
        ASSERT_EQ(f.msgs.shown().size(), 1u) << c.file;
        EXPECT_EQ(f.msgs.shown()[0].text, schemeLayoutMessage(f.path(QString::fromUtf8(c.file)), c.line));
        EXPECT_TRUE(SchemeWindow::snapshot(*f.w) == before) << c.file;
    }
    // An unreadable file: the message names it and the cause.
    f.msgs.clear();
    f.load(f.path(QStringLiteral("missing.flt")));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_TRUE(f.msgs.shown()[0].text.startsWith(schemeLayoutMessage(f.path(QStringLiteral("missing.flt")), 1)));
    EXPECT_TRUE(SchemeWindow::snapshot(*f.w) == before);

    // Cancelling the load does nothing; cancelling the save says so; a failed write names the file.
    f.msgs.clear();
    f.dialogs.cancel();
    f.click(QStringLiteral("导入方案"));
    EXPECT_TRUE(f.msgs.shown().empty());
    f.dialogs.cancel();
    f.click(QStringLiteral("保存方案"));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_EQ(f.msgs.shown()[0].text, QStringLiteral("没有输入文件名"));
    f.msgs.clear();
    // The folder does not exist, so the write must fail. There must be one message with the path
    // in native separators, and no file left behind.
    const QString nowhere = f.path(QStringLiteral("no/such/folder.flt"));
    f.save(nowhere);
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_TRUE(f.msgs.shown()[0].text.contains(QDir::toNativeSeparators(nowhere))) << f.msgs.shown()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    // The good file loads.
    f.msgs.clear();
    // After all the refusals a proper file must still load without a message, so none of them may
    // leave the window in a state that blocks it.
    f.load(good);
    EXPECT_TRUE(f.msgs.shown().empty());
    EXPECT_TRUE(f.child<QCheckBox>(QStringLiteral("hz"))->isChecked());
}

}  // namespace
}  // namespace xylp::test
