#include "upgrader/ui/upgrade_window.h"

#include "core/history_update.h"
#include "core/shared_state.h"
#include "platform/conventions.h"
#include "platform/close_channel.h"
#include "platform/file_acts.h"
#include "platform/ui/download_control.h"
#include "platform/ui/log_list.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/shell.h"
#include "platform/ui/status_window.h"
#include "platform/single_instance.h"
#include "platform/whole_file.h"
#include "upgrader/package_files.h"
#include "upgrader/package_handoff.h"
#include "upgrader/package_signature.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace xylp::upgrader {

namespace {
// Places a control at its design position and size in twips.
template <class W>
W* placed(W* w, const QString& name, int left, int top, int width = 0, int height = 0)
{
    w->setObjectName(name);
    w->move(twipsToPixels(left), twipsToPixels(top));
    if (width > 0) w->resize(twipsToPixels(width), twipsToPixels(height));
    return w;
}

// How often the upgrade looks whether the main program has let go of its instance lock.
constexpr int kLockPollMs = 100;

}  // namespace

HandOff::~HandOff() = default;

Form1::Form1(QString programFolder, QString vendorAddress, QString keySetting, QWidget* parent)
    : QWidget(parent), programFolder_(std::move(programFolder)), vendorAddress_(std::move(vendorAddress)),
      keySetting_(std::move(keySetting)), runningVersion_(runningProgramVersion())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kUpgradeTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(twipsToPixels(6720), twipsToPixels(4095));
    placeWhenFirstShown(this);
    Frame6 = placed(new QGroupBox(this), QStringLiteral("Frame6"), 60, 60, 6480, 3600);
    DL = new DownloadControl(this);  // no face: its place in the frame stays empty
    DL->setObjectName(QStringLiteral("DL"));
    fetchDL_ = new DownloadControl(this);
    fetchDL_->setObjectName(QStringLiteral("fetchDL"));
    fetchDL_->setByteLimit(kMaxPublishedTextBytes);
    DL->setByteLimit(kMaxPackageBytes);
    lblProg = placed(new QLabel(Frame6), QStringLiteral("lblProg"), 3480, 360);
    lblProg->setAttribute(Qt::WA_TranslucentBackground);
    cmdBegin = placed(new QPushButton(QStringLiteral("开始升级程序"), Frame6), QStringLiteral("cmdBegin"), 960, 840, 1815, 375);
    cmdCancel = placed(new QPushButton(QStringLiteral("取消升级程序"), Frame6), QStringLiteral("cmdCancel"), 4080, 840, 1455, 375);
    cmdCancel->setEnabled(false);
    lstOut = placed(new QListWidget(Frame6), QStringLiteral("lstOut"), 120, 1440, 5895, 2010);
    // A line longer than the box (a path, a refusal naming a file) wraps: every line is read whole.
    lstOut->setWordWrap(true);
    lstOut->setTextElideMode(Qt::ElideNone);
    lstOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstOut->setResizeMode(QListView::Adjust);
    lstOut->setAccessibleName(QStringLiteral("升级记录"));  // no label stands by it: not the window's title
    connect(cmdBegin, &QPushButton::clicked, this, &Form1::cmdBegin_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Form1::cmdCancel_Click);

    connect(fetchDL_, &DownloadControl::DownloadError, this, [this](int code) { fetchError_ = downloadErrorText(code); });
    connect(fetchDL_, &DownloadControl::DownloadCancelled, this, [this] {
        if (fetchError_.isEmpty()) fetchCancelled_ = true;  // by the user, not by the deadline
    });
    textDeadline_ = new QTimer(this);
    textDeadline_->setSingleShot(true);
    connect(textDeadline_, &QTimer::timeout, this, &Form1::fetchTooSlow);
    connect(fetchDL_, &DownloadControl::DownloadComplete, this, &Form1::fetchComplete);

    connect(DL, &DownloadControl::DownloadStarted, this, [this] { log(QStringLiteral("开始下载...")); });
    connect(DL, &DownloadControl::DownloadConnected, this, [this] { log(QStringLiteral("连接成功")); });
    connect(DL, &DownloadControl::FileSizeKnown, this, [this](qint64 bytes) {
        announcedSize_ = bytes;
        log(QStringLiteral("文件大小为") + sizeText(bytes) + QStringLiteral(" (%1 bytes)").arg(bytes));
    });
    connect(DL, &DownloadControl::DownloadProgress, this, [this](double fraction, qint64 bytes) {
        lblProg->setText(progressText(fraction, announcedSize_ > 0 ? announcedSize_ : bytes));
        lblProg->adjustSize();
    });
    connect(DL, &DownloadControl::DownloadCancelled, this, [this] { log(QStringLiteral("取消下载")); });
    connect(DL, &DownloadControl::DownloadError, this, [this](int code) {
        const QString text = downloadErrorText(code);
        if (!text.isEmpty()) log(text);
    });
    connect(DL, &DownloadControl::DownloadComplete, this, &Form1::packageComplete);
}

// The files being written are never left half done by this program: however it ends, the thread
// writing them ends first.
Form1::~Form1() { waitForWriter(); }

void Form1::waitForWriter()
{
    if (writer_) writer_->wait();
}

QStringList Form1::logLines() const { return logListLines(lstOut); }

void Form1::log(const QString& text) { appendLogLine(lstOut, text); }

void Form1::setStage(Stage s)
{
    // A button that is turned off while it has the focus hands it on to the log (the next control
    // that takes it). A keyboard user who started or cancelled an upgrade keeps the focus on the
    // buttons: it goes to the one that is on, 取消升级程序 while the upgrade runs and
    // 开始升级程序 once it has ended, and comes back from the log as soon as one is on again,
    // unless the user took it elsewhere meanwhile.
    // (The window's focus child, whether the window is active or another one is meanwhile.)
    const auto onButton = [this] { return focusWidget() == cmdBegin || focusWidget() == cmdCancel; };
    if (onButton()) focusOnButtons_ = true;
    else if (focusWidget() != lstOut) focusOnButtons_ = false;
    stage_ = s;
    cmdBegin->setEnabled(beginEnabled(s));
    cmdCancel->setEnabled(cancelEnabled(s));
    if (!focusOnButtons_ || onButton()) return;
    if (cmdBegin->isEnabled()) cmdBegin->setFocus(Qt::OtherFocusReason);
    else if (cmdCancel->isEnabled()) cmdCancel->setFocus(Qt::OtherFocusReason);
}

// Back to idle after a failure: the upgrade's folder goes, with everything it fetched.
void Form1::endCourse()
{
    setStage(Stage::Idle);
    textDeadline_->stop();
    checked_.clear();
    package_.reset();
    workFolder_.reset();
    courseLock_.reset();
    mainLock_.reset();
    notice_.reset();
}

void Form1::recoverFolder()
{
    const Tell tell = [](const QString& text) {
        MsgBox::show(nullptr, text, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
    };
    // While a course is put back the log says so, painted at once: the recovery keeps this thread.
    bool acted = stage_ == Stage::AwaitingRecovery;
    const Tell doing = [this, &acted](const QString& text) {
        if (!acted) log(text);
        acted = true;
        showPaintedNow(this);
    };
    Recovery recovery(programFolder_);
    if (recovery.atUpgradeStart(tell, doing)) {
        // How it ended (a box has said what the user must know); old files that could not go yet
        // leave the folder whole, and 开始升级程序 upgrades it meanwhile.
        if (acted) {
            using Outcome = Recovery::Outcome;
            log(recovery.outcome() == Outcome::Unfinished ? QStringLiteral("上次没有完成的升级没有处理完")
                : recovery.outcome() == Outcome::SetAside ? QStringLiteral("上次没有完成的升级的记录已移开，没有按它做任何事")
                                                          : QStringLiteral("上次没有完成的升级已处理完毕"));
            if (recovery.outcome() == Outcome::OldFilesLeft)
                for (const QString& text : recovery.unrecovered()) log(text);
        }
        if (stage_ == Stage::AwaitingRecovery) setStage(Stage::Idle);
        return;
    }
    if (stage_ != Stage::AwaitingRecovery) {
        log(kRecoveringText);
        setStage(Stage::AwaitingRecovery);
    }
    QTimer::singleShot(kLockPollMs, this, &Form1::recoverFolder);
}

void Form1::cmdBegin_Click()
{
    if (stage_ == Stage::PackageKept) return resumeWithKeptPackage();
    if (stage_ != Stage::Idle) return;
    log(QStringLiteral("下载星渊罗盘双色球版升级程序!"));
    setStage(Stage::FetchingChecksum);
    digest_.clear();
    signature_.reset();
    if (!startCourse()) {
        endCourse();
        return;
    }
    // The checksum and the signature published beside the package come first, quietly, within
    // one deadline for both.
    textDeadline_->start(textDeadlineMs_);
    startFetch(checksumUrl(vendorAddress_));
}

// Takes the lock of the program folder's upgrades and makes this upgrade's folder; false, with the
// log saying what failed, when either cannot be had.
bool Form1::startCourse()
{
    const QString temp = tempFolderOf(programFolder_);
    courseLock_ = std::make_unique<SingleInstance>(windowTitle(), programFolder_);
    if (!courseLock_->tryAcquire()) {
        const QString obstacle = courseLock_->obstacle();
        log(obstacle.isEmpty() ? QStringLiteral("另一个升级程序正在升级") : obstacle + QStringLiteral("没有开始升级。"));
        return false;
    }
    // The lock's file may be removed while the upgrade runs (by hand, by a cleaner of the folder):
    // it is put back at the next look, as the workstation keeps its own, so that the next upgrade
    // program never takes this upgrade's folder for an earlier one's.
    auto* keeper = findChild<QTimer*>(QStringLiteral("courseLockKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper) {
        keeper = new QTimer(this);
        keeper->setObjectName(QStringLiteral("courseLockKeeper"));
        connect(keeper, &QTimer::timeout, this, [this, told = false]() mutable {
            if (!courseLock_ || courseLock_->keep()) {
                told = false;
                return;
            }
            // Without it another upgrade may begin on the folder: a download still running ends,
            // and the log says why, once.
            if (told) return;
            told = true;
            const QString obstacle = courseLock_->obstacle();
            log(QStringLiteral("升级锁被移走后无法重新建立：") +
                (obstacle.isEmpty() ? QStringLiteral("另一个升级程序取得了它。") : obstacle));
            cmdCancel_Click();
        });
    }
    keeper->start(kLockKeepMs);
    // From now on a start of the folder's workstation is refused: this program tells the user. Without
    // its channel the upgrade goes on, and the log says that a refused start tells the user itself.
    notice_ = std::make_unique<RefusedStartNotice>(programFolder_);
    if (!notice_->listen())
        log(notice_->obstacle() + QStringLiteral("升级照常进行，但升级期间启动主程序时，由主程序自己提示“正在升级，请稍候”。"));
    // The download folder is made only in the program folder's own temp/, never through a link
    // (a junction, any reparse point) to somewhere else.
    if (xylp::isLink(temp)) {
        log(QStringLiteral("临时文件夹“%1”是一个链接，升级不经由链接下载；没有开始升级。").arg(shownPath(temp)));
        return false;
    }
    // The folders of earlier upgrades stay for their installers; by the next upgrade they are done,
    // and no running upgrade holds one while this one holds the lock.
    QDir().mkpath(temp);
    removeEarlierUpgradeFolders(programFolder_);
    workFolder_ = std::make_unique<QTemporaryDir>(QDir(temp).filePath(kDownloadFolderPrefix + QStringLiteral("XXXXXX")));
    const QString download = QDir(workFolder_->path()).filePath(QStringLiteral("download"));
    if (!workFolder_->isValid() || !restrictToOwner(workFolder_->path()) || !QDir().mkdir(download, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        log(QStringLiteral("无法建立临时文件夹：") + shownPath(temp));
        return false;
    }
    return true;
}

// The checksum and the signature did not arrive in time: the fetch running ends as failed.
void Form1::fetchTooSlow()
{
    if (stage_ != Stage::FetchingChecksum && stage_ != Stage::FetchingSignature) return;
    fetchError_ = QStringLiteral("下载超时");
    fetchDL_->CancelDownload();
}

void Form1::cmdCancel_Click()
{
    if (stage_ == Stage::FetchingChecksum || stage_ == Stage::FetchingSignature) fetchDL_->CancelDownload();
    else if (stage_ == Stage::Downloading) DL->CancelDownload();
}

void Form1::startFetch(const QString& url)
{
    fetchError_.clear();
    fetchCancelled_ = false;
    fetchDL_->setDownloadURL(url);
    fetchDL_->setSaveFolder(workFolder_->path());
    fetchDL_->StartDownload();
}

// A quiet fetch has ended: its text (nothing when it failed) goes to the stage it belongs to, and
// the fetched file is not kept.
void Form1::fetchComplete(qint64 bytes)
{
    if (stage_ != Stage::FetchingChecksum && stage_ != Stage::FetchingSignature) return;
    const QString file = fetchDL_->targetPath();
    const std::optional<QByteArray> text = bytes > 0 ? readWholeFile(file, kMaxPublishedTextBytes) : std::nullopt;
    QFile::remove(file);
    if (endIfFetchCancelled()) return;
    if (stage_ == Stage::FetchingChecksum) checksumComplete(text);
    else signatureComplete(text);
}

// A quiet fetch gave nothing usable: the log says what is missing, and why when the fetch failed.
void Form1::endAfterFetch(const QString& text)
{
    log(text + (fetchError_.isEmpty() ? QString() : QStringLiteral("：") + fetchError_));
    endCourse();
}

bool Form1::endIfFetchCancelled()
{
    if (!fetchCancelled_) return false;
    log(QStringLiteral("取消下载"));
    log(QStringLiteral("下载失败"));
    endCourse();
    return true;
}

void Form1::checksumComplete(const std::optional<QByteArray>& text)
{
    const std::optional<QByteArray> digest = text ? checksumDigest(*text) : std::nullopt;
    if (!digest) return endAfterFetch(QStringLiteral("无法取得升级包的校验值"));
    digest_ = *digest;
    setStage(Stage::FetchingSignature);
    startFetch(signatureUrl(vendorAddress_));
}

// A signature that is missing or cannot be read ends the upgrade before the package is requested.
void Form1::signatureComplete(const std::optional<QByteArray>& text)
{
    signature_ = text ? signatureFromText(*text) : std::nullopt;
    if (!signature_) return endAfterFetch(QStringLiteral("签名校验失败"));
    textDeadline_->stop();
    announcedSize_ = 0;
    setStage(Stage::Downloading);
    DL->setDownloadURL(packageUrl(vendorAddress_));
    DL->setSaveFolder(QDir(workFolder_->path()).filePath(QStringLiteral("download")));
    DL->StartDownload();
}

void Form1::packageComplete(qint64 bytes)
{
    if (stage_ != Stage::Downloading) return;
    if (bytes <= 0) {
        log(QStringLiteral("下载失败"));
        endCourse();
        return;
    }
    log(QStringLiteral("完成") + sizeText(bytes));
    setStage(Stage::Checking);
    // The package is read once; the checks and the hand-off use those bytes only.
    const QString saved = DL->targetPath();
    const std::optional<QByteArray> content = readWholeFile(saved, kMaxPackageBytes);
    QFile::remove(saved);
    if (!content || sha256Hex(*content) != digest_) {
        log(QStringLiteral("校验失败，升级包已删除"));
        endCourse();
        return;
    }
    if (!signedByPublisher(*content)) {
        log(QStringLiteral("签名校验失败，升级包已删除"));
        endCourse();
        return;
    }
    package_ = std::make_unique<PackageFile>();
    if (!package_->create(QDir(workFolder_->path()).filePath(kPackageName), *content)) {
        log(downloadErrorText(DownloadControl::SaveFailed));
        endCourse();
        return;
    }
    checked_ = *content;
    // Only a whole package signed by the publisher closes the main program.
    closeMainProgramThenHandOver();
}

// The package kept from a try whose main program did not end: still exactly the checked bytes, it
// goes on from closing the main program.
void Form1::resumeWithKeptPackage()
{
    log(QStringLiteral("继续升级，使用已校验的升级包"));
    if (!package_->holds(checked_)) {
        log(QStringLiteral("签名校验失败，升级包已删除"));
        endCourse();
        return;
    }
    closeMainProgramThenHandOver();
}

// A package whose version is not newer than this program's is refused before anything is closed
// (where the version of this program and of the package can be read: on Windows).
bool Form1::offersNewerVersion()
{
    if (!runningVersion_) return true;
    const std::optional<QString> offered = packageProductVersion(package_->path());
    if (!offered) {
        log(QStringLiteral("无法读取升级包的版本，升级没有进行，升级包已删除"));
        return false;
    }
    // (Of its own version again only where a journal set aside says the copy may be mixed.)
    if (!packageMayInstall(*offered, *runningVersion_, copyMayBeMixed(programFolder_))) {
        log(QStringLiteral("升级包的版本%1不比正在运行的版本%2新，升级没有进行，升级包已删除").arg(*offered, *runningVersion_));
        return false;
    }
    return true;
}

// The package's files of a copy this program writes itself (one unpacked from the zip) are checked
// before anything is closed, as its signature is: every name, and the space they need.
bool Form1::fitsTheFolder()
{
    if (!writesPackageFiles(programFolder_)) return true;
    const QString fault = packageFilesFault(package_->path(), programFolder_);
    if (fault.isEmpty()) return true;
    log(QStringLiteral("无法打开升级包：") + fault);
    return false;
}

// Asks the main program of this folder to close, then waits for its instance lock: nothing is
// written or handed over while a workstation of the folder runs, whether it answered or not (a
// stopped one cannot). The lock, once free, is held by this program from then on, so that no
// workstation of the folder starts while the package is installed.
void Form1::closeMainProgramThenHandOver()
{
    if (!offersNewerVersion() || !fitsTheFolder()) return endCourse();
    setStage(Stage::ClosingMain);
    CloseChannel::requestClose(kProductTitle, programFolder_);
    mainLock_ = std::make_unique<SingleInstance>(kProductTitle, programFolder_);
    waiting_.start();
    if (mainLock_->tryAcquire()) return openPackage();
    log(QStringLiteral("等待主程序退出（最多%1秒）").arg((closeWaitMs_ + 999) / 1000));
    QTimer::singleShot(kLockPollMs, this, &Form1::waitForMainProgram);
}

bool Form1::signedByPublisher(const QByteArray& content) const
{
    const std::optional<QByteArray> key = publisherKey(programFolder_, keySetting_);
    return signature_ && key && verifySignature(content, *signature_, *key);
}

// Looks again, without blocking the window, until the main program's instance lock is free or the
// bound has passed. At the bound nothing is written or handed over: the checked package stays for
// the next press of 开始升级程序.
void Form1::waitForMainProgram()
{
    if (stage_ != Stage::ClosingMain) return;
    if (mainLock_->tryAcquire()) return openPackage();
    if (waiting_.elapsed() < closeWaitMs_) {
        QTimer::singleShot(kLockPollMs, this, &Form1::waitForMainProgram);
        return;
    }
    // Something at the lock's path that is no running copy keeps the lock from this program as it
    // keeps it from a workstation starting: it is named.
    const QString obstacle = mainLock_->obstacle();
    mainLock_.reset();
    log(obstacle.isEmpty() ? QStringLiteral("主程序没有退出，升级没有进行。请关闭主程序后再按“开始升级程序”。")
                           : obstacle + QStringLiteral("升级没有进行。"));
    setStage(Stage::PackageKept);
}

void Form1::openPackage()
{
    if (stage_ != Stage::ClosingMain) return;
    setStage(Stage::Opening);
    if (beforeHandOff_) beforeHandOff_(package_->path());
    // The file waited for the main program: it must still be the file written, holding exactly
    // the checked bytes.
    if (!package_->holds(checked_)) {
        log(QStringLiteral("签名校验失败，升级包已删除"));
        endCourse();
        return;
    }
    // This program runs from its run copy (run_copy.h): nothing of the folder is held while its
    // files are replaced.
    const bool writesFiles = writesPackageFiles(programFolder_);
    // Upgraded where this program runs: the installed copy by the installer, a copy unpacked from
    // the zip by writing the package's program files into its folder.
    const auto handedOver = [this, writesFiles](bool done, const QString& cause) {
        if (!done) {
            log(QStringLiteral("无法打开升级包：") + cause);
            endCourse();
            return;
        }
        // Done, with what was found on the way (an earlier upgrade's record set aside): said.
        if (!cause.isEmpty()) log(cause);
        // The installer reads the package after this program has ended; the folder goes at the
        // next start of either program. Files written by this program need it no more: it goes
        // now.
        if (!writesFiles) {
            workFolder_->setAutoRemove(false);
        } else {
            package_.reset();  // (closed first: Windows removes no file that is held open)
            workFolder_.reset();
        }
        setStage(Stage::Ending);
        QTimer::singleShot(500, this, &QWidget::close);
    };
    const QString package = package_->path();
    if (!writesFiles) {
        QString cause;
        const bool done = installPackage(package, programFolder_, &cause, &installer_);
        handedOver(done, cause);
        return;
    }
    // The files are written off the window's thread: it stays responsive (and open) meanwhile.
    log(QStringLiteral("正在写入新版本的文件..."));
    auto outcome = std::make_shared<std::pair<bool, QString>>(false, QString());
    writer_ = QThread::create([package, folder = programFolder_, outcome] {
        outcome->first = installPackage(package, folder, &outcome->second);
    });
    connect(writer_, &QThread::finished, writer_, &QObject::deleteLater);
    connect(writer_, &QThread::finished, this, [handedOver, outcome] { handedOver(outcome->first, outcome->second); });
    writer_->start();
}

std::unique_ptr<HandOff> Form1::takeHandOff()
{
    if (!installer_.started()) return nullptr;
    auto handOff = std::make_unique<HandOff>();
    handOff->installer = std::move(installer_);
    handOff->courseLock = std::move(courseLock_);
    handOff->mainLock = std::move(mainLock_);
    handOff->notice = std::move(notice_);
    handOff->programFolder = programFolder_;
    handOff->package = std::move(package_);
    handOff->checked = std::move(checked_);
    return handOff;
}

void Form1::closeEvent(QCloseEvent* event)
{
    // While the new version's files are written the window stays, so that its log tells how that
    // ended.
    if (stage_ == Stage::Opening) {
        event->ignore();
        return;
    }
    // Closing never asks the main program to close; a running download is cancelled.
    if (stage_ == Stage::FetchingChecksum || stage_ == Stage::FetchingSignature) fetchDL_->CancelDownload();
    if (stage_ == Stage::Downloading) DL->CancelDownload();
    QWidget::closeEvent(event);
}

}  // namespace xylp::upgrader
