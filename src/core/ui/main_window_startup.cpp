// The main window's start-up work around the vendor's server: the version check, the marquee text
// file and the two downloads of the start.
#include "core/ui/main_window.h"

#include "core/shared_state.h"
#include "core/ui/msg_scroller.h"
#include "core/version_check.h"
#include "platform/text_file.h"
#include "platform/ui/msg_box.h"

#include <QDir>
#include <QFileInfo>

namespace xylp {

namespace {
const QString kUpgradeQuestion = QStringLiteral("发现新版本，是否现在升级。如果不升级将无法继续使用当前版本！");
const QString kUpgradeTitle = QStringLiteral("星渊罗盘双色球在线升级");
}  // namespace

void Form1::VersionCheck()
{
    const QString path = versionFilePath(state_);
    QString text;
    if (!QFileInfo(path).dir().exists()) {
        // A missing data folder is reported; a missing version file is an empty one.
        MsgBox::show(this, QDir::toNativeSeparators(path) + QStringLiteral(": 文件夹不存在"), MsgBox::Buttons::Ok,
                     MsgBox::Icon::None, kProductTitle);
    } else if (QFileInfo::exists(path)) {
        QString error;
        if (!TextFile::readText(path, &text, &error))
            MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
    }
    if (!isNewerVersion(text, state_))
        return;
    const MsgBox::Answer answer =
        MsgBox::show(this, kUpgradeQuestion, MsgBox::Buttons::YesNo, MsgBox::Icon::None, kUpgradeTitle);
    if (answer == MsgBox::Answer::Yes)
        startUpgradeProgram();
    else
        endProgram();
}

void Form1::readMarqueeFile(const QString& key)
{
    QString text;
    TextFile::readText(marqueeFilePath(state_), &text);  // missing or unreadable: empty text
    QString messageKey = key;
    MsgScroller1->Add_Message(text, messageKey);
    MsgScroller1->Scroll();
}

void Form1::startStartupDownloads() {}

}  // namespace xylp
