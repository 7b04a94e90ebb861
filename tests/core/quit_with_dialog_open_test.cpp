// Ending the program while one of its modal dialogs is open: a close request through the close
// channel, or 文件→退出, while the reduction window's 保存方案 file dialog or the message box that
// follows it waits for an answer. The dialog is cancelled, the handler that opened it returns, and
// only then do the windows close: no window is destroyed under the code that waits on its dialog.
#include "core/ui/main_window.h"
#include "core/ui/startup.h"
#include "core/ui/window_registry.h"
#include "platform/close_channel.h"
#include "platform/instance_key.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/scripted_seam.h"
#include "support/close_request.h"
#include "support/temp_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace xylp {
namespace {

enum class Channel { CloseRequest, QuitMenu };

struct QuitCase {
    const char* name;
    Channel channel;
    int closeAtDialog;  // the request comes while the n-th dialog is open (the ones before are cancelled by hand)
};

class QuitWithDialogOpen : public ::testing::TestWithParam<QuitCase> {
protected:
    test::TempProgramFolder folder{true};
    QTemporaryDir settingsRoot;
    InstanceScope scope{QStringLiteral("quit-dialog-test-%1").arg(QCoreApplication::applicationPid())};
};

TEST_P(QuitWithDialogOpen, EndsCleanlyWithNothingLost)
{
    const QuitCase c = GetParam();
    // The user's scheme file from an earlier session, where the save dialog proposes to write.
    const QString scheme = folder.file(QStringLiteral("data/earlier.flt"));
    folder.writeLines(QStringLiteral("data/earlier.flt"), {QStringLiteral("旧方案")}, true);
    QFile earlier(scheme);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();

    Workstation station({folder.path(), settingsRoot.path(), true});
    ASSERT_TRUE(station.start());
    QPointer<Form1> main = qobject_cast<Form1*>(station.mainWindow());
    ASSERT_TRUE(main);
    QPointer<QWidget> reduction = main->windows().show(QStringLiteral("Form33"));
    ASSERT_TRUE(reduction);
    auto* save = reduction->findChild<QAbstractButton*>(QStringLiteral("保存方案"));
    ASSERT_TRUE(save);

    const RealDialogs real;
    QStringList seen;  // the kinds of the dialogs met, in order
    QPointer<QWidget> last;
    bool asked = false;
    std::future<bool> sent;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || !modal->isVisible()) return;
        last = modal;
        seen << (qobject_cast<QFileDialog*>(modal) ? QStringLiteral("file") : qobject_cast<QMessageBox*>(modal) ? QStringLiteral("message") : QStringLiteral("other"));
        if (int(seen.size()) < c.closeAtDialog) {
            qobject_cast<QDialog*>(modal)->reject();  // the user cancels this one
            return;
        }
        if (asked) return;
        asked = true;
        if (c.channel == Channel::CloseRequest)
            sent = test::requestCloseFromElsewhere(kProductTitle, folder.path());
        else if (QAction* quit = main->findChild<QAction*>(QStringLiteral("quit")))
            quit->trigger();
        else
            ADD_FAILURE() << "no 退出 command";
    });
    watch.start();
    save->click();  // returns once the dialog and the message after it have been answered
    watch.stop();

    EXPECT_TRUE(asked);
    ASSERT_GE(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("file"));
    if (c.closeAtDialog == 2) {
        ASSERT_GE(seen.size(), 2);
        EXPECT_EQ(seen[1], QStringLiteral("message"));
    }
    // Back in the event loop the program ends: every window closed, no dialog left open.
    for (int i = 0; i < 250 && (reduction || (main && main->isVisible())); ++i) QTest::qWait(20);
    if (sent.valid()) {
        EXPECT_TRUE(sent.get());
    }
    EXPECT_FALSE(reduction);
    EXPECT_TRUE(!main || !main->isVisible());
    EXPECT_EQ(openModalDialogs(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Nothing of the user's lost or half written.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before);
}

INSTANTIATE_TEST_SUITE_P(Requests, QuitWithDialogOpen,
                         ::testing::Values(QuitCase{"CloseChannelWithFileDialog", Channel::CloseRequest, 1},
                                           QuitCase{"CloseChannelWithMessageBox", Channel::CloseRequest, 2},
                                           QuitCase{"QuitMenuWithFileDialog", Channel::QuitMenu, 1},
                                           QuitCase{"QuitMenuWithMessageBox", Channel::QuitMenu, 2}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xylp
