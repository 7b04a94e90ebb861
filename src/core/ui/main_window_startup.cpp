// The main window's start-up work around the vendor's server: the version check, the marquee text
// file and the two downloads of the start.
#include "core/ui/main_window.h"

#include "core/shared_state.h"
#include "core/ui/msg_scroller.h"
#include "core/version_check.h"
#include "core/vendor.h"
#include "platform/conventions.h"
#include "platform/text_file.h"
#include "platform/ui/download_control.h"
#include "platform/ui/msg_box.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
        MsgBox::show(this, shownPath(path) + QStringLiteral(": 文件夹不存在"), MsgBox::Buttons::Ok,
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

void Form1::startStartupDownloads()
{
    const QString stale = marqueeDownloadFolder(state_) + QStringLiteral("/pmd.txt");
    if (QFileInfo::exists(stale))
        QFile::remove(stale);
    const QString address = readVendorSettings(state_.settings).address;
    DL->setDownloadURL(vendorUrl(address, kMarqueeFilePath));
    DL->setSaveFolder(marqueeDownloadFolder(state_));
    DL->StartDownload();
    DL1->setDownloadURL(vendorUrl(address, kVersionFilePath));
    DL1->setSaveFolder(state_.dataFolder());
    DL1->StartDownload();
}

void Form1::DL_DownloadComplete(qint64 bytes)
{
    if (bytes <= 0)
        return;
    // The fresh marquee text replaces the local one whole, or not at all.
    QFile fresh(marqueeDownloadFolder(state_) + QStringLiteral("/pmd.txt"));
    if (!fresh.open(QIODevice::ReadOnly))
        return;
    QSaveFile local(marqueeFilePath(state_));
    if (local.open(QIODevice::WriteOnly) && local.write(fresh.readAll()) >= 0)
        local.commit();
}

void Form1::DL1_DownloadComplete(qint64 bytes)
{
    if (bytes > 0)
        VersionCheck();
}

}  // namespace xylp
