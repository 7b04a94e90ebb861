// What the start of either program does about upgrades: an upgrade ended midway is finished or
// undone unless an upgrade of the folder runs, and what upgrades left in temp/ goes; the removal of
// the installed copy takes its own product's leftovers whatever else temp/ holds.
#include "platform/held_files.h"
#include "platform/conventions.h"
#include "platform/package_install.h"
#include "platform/instance_key.h"
#include "platform/ui/msg_box.h"
#include "platform/single_instance.h"
#include "support/temp_program.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QUuid>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A folder whose upgrade was ended after its first file was swapped: the program is the new one,
// the library the old one, the new library staged beside it, the journal in temp/.
void endAnUpgradeMidway(const TempProgramFolder& folder)
{
    folder.writeBytes("xylp_ssq.exe", "old program");
    folder.writeBytes("TavrelCoolButton.dll", "old library");
    const std::map<QString, QByteArray> content = {{"exe", "new program"}, {"lib", "new library"}};
    const PlacingCut cut(4);  // written, written, kept, swapped
    QString message;
    const bool done = putFilesInPlace(folder.path(), {}, {{"exe", "xylp_ssq.exe", 11}, {"lib", "TavrelCoolButton.dll", 11}},
                                      [&](const std::vector<StagedFile>& staged, QString*, QString*) {
                                          for (const StagedFile& file : staged) {
                                              QFile out(file.path);
                                              if (!out.open(QIODevice::NewOnly) || out.write(content.at(file.key)) != 11) return false;
                                              out.close();
                                              if (!placingGoesOn()) return false;
                                          }
                                          return true;
                                      },
                                      &message);
    ASSERT_FALSE(done);
    ASSERT_TRUE(cut.ended());
    ASSERT_EQ(folder.readBytes("xylp_ssq.exe"), "new program");
}

// The files at the folder's top and in its temp/, as one line.
std::string besideTheFiles(const TempProgramFolder& folder)
{
    QStringList names = QDir(folder.path()).entryList(QDir::Files);
    for (const QString& name : QDir(folder.file("temp")).entryList(QDir::Files)) names << "temp/" + name;
    return names.join(u' ').toStdString();
}

TEST(UpgradeStart, AnUpgradeEndedMidwayIsUndoneAtTheNextStartUnlessAnUpgradeRuns)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    endAnUpgradeMidway(folder);
    {
        // The upgrade that runs owns its journal: nothing is touched meanwhile.
        SingleInstance running(upgrader::kUpgradeTitle, folder.path());
        ASSERT_TRUE(running.tryAcquire());
        EXPECT_EQ(upgrader::recoverInterruptedUpgrade(folder.path()), QStringList());
        EXPECT_TRUE(placingInterrupted(folder.path()));
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "new program");
    }
    EXPECT_EQ(upgrader::recoverInterruptedUpgrade(folder.path()), QStringList());
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), "old program");
    EXPECT_EQ(folder.readBytes("TavrelCoolButton.dll").toStdString(), "old library");
    EXPECT_EQ(besideTheFiles(folder), "TavrelCoolButton.dll xylp_ssq.exe");
}

// A journal no upgrade of the program wrote (cut short here, as a damaged disk leaves one) is acted
// on in nothing: the start moves it aside, says where, and the next upgrade runs.
TEST(UpgradeStart, AJournalThatCannotBeReadIsSetAsideAndNamedAndBlocksNoUpgrade)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    folder.writeBytes("temp/upgrade.journal", "{\"phase\": \"swapping\", \"files\": [{\"target\": \"xylp_s");
    MsgBox::Script boxes;
    boxes.answer(MsgBox::Answer::Ok);
    upgrader::recoverInterruptedUpgradeAtStart(folder.path());
    const QStringList aside = QDir(folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("上次升级没有完成：\n升级记录“%1”不是本程序的升级写下的（不是完整的升级记录），没有按它做任何事；它已移到“%2”")
                                    .arg(shownPath(folder.file("temp/upgrade.journal")), shownPath(folder.file("temp/" + aside[0]))));
    EXPECT_FALSE(placingInterrupted(folder.path()));
    endAnUpgradeMidway(folder);
}

// The start clears what upgrades left in temp/ (their download folders, the files they moved
// aside), the user's files there stay; the removal of the installed copy does so too while a
// download folder holds another product's package (an upgrade to it under way), which stays.
TEST(UpgradeStart, TheStartAndTheRemovalClearWhatUpgradesLeft)
{
    for (const bool removal : {false, true}) {
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder;
        folder.writeBytes("temp/ssq_sj-Ab12Cd/download/part", "an earlier upgrade's download");
        folder.writeBytes("temp/ssq_sj-Xy34Zw/ssq_sj.msi", "not this product's package");
        folder.writeBytes("temp/notes.txt", "the user's");
        folder.writeBytes("xylpssq_sj.exe", "the upgrade program");
        ASSERT_EQ(freePaths({folder.file("xylpssq_sj.exe")}, folder.file("temp")), QStringList());
        if (removal) upgrader::removeProductLeftovers(folder.path(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        else EXPECT_EQ(upgrader::recoverInterruptedUpgrade(folder.path()), QStringList());
        EXPECT_FALSE(QFileInfo::exists(folder.file("temp/ssq_sj-Ab12Cd"))) << removal;
        EXPECT_EQ(QFileInfo::exists(folder.file("temp/ssq_sj-Xy34Zw/ssq_sj.msi")), removal) << removal;
        EXPECT_EQ(QDir(folder.file("temp")).entryList(QDir::Files).join(u' ').toStdString(), "notes.txt") << removal;
        EXPECT_EQ(folder.readBytes("xylpssq_sj.exe"), "the upgrade program");
    }
}

// A log line longer than the log box (a refusal naming a file deep in a folder) is wrapped, never
// cut at the box's edge.
TEST(UpgradeStart, ALongLogLineIsReadWhole)
{
    upgrader::Form1 w(QDir::tempPath(), QStringLiteral("http://127.0.0.1:9"));
    w.show();
    auto* log = w.findChild<QListWidget*>(QStringLiteral("lstOut"));
    ASSERT_TRUE(log);
    const QString line = QStringLiteral("> 无法打开升级包：无法替换“Z:\\home\\user\\下载\\星渊罗盘双色球版\\xylp_ssq\\platforms\\qwindows.dll”：拒绝访问；程序文件夹保持原样");
    log->addItem(line);
    QApplication::processEvents();
    const QRect rect = log->visualItemRect(log->item(log->count() - 1));
    EXPECT_LE(rect.right(), log->viewport()->width()) << rect.width() << " of " << log->viewport()->width();
    EXPECT_GE(rect.height(), 2 * log->fontMetrics().height()) << "one line only: cut";
}

}  // namespace
}  // namespace xylp::test
