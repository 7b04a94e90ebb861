// The user's files among the shipped ones: every shipped file that the program writes at the
// user's request is named in packaging/user_files.txt, the one list that the build's program-folder
// step, the installer package and so the upgrade keep from being written over. The program's writes
// run on real windows offscreen in a copy of the shipped program folder; every shipped file one of
// them changes must be on the list (or be one the program downloads for itself).
#include "charts/attributes2/ui/category_window.h"
#include "core/databases.h"
#include "core/history_update.h"
#include "core/ui/plan_area.h"
#include "platform/ui/msg_box.h"
#include "support/shipped_history.h"
#include "support/temp_program.h"
#include "user_files.h"

#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace xylp {
namespace {

// The paths packaging/user_files.txt names, as the build read them.
QStringList listedUserFiles()
{
    QStringList paths;
    for (const char* path : kUserFiles) paths << QString::fromUtf8(path);
    return paths;
}

// The shipped files (relative paths) with their bytes as they are in folder now.
std::map<QString, QByteArray> shippedFilesIn(const QString& folder)
{
    std::map<QString, QByteArray> files;
    const QDir shipped(test::shippedProgramFolder());
    QDirIterator it(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = shipped.relativeFilePath(it.next());
        QFile f(QDir(folder).filePath(relative));
        files[relative] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    return files;
}

TEST(UserFiles, EveryShippedFileTheProgramWritesIsOnTheList)
{
    const QStringList listed = listedUserFiles();
    ASSERT_FALSE(listed.isEmpty());
    // Files the program downloads for itself: the publisher's, not the user's.
    const QStringList downloaded = {QStringLiteral("data/ver.txt"), QStringLiteral("data/pmd.txt")};

    test::TempProgramFolder folder(/*copyShipped=*/true);
    SharedState state;
    test::loadShippedHistory(state, folder.path());
    state.db_password = QStringLiteral("user-files-test");
    ASSERT_TRUE(ensureDatabases(state.dataFolder(), state.db_password));
    MsgBox::Script messages;

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* slotTabs = new QTabWidget;
    auto* kindTabs = new QTabWidget;
    auto* frame = new QGroupBox;
    for (QWidget* w : {static_cast<QWidget*>(kindTabs), static_cast<QWidget*>(slotTabs), static_cast<QWidget*>(frame)})
        layout->addWidget(w);
    PlanArea plan(state, PlanArea::Containers{slotTabs, kindTabs, frame, &host});
    host.show();
    Form30 categories(state);
    categories.show();
    const auto click = [](QPushButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto categoryBox = [&](int side, int k) {
        return categories.findChild<QLineEdit*>(QStringLiteral("Text%1_%2").arg(side).arg(k));
    };

    // The program's writes at the user's request, each as the user makes it.
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a plan slot's 保存", [&] {
             plan.Text9[0]->setText(QStringLiteral(" R1+R2 "));
             click(plan.Command1[0]);
         }},
        {"保存公式 of the plan area", [&] { click(plan.Command17); }},
        {"分类走势's 保存 (red)", [&] {
             categoryBox(1, 8)->setText(QStringLiteral("9,10"));
             click(categories.findChild<QPushButton*>(QStringLiteral("保存")));
         }},
        {"分类走势's 保存蓝", [&] {
             categoryBox(2, 8)->setText(QStringLiteral("1,16"));
             click(categories.findChild<QPushButton*>(QStringLiteral("保存蓝")));
         }},
        {"the online update of the history", [&] {
             folder.writeLines(QStringLiteral("temp/fresh.txt"), test::sampleDrawLines(6000));
             EXPECT_TRUE(replaceDrawHistory(folder.file(QStringLiteral("data/data_ssq.txt")),
                                            folder.file(QStringLiteral("temp/fresh.txt")))
                             .replaced);
         }},
    };
    for (const auto& w : writes) {
        const std::map<QString, QByteArray> before = shippedFilesIn(folder.path());
        w.write();
        const std::map<QString, QByteArray> after = shippedFilesIn(folder.path());
        QStringList changed;
        for (const auto& [relative, bytes] : after)
            if (bytes != before.at(relative)) changed << relative;
        EXPECT_FALSE(changed.isEmpty()) << w.what << ": wrote no shipped file";
        for (const QString& relative : changed)
            EXPECT_TRUE(listed.contains(relative) || downloaded.contains(relative))
                << w.what << " writes the shipped " << qPrintable(relative) << ", which packaging/user_files.txt does not name";
    }
    for (const auto& shown : messages.shown()) ADD_FAILURE() << "a message: " << qPrintable(shown.text);
}

}  // namespace
}  // namespace xylp
