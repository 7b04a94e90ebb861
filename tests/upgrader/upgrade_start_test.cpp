// What the start of either program does about upgrades: an upgrade ended midway is finished or
// undone unless an upgrade of the folder runs, and what upgrades left in temp/ goes; the removal of
// the installed copy takes its own product's leftovers whatever else temp/ holds.
#include "core/shared_state.h"
#include "core/ui/startup.h"
#include "platform/close_channel.h"
#include "platform/conventions.h"
#include "platform/instance_key.h"
#include "platform/single_instance.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/scripted_seam.h"
#include "platform/ui/shell.h"
#include "platform/ui/status_window.h"
#include "support/held_file.h"
#include "support/needs.h"
#include "support/interrupted_upgrade.h"
#include "support/temp_program.h"
#include "upgrader/package_install.h"
#include "upgrader/run_copy.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A folder whose upgrade was ended after its first file was swapped: the program is the new one,
// the library the old one, the new library staged beside it, the journal in temp/.
void endAnUpgradeMidway(const TempProgramFolder& folder, int steps = 4)
{
    folder.writeBytes("xylp_ssq.exe", "old program");
    folder.writeBytes("TavrelCoolButton.dll", "old library");
    const std::map<QString, QByteArray> content = {{"exe", "new program"}, {"lib", "new library"}};
    const PlacingCut cut(steps);  // (4: written, written, kept, swapped)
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

// Each start's recovery has one outcome, told as what it did: nothing left, a course finished or
// undone, a journal set aside, nothing done while an upgrade runs; the workstation's start that
// hands a course over says so.
TEST(UpgradeStart, ARecoveryHasOneOutcome)
{
    using Outcome = upgrader::Recovery::Outcome;
    struct Case {
        const char* name;
        std::function<void(const TempProgramFolder&)> leave;
        bool upgradeRuns;
        Outcome outcome;
        const char* program;
    } const cases[] = {
        {"nothing left", [](const TempProgramFolder& f) { f.writeBytes("xylp_ssq.exe", "old program"); }, false, Outcome::Nothing, "old program"},
        {"ended once the program was swapped", [](const TempProgramFolder& f) { endAnUpgradeMidway(f); }, false, Outcome::Undone, "old program"},
        {"ended once every file was swapped", [](const TempProgramFolder& f) { endAnUpgradeMidway(f, 7); }, false, Outcome::Finished, "new program"},
        {"a journal no course wrote", [](const TempProgramFolder& f) {
             f.writeBytes("xylp_ssq.exe", "old program");
             f.writeBytes("temp/upgrade.journal", "{}");
         }, false, Outcome::SetAside, "old program"},
        {"an upgrade runs", [](const TempProgramFolder& f) { endAnUpgradeMidway(f); }, true, Outcome::UpgradeRuns, "new program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder;
        c.leave(folder);
        SingleInstance running(upgrader::kUpgradeTitle, folder.path());
        if (c.upgradeRuns) {
            ASSERT_TRUE(running.tryAcquire());
        }
        upgrader::Recovery recovery(folder.path());
        EXPECT_EQ(recovery.run().outcome(), c.outcome) << recovery.texts().join(u'\n').toStdString();
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), c.program);
        EXPECT_EQ(placingInterrupted(folder.path()), c.upgradeRuns);
    }
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    endAnUpgradeMidway(folder);
    Shell::Script shell;
    upgrader::Recovery recovery(folder.path());
    QString notice;
    EXPECT_FALSE(recovery.atWorkstationStart(true, &notice));
    EXPECT_EQ(recovery.outcome(), Outcome::NotStarted);
    EXPECT_TRUE(notice.contains(shownPath(folder.file(upgrader::kUpgradeProgram)))) << notice.toStdString();
    folder.writeBytes(upgrader::kUpgradeProgram, "#!/bin/sh\n");
    QFile::setPermissions(folder.file(upgrader::kUpgradeProgram), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(recovery.atWorkstationStart(true, &notice));
    EXPECT_EQ(recovery.outcome(), Outcome::HandedOver);
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    EXPECT_EQ(recovery.texts(), QStringList());
    EXPECT_EQ(shell.calls().size(), 1u);
}

// A folder whose upgrade had swapped every file and was ended while the old files went: the new
// library in place, its old file (kept, named in kept) beside it, the journal saying so.
void endAnUpgradeWhileTheOldFilesGo(const TempProgramFolder& folder, QString* kept)
{
    folder.writeBytes("Qt6Gui.dll", "old library");
    endAnUpgradeOnceSwapped(folder.path(), "Qt6Gui.dll", "new library", 4);  // written, kept, swapped, finishing
    const QStringList old = QDir(folder.path()).entryList({"Qt6Gui.dll.*.old"}, QDir::Files);
    ASSERT_EQ(old.size(), 1);
    *kept = folder.file(old[0]);
}

// An old file another program holds open once every file is new (an antivirus, an indexer) keeps no
// start from opening: the folder is whole. The workstation's start opens without a box and hands
// nothing over, also where it hands over a course that swapped files (Windows); the upgrade program
// that was handed a course starts the workstation all the same. Once let go, the old file goes at
// the next start.
TEST(UpgradeStart, AnOldFileThatCannotGoYetKeepsNoStartFromOpening)
{
    using Outcome = upgrader::Recovery::Outcome;
    for (const bool handOver : {false, true}) {
        SCOPED_TRACE(handOver ? "where a course is handed over" : "where the start puts it back");
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder(true);
        const QTemporaryDir settings;
        QString kept;
        ASSERT_NO_FATAL_FAILURE(endAnUpgradeWhileTheOldFilesGo(folder, &kept));
        folder.writeBytes(upgrader::kWorkstationProgram, "#!/bin/sh\n");
        QFile::setPermissions(folder.file(upgrader::kWorkstationProgram), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Shell::Script shell;
        MsgBox::Script boxes;
        {
            const HeldFile held(kept);
            XYLP_NEEDS(held.held(), "a file kept from being removed (the immutable mark: root)");
            Outcome outcome = Outcome::UpgradeRuns;
            {
                Workstation start({folder.path(), settings.path(), true,
                                   [&](const QString& programFolder, QString* notice, const upgrader::Tell& doing) {
                                       upgrader::Recovery recovery(programFolder);
                                       const bool goOn = recovery.atWorkstationStart(handOver, notice, doing);
                                       outcome = recovery.outcome();
                                       return goOn;
                                   }});
                ASSERT_TRUE(start.start());
                EXPECT_TRUE(start.mainWindow() && start.mainWindow()->isVisible());
            }
            EXPECT_EQ(outcome, Outcome::OldFilesLeft);
            EXPECT_EQ(boxes.texts(), QStringList());
            EXPECT_TRUE(shell.calls().empty()) << "handed over";
            EXPECT_EQ(folder.readBytes("Qt6Gui.dll"), "new library");
            EXPECT_TRUE(QFileInfo::exists(kept));
            EXPECT_TRUE(placingInterrupted(folder.path()));

            QStringList told;
            EXPECT_TRUE(upgrader::Recovery(folder.path()).forWorkstation([&](const QString& text) { told << text; }, 0));
            EXPECT_EQ(told, QStringList());
            ASSERT_EQ(shell.calls().size(), 1u);
            EXPECT_EQ(shell.calls()[0].target, folder.file(upgrader::kWorkstationProgram));
        }
        upgrader::Recovery recovery(folder.path());
        EXPECT_EQ(recovery.run().outcome(), Outcome::Finished);
        EXPECT_EQ(recovery.notice(), QString());
        EXPECT_FALSE(QFileInfo::exists(kept));
        EXPECT_FALSE(placingInterrupted(folder.path()));
        EXPECT_EQ(folder.readBytes("Qt6Gui.dll"), "new library");
    }
}

// Where a workstation cannot put back the files it loads (Windows), it hands the upgrade program
// only a course that may have swapped some; one that swapped none yet it undoes itself, and a journal
// no course wrote it sets aside itself (neither touches a file it loads), and it opens.
TEST(UpgradeStart, AWorkstationHandsOverOnlyACourseThatMayHaveSwappedFiles)
{
    const struct {
        const char* name;
        std::function<void(const TempProgramFolder&)> leave;
        bool handedOver;
        const char* library;  // afterwards
    } cases[] = {
        {"ended while the new file was written", [](const TempProgramFolder& f) { endAnUpgradeOnceSwapped(f.path(), "Qt6Gui.dll", "new library", 1); },
         false, "old library"},
        {"ended once the file was swapped", [](const TempProgramFolder& f) { endAnUpgradeOnceSwapped(f.path(), "Qt6Gui.dll", "new library", 3); },
         true, "new library"},
        {"a journal no course wrote", [](const TempProgramFolder& f) { f.writeBytes("temp/upgrade.journal", R"({"phase":"swapping"})"); },
         false, "old library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder;
        folder.writeBytes(upgrader::kUpgradeProgram, "#!/bin/sh\n");
        QFile::setPermissions(folder.file(upgrader::kUpgradeProgram), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folder.writeBytes("Qt6Gui.dll", "old library");
        ASSERT_NO_FATAL_FAILURE(c.leave(folder));
        ASSERT_TRUE(placingInterrupted(folder.path()));
        Shell::Script shell;
        QString notice;
        EXPECT_EQ(upgrader::Recovery(folder.path()).atWorkstationStart(true, &notice), !c.handedOver) << notice.toStdString();
        EXPECT_EQ(shell.calls().size(), c.handedOver ? 1u : 0u);
        EXPECT_EQ(placingInterrupted(folder.path()), c.handedOver);
        EXPECT_EQ(folder.readBytes("Qt6Gui.dll").toStdString(), c.library);
    }
}

#ifndef _WIN32  // (nothing keeps a pipe's name from a channel on Windows)
// A recovery that cannot make its channel (a folder with a file in it stands at its place) cannot
// tell another start that it runs: where it puts a course back it says so, naming what stands
// there, and puts it back all the same; with no course to put back it says nothing.
TEST(UpgradeStart, ARecoveryThatCannotSayItRunsSaysSo)
{
    for (const bool courseLeft : {true, false}) {
        SCOPED_TRACE(courseLeft ? "a course left" : "nothing left");
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder;
        if (courseLeft) endAnUpgradeMidway(folder);
        const QString name = CloseChannel::serverNameFor(upgrader::kRecoveryChannelTitle, folder.path());
        ASSERT_TRUE(QDir().mkpath(name + "/in it"));
        const auto removeIt = qScopeGuard([&] { QDir(name).removeRecursively(); });
        const QStringList texts = upgrader::Recovery(folder.path()).run().texts();
        EXPECT_FALSE(placingInterrupted(folder.path()));
        if (!courseLeft) {
            EXPECT_EQ(texts, QStringList());
            continue;
        }
        ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts[0].contains(QDir::toNativeSeparators(name)) &&
                    texts[0].endsWith(QStringLiteral("上次没有完成的升级照常处理，但处理期间启动的升级程序不会等它处理完毕。")))
            << texts[0].toStdString();
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "old program");
    }
}
#endif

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
        EXPECT_EQ(upgrader::Recovery(folder.path()).run().texts(), QStringList());
        EXPECT_TRUE(placingInterrupted(folder.path()));
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "new program");
    }
    EXPECT_EQ(upgrader::Recovery(folder.path()).run().texts(), QStringList());
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), "old program");
    EXPECT_EQ(folder.readBytes("TavrelCoolButton.dll").toStdString(), "old library");
    EXPECT_EQ(besideTheFiles(folder), "TavrelCoolButton.dll xylp_ssq.exe");
}

// A recovery is told, not guessed: while a start puts a folder back, another start asking hears so
// from the recovery itself; an upgrade lock held by a program that answers nothing (an upgrade
// window between taking its lock and listening) is no recovery.
TEST(UpgradeStart, ARecoveryIsToldNotGuessed)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    {
        SingleInstance upgrade(upgrader::kUpgradeTitle, folder.path());
        ASSERT_TRUE(upgrade.tryAcquire());
        EXPECT_FALSE(upgrader::Recovery::underWay(folder.path()));
    }
    endAnUpgradeMidway(folder);
    bool toldMeanwhile = false;
    {
        const upgrader::RecoveryMeanwhile meanwhile([&] { toldMeanwhile = upgrader::Recovery::underWay(folder.path()); });
        EXPECT_EQ(upgrader::Recovery(folder.path()).run().texts(), QStringList());
    }
    EXPECT_TRUE(toldMeanwhile);
    EXPECT_FALSE(upgrader::Recovery::underWay(folder.path()));
    EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), "old program");
}

// Something at the upgrade lock's path that cannot be made a lock (a folder with a file in it) is
// no running upgrade: the start names it and puts the folder back all the same.
TEST(UpgradeStart, AnObstacleAtTheUpgradeLockIsNamedNotTakenForARunningUpgrade)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    endAnUpgradeMidway(folder);
    const QString lock = SingleInstance(upgrader::kUpgradeTitle, folder.path()).lockFilePath();
    ASSERT_TRUE(QDir().mkpath(lock + "/in it"));
    EXPECT_FALSE(upgrader::Recovery::underWay(folder.path()));
    const QStringList texts = upgrader::Recovery(folder.path()).run().texts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].contains(shownPath(lock))) << texts[0].toStdString();
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), "old program");
    EXPECT_TRUE(QFileInfo::exists(lock + "/in it"));
    QDir(lock).removeRecursively();
}

// A journal no upgrade of the program wrote (cut short here, as a damaged disk leaves one) is acted
// on in nothing: the start moves it aside, says where (the workstation's start shows it as a
// warning before its window opens), and the next upgrade runs.
TEST(UpgradeStart, AJournalThatCannotBeReadIsSetAsideAndNamedAndBlocksNoUpgrade)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder(true);
    const QTemporaryDir settings;
    folder.writeBytes("temp/upgrade.journal", "{\"phase\": \"swapping\", \"files\": [{\"target\": \"xylp_s");
    MsgBox::Script boxes;
    {
        Workstation start({folder.path(), settings.path(), true, [](const QString& programFolder, QString* notice, const upgrader::Tell&) {
                               return upgrader::Recovery(programFolder).atWorkstationStart(false, notice);
                           }});
        ASSERT_TRUE(start.start());
    }
    const QStringList aside = QDir(folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_FALSE(boxes.shown().empty());
    const MsgBox::Shown& told = boxes.shown()[0];
    EXPECT_EQ(told.text, QStringLiteral("上次升级没有完成：\n升级记录“%1”不是本程序的升级写下的（不是完整的升级记录），没有按它做任何事；它已移到“%2”；程序文件可能一部分是新版本、一部分是旧版本，请运行升级程序并按“开始升级程序”，升级会写入全部程序文件。")
                             .arg(shownPath(folder.file("temp/upgrade.journal")), shownPath(folder.file("temp/" + aside[0]))));
    EXPECT_EQ(told.icon, MsgBox::Icon::Warning);
    EXPECT_EQ(told.title, QStringLiteral("系统提示"));
    EXPECT_FALSE(placingInterrupted(folder.path()));
    endAnUpgradeMidway(folder);
}

// The windows a start shows, in the order they show: a status window as "status: <its text>",
// any other window by its class, with " over status" when a status window still shows then. A
// box is answered as soon as it shows (real boxes, on the offscreen platform).
class Showings : public QObject {
public:
    Showings() { qApp->installEventFilter(this); }
    ~Showings() override { qApp->removeEventFilter(this); }
    QStringList seen;

    static QStringList statusShown()
    {
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (const auto* status = dynamic_cast<const StatusWindow*>(top); status && status->isVisible())
                shown << status->windowTitle() + u'|' + status->text() + u'|' + status->accessibleName() + u'|' +
                             status->accessibleDescription();
        return shown;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(object);
        if (event->type() != QEvent::Show || !window || !window->isWindow()) return false;
        if (const auto* status = dynamic_cast<const StatusWindow*>(window)) {
            seen << QStringLiteral("status: ") + status->text();
            return false;
        }
        const QWidgetList tops = QApplication::topLevelWidgets();
        const bool statusStill = std::any_of(tops.cbegin(), tops.cend(), [window](QWidget* top) {
            return top != window && dynamic_cast<StatusWindow*>(top) && top->isVisible();
        });
        seen << QString::fromLatin1(window->metaObject()->className()) + (statusStill ? QStringLiteral(" over status") : QString());
        if (auto* box = qobject_cast<QDialog*>(window)) QMetaObject::invokeMethod(box, [box] { box->done(0); }, Qt::QueuedConnection);
        return false;
    }
};

// The workstation's start shows one window, titled as no program window is and heard by that
// title and what it says, from the moment it holds the folder's lock, before anything is put back
// or the main window is built (the recovery and the build may take long); while a recovery acts on
// a course or a journal it says so in that window. It goes before the box that names a refused
// journal and before the main window shows, which opens on its top toolbar. A start refused
// because a copy runs shows its box and no status window.
TEST(UpgradeStart, AStartShowsAWindowBeforeItPutsACourseBack)
{
    const auto status = [](const QString& text) {
        return kStatusWindowTitle + u'|' + text + u'|' + kStatusWindowTitle + u'|' + text;
    };
    const QString told = QStringLiteral("status: ") + kStartingText;
    const struct {
        const char* name;
        std::function<void(const TempProgramFolder&)> leave;
        QStringList meanwhile, seen;
        const char* programMeanwhile;  // the program while the start acts on what was left
        // (meanwhile: the status windows while the recovery looks, before the main window is built)
    } cases[] = {
        {"a course left", [](const TempProgramFolder& f) { endAnUpgradeMidway(f); }, {status(upgrader::kRecoveringText)},
         {told, "xylp::Form1"}, "new program"},
        {"a journal that cannot be read",
         [](const TempProgramFolder& f) {
             f.writeBytes("xylp_ssq.exe", "old program");
             f.writeBytes("temp/upgrade.journal", "{\"phase\": \"swapping\", \"files\": [{\"target\": \"xylp_s");
         },
         {status(upgrader::kRecoveringText)}, {told, "QMessageBox", "xylp::Form1"}, "old program"},
        {"nothing left", [](const TempProgramFolder& f) { f.writeBytes("xylp_ssq.exe", "old program"); },
         {status(kStartingText)}, {told, "xylp::Form1"}, "old program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstanceScope scope{QUuid::createUuid().toString()};
        TempProgramFolder folder(true);
        const QTemporaryDir settings;
        c.leave(folder);
        const RealDialogs boxes;
        QStringList meanwhile, seen;
        QByteArray programMeanwhile;
        Showings showings;
        {
            const upgrader::RecoveryMeanwhile whileRecovering([&] {
                meanwhile = Showings::statusShown();
                programMeanwhile = folder.readBytes("xylp_ssq.exe");
                // (The checks on Windows find the programs' windows and boxes by these in their titles.)
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (!dynamic_cast<StatusWindow*>(top)) continue;
                    for (const QString& searched : {kProductTitle, kUpgradeProgramTitle, QStringLiteral("升级程序"),
                                                    QStringLiteral("星渊罗盘"), QStringLiteral("系统提示")}) {
                        EXPECT_FALSE(top->windowTitle().contains(searched)) << top->windowTitle().toStdString();
                    }
                }
            });
            Workstation start({folder.path(), settings.path(), true,
                               [](const QString& programFolder, QString* notice, const upgrader::Tell& doing) {
                                   return upgrader::Recovery(programFolder).atWorkstationStart(false, notice, doing);
                               }});
            ASSERT_TRUE(start.start());
            seen = showings.seen;
            EXPECT_EQ(Showings::statusShown(), QStringList());
            ASSERT_NE(start.mainWindow()->focusWidget(), nullptr);
            EXPECT_EQ(start.mainWindow()->focusWidget()->parentWidget()->objectName().toStdString(), "Toolbar2");
            if (std::string(c.name) == "nothing left") {
                Showings refused;
                Workstation second({folder.path(), settings.path(), true, {}});
                EXPECT_FALSE(second.start());
                EXPECT_EQ(refused.seen.join(u'\n').toStdString(), "QMessageBox");
            }
        }
        EXPECT_EQ(meanwhile.join(u'\n').toStdString(), c.meanwhile.join(u'\n').toStdString());
        EXPECT_EQ(seen.join(u'\n').toStdString(), c.seen.join(u'\n').toStdString());
        EXPECT_EQ(programMeanwhile.toStdString(), c.programMeanwhile);
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe").toStdString(), "old program");
    }
}

// The start clears what upgrades left in temp/ (their download folders, the files older versions
// moved aside), the user's files there stay; the removal of the installed copy does so too while a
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
        // What an older version's upgrade program moved aside for the installer.
        folder.writeBytes("temp/xylpssq_sj.exe.8c0ffee5.freed", "the older upgrade program");
        folder.writeBytes("temp/xylpssq_sj.exe.8c0ffee5.freed.from", "../xylpssq_sj.exe");
        if (removal) upgrader::removeProductLeftovers(folder.path(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        else EXPECT_EQ(upgrader::Recovery(folder.path()).run().texts(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(folder.file("temp/ssq_sj-Ab12Cd"))) << removal;
        EXPECT_EQ(QFileInfo::exists(folder.file("temp/ssq_sj-Xy34Zw/ssq_sj.msi")), removal) << removal;
        EXPECT_EQ(QDir(folder.file("temp")).entryList(QDir::Files).join(u' ').toStdString(), "notes.txt") << removal;
        EXPECT_EQ(folder.readBytes("xylpssq_sj.exe"), "the upgrade program");
    }
}

// What an older version's upgrade program moved aside into temp/ goes at the next start, but a file
// whose moving was ended midway (its copy still beside it: its path may be empty) stays with its
// record and copy, never deleted and never put back; the removal of the program takes them too.
// Only entries of temp/ go, a link itself and never what it leads to; a temp/ that is a link is
// not followed; the user's files stay.
TEST(UpgradeStart, WhatOlderVersionsMovedAsideGoesButAFileWhoseMovingWasEndedMidway)
{
    const QStringList spent = {"xylpssq_sj.exe.0a1b2c3d.freed", "xylpssq_sj.exe.0a1b2c3d.freed.from",
                               "libcrypto.dll.1a1b2c3d.freed.copy", "libcrypto.dll.1a1b2c3d.freed.from"};
    const QStringList midway = {"Qt6Core.dll.2a1b2c3d.freed", "Qt6Core.dll.2a1b2c3d.freed.from", "Qt6Core.dll.2a1b2c3d.freed.copy"};
    const QStringList users = {"notes.freed.txt", "my.freed.from.txt"};
    const struct {
        upgrader::OlderFreedFiles which;
        QStringList left;
    } cases[] = {
        {upgrader::OlderFreedFiles::Spent, midway + users},
        {upgrader::OlderFreedFiles::All, users},
    };
    for (const auto& c : cases) {
        const bool all = c.which == upgrader::OlderFreedFiles::All;
        TempProgramFolder folder;
        const QTemporaryDir outside;
        for (const QString& name : spent + midway + users) folder.writeBytes("temp/" + name, name.toUtf8());
        folder.writeBytes("temp/folder.3a1b2c3d.freed/inside.txt", "a folder so named stays");
        QFile(outside.filePath("target")).open(QIODevice::WriteOnly);
#ifndef _WIN32
        ASSERT_TRUE(QFile::link(outside.filePath("target"), folder.file("temp/link.4a1b2c3d.freed")));
        // A temp/ that is a link: nothing where it leads is touched.
        TempProgramFolder linked;
        QDir().mkpath(outside.filePath("elsewhere"));
        QFile(outside.filePath("elsewhere/x.5a1b2c3d.freed")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QDir(linked.file("temp")).removeRecursively());
        ASSERT_TRUE(QFile::link(outside.filePath("elsewhere"), linked.file("temp")));
        upgrader::removeOlderVersionsFreedFiles(linked.path(), c.which);
        EXPECT_TRUE(QFileInfo::exists(outside.filePath("elsewhere/x.5a1b2c3d.freed"))) << all;
#endif
        upgrader::removeOlderVersionsFreedFiles(folder.path(), c.which);
        QStringList left = QDir(folder.file("temp")).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        QStringList wanted = c.left;
        wanted.sort();
        EXPECT_EQ(left.join(u' ').toStdString(), wanted.join(u' ').toStdString()) << all;
        for (const QString& name : midway + users) {
            if (left.contains(name)) {
                EXPECT_EQ(folder.readBytes("temp/" + name), name.toUtf8());
            }
        }
        EXPECT_TRUE(QFileInfo::exists(folder.file("temp/folder.3a1b2c3d.freed/inside.txt"))) << all;
        EXPECT_TRUE(QFileInfo::exists(outside.filePath("target"))) << all;
    }
}

// A workstation holds its own program and libraries loaded: where it cannot put back those a course
// swapped (Windows), it hands a course ended midway to the upgrade program, which runs from its run
// copy, touches nothing itself and ends its start; the upgrade program finishes or undoes the
// course once the workstation has ended and starts it again. Without a course, or where it can put
// its files back, it goes on and does it itself.
TEST(UpgradeStart, AWorkstationHandsACourseEndedMidwayToTheUpgradeProgram)
{
    const InstanceScope scope{QUuid::createUuid().toString()};
    for (const bool handOver : {true, false}) {
        TempProgramFolder folder;
        for (const QString& program : {upgrader::kUpgradeProgram, upgrader::kWorkstationProgram}) {
            folder.writeBytes(program, "#!/bin/sh\n");
            QFile::setPermissions(folder.file(program), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        Shell::Script shell;
        QString notice = QStringLiteral("none yet");
        EXPECT_TRUE(upgrader::Recovery(folder.path()).atWorkstationStart(handOver, &notice)) << "no course: " << handOver;
        EXPECT_EQ(notice, QString());
        EXPECT_TRUE(shell.calls().empty());
        endAnUpgradeMidway(folder);
        EXPECT_EQ(upgrader::Recovery(folder.path()).atWorkstationStart(handOver, &notice), !handOver);
        EXPECT_EQ(notice, QString());
        if (!handOver) {
            EXPECT_FALSE(placingInterrupted(folder.path()));
            EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "old program");
            EXPECT_TRUE(shell.calls().empty());
            continue;
        }
        EXPECT_TRUE(placingInterrupted(folder.path()));
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "new program");
        ASSERT_EQ(shell.calls().size(), 1u);
        EXPECT_EQ(shell.calls()[0].target, folder.file(upgrader::kUpgradeProgram));
        EXPECT_EQ(shell.calls()[0].arguments, QStringList{upgrader::kFinishUpgradeArgument});

        // The upgrade program: nothing while the workstation still runs; then the course undone and
        // the workstation started.
        QStringList told;
        const upgrader::Tell tell = [&](const QString& text) { told << text; };
        {
            SingleInstance workstation(kProductTitle, folder.path());
            ASSERT_TRUE(workstation.tryAcquire());
            EXPECT_FALSE(upgrader::Recovery(folder.path()).forWorkstation(tell, 0));
            EXPECT_TRUE(placingInterrupted(folder.path()));
            // Said, not dropped; nothing started.
            EXPECT_EQ(told, QStringList{QStringLiteral("上次升级没有完成，主程序没有退出，升级程序没有处理它。请关闭主程序后再启动主程序。")});
            EXPECT_EQ(shell.calls().size(), 1u);
            told.clear();
        }
        EXPECT_TRUE(upgrader::Recovery(folder.path()).forWorkstation(tell, 0));
        EXPECT_EQ(told, QStringList());
        EXPECT_FALSE(placingInterrupted(folder.path()));
        EXPECT_EQ(folder.readBytes("xylp_ssq.exe"), "old program");
        EXPECT_EQ(folder.readBytes("TavrelCoolButton.dll"), "old library");
        ASSERT_EQ(shell.calls().size(), 2u);
        EXPECT_EQ(shell.calls()[1].target, folder.file(upgrader::kWorkstationProgram));
        EXPECT_EQ(shell.calls()[1].arguments, QStringList());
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


#ifndef _WIN32
// A temp/ that is a link leads to somebody else's folder: nothing there is the program folder's. A
// journal, an upgrade's download folder and journals set aside there are neither acted on, moved
// nor removed by a start or a removal, and a course writes nothing through the link (it is refused
// whole).
TEST(UpgradeStart, ATempFolderThatIsALinkIsNeverFollowed)
{
    TempProgramFolder linked;
    const QTemporaryDir outside;
    const QDir elsewhere(outside.filePath("elsewhere"));
    const QStringList files = {"upgrade.journal", "upgrade.journal.0a1b2c3d.refused", "upgrade.journal.1a1b2c3d.refused",
                               "upgrade.journal.2a1b2c3d.refused", "upgrade.journal.3a1b2c3d.refused", "ssq_sj-abcdef/ssq_sj.msi"};
    for (const QString& name : files) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere.filePath(name)).path()));
        QFile file(elsewhere.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == "upgrade.journal" ? QByteArray(R"({"phase":"swapping","folders":[],"files":[]})") : name.toUtf8());
    }
    ASSERT_TRUE(QDir(linked.file("temp")).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), linked.file("temp")));
    const auto untouched = [&](const char* after) {
        for (const QString& name : files) EXPECT_TRUE(QFileInfo(elsewhere.filePath(name)).isFile()) << after << ": " << name.toStdString();
        EXPECT_EQ(elsewhere.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 6) << after;
    };
    EXPECT_FALSE(placingInterrupted(linked.path()));
    EXPECT_EQ(upgrader::Recovery(linked.path()).run().texts(), QStringList());
    untouched("a start");
    upgrader::removeUpgradeLeftovers(linked.path(), upgrader::InstallerSource::Keep);
    upgrader::removeProductLeftovers(linked.path(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    untouched("the removal of leftovers");
    linked.writeBytes("xylp_ssq.exe", "old");
    QString message;
    const bool placed = putFilesInPlace(
        linked.path(), {}, {{QStringLiteral("k"), QStringLiteral("xylp_ssq.exe"), 3}},
        [](const std::vector<StagedFile>& staged, QString*, QString*) {
            for (const StagedFile& file : staged) {
                QFile out(file.path);
                if (!out.open(QIODevice::NewOnly) || out.write("new") != 3) return false;
            }
            return true;
        },
        &message);
    EXPECT_FALSE(placed);
    EXPECT_TRUE(message.contains(QStringLiteral("不是程序文件夹内的文件夹"))) << message.toStdString();
    EXPECT_EQ(linked.readBytes("xylp_ssq.exe"), QByteArray("old"));
    untouched("a course");
}
#endif

}  // namespace
}  // namespace xylp::test
