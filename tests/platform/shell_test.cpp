// Opening files and addresses, starting programs with argument lists.
#include "platform/conventions.h"
#include "platform/ui/shell.h"
#include "support/temp_program.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(ShellOpen, RecordsWhatItWouldOpenAndRefusesWhatCannotBeOpened)
{
    test::TempProgramFolder folder;
    folder.writeBytes("data/pmd.txt", "x");
    const QString present = folder.file("data/pmd.txt");
    const QString missing = folder.file("data/none.txt");

    // Declared before the first call to Shell::open: the script takes each accepted call down for
    // the checks below, where the desktop would otherwise be asked to open it.
    Shell::Script script;
    const struct { QString target; bool ok; QString messagePart; } cases[] = {
        {present, true, ""},
        {"https://example.invalid/ssq/", true, ""},
        {"mailto:someone@example.invalid", true, ""},
        {missing, false, "文件不存在"},
        {QUrl::fromLocalFile(missing).toString(), false, "文件不存在"},
        {"javascript://alert(1)", false, "地址无效"},
    };
    // Counts the accepted cases, three of the six here, so the size check after the loop also
    // proves that a refused target leaves no record.
    int opened = 0;
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(Shell::open(c.target, &message), c.ok) << qPrintable(c.target);
        if (c.ok) {
            ++opened;
            EXPECT_TRUE(message.isEmpty());
        } else {
            // A file is named as the platform writes paths, an address as it was given.
            const QString named = QFileInfo(c.target).isAbsolute() ? shownPath(c.target) : c.target;
            // The missing file comes in two forms: its plain path is expected as shownPath writes
            // it, while its file: URL is no absolute path to QFileInfo and is expected unchanged.
            EXPECT_TRUE(message.contains(named)) << qPrintable(message);
            EXPECT_TRUE(message.contains(c.messagePart)) << qPrintable(message);
        }
    }
    ASSERT_EQ(int(script.calls().size()), opened);
    EXPECT_EQ(script.calls()[0].kind, Shell::Call::Kind::Open);
    EXPECT_EQ(script.calls()[0].target, present);
}

TEST(ShellStart, RecordsProgramArgumentsAndFolder)
{
    test::TempProgramFolder folder;
    const QString probe = QStringLiteral(XYLP_ARGS_PROBE);
    Shell::Script script;
    EXPECT_TRUE(Shell::start(probe, {"-c", "exit 0"}));
    EXPECT_TRUE(Shell::start(probe, {}, folder.path()));
    // An assertion that ends the test, since the lines below index both calls.
    ASSERT_EQ(script.calls().size(), 2u);
    EXPECT_EQ(script.calls()[0].kind, Shell::Call::Kind::Start);
    EXPECT_EQ(script.calls()[0].arguments, QStringList({"-c", "exit 0"}));
    EXPECT_EQ(script.calls()[0].workdir, QFileInfo(probe).absolutePath()) << "defaults to the program's folder";
    EXPECT_EQ(script.calls()[1].workdir, folder.path());
}

TEST(ShellStart, MissingOrNonRunnableProgramGivesAMessageAndStartsNothing)
{
    test::TempProgramFolder folder;
    folder.writeBytes("notes.txt", "not a program");
    Shell::Script script;
    // No such file, a file that is no program, and a folder. On POSIX a folder usually has execute
    // permission too, so that bit alone would not tell it from a program.
    for (const QString& program : {folder.file("xylpssq_sj"), folder.file("notes.txt"), folder.path()}) {
        QString message;
        EXPECT_FALSE(Shell::start(program, {}, {}, &message));
        EXPECT_TRUE(message.contains(shownPath(program))) << qPrintable(message);
    }
    EXPECT_TRUE(script.calls().empty());
}

TEST(ShellStart, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    // No Shell::Script here, so the probe really runs, as a process of its own.
    test::TempProgramFolder folder;
    // Blanks, quotes, backslashes and command separators: a command line would split, unquote or
    // run these.
    const QString target = folder.file("to; rm -rf x 'q' & echo.txt");
    // No entry may hold a line feed, because the probe's output is split at line feeds; the empty
    // entry must come back as an empty line between its neighbours.
    const QStringList passed = {"a b", "\"quoted\"", "x;y|z&w", "back\\", "C:\\dir\\", "", "号码 01"};
    ASSERT_TRUE(Shell::start(QStringLiteral(XYLP_ARGS_PROBE), QStringList{target} + passed));
    // The probe creates the file named by its first argument, so a name split at a blank or
    // semicolon would leave this wait to run out after 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(target); }, 10000));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(u'\n'), passed);
}

}  // namespace
}  // namespace xylp
