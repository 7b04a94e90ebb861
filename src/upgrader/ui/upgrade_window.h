// The upgrade program's window: fetches the package's checksum and signature, downloads the
// package, checks that it is whole and signed by the publisher, asks the running main program to
// close, hands the package to the installer to be installed into this program's folder (on Linux:
// opens it with the desktop's handler) and closes.
//
// Everything one upgrade fetches goes into a folder of its own that it creates under the program's
// temp/ (readable by its owner only). The package is read from there once; the checksum and the
// signature are checked on those bytes in memory, and the same bytes are written into a new
// read-only file ssq_sj.msi beside them (the download itself arrives in a folder of its own inside,
// so nothing else ever has that name). Right before it is handed to the shell, that name must still
// be that very file (its identity was taken when it was written) holding the checked bytes, so what
// opens is exactly what was checked. The folder is removed after any failure; after a hand-off it
// stays for the installer.
//
// One upgrade runs at a time for a program folder: an upgrade holds a lock from its start until it
// ends for any reason or its program ends, and only the holder removes the folders of earlier
// upgrades, which no running upgrade can still use then. The main program asked to close is the one
// of the same program folder. Nothing is written or handed over while it runs (its instance lock is
// held): the upgrade waits for the lock and then holds it itself until this program ends, and the
// program ends only once the installer it handed the package to has ended (takeHandOff); when the
// main program has not ended at the bound, the checked package is kept and the next press of
// 开始升级程序 goes on with it. A package not newer than the running copy is refused before the
// main program is asked to close.
#pragma once

#include "platform/ui/shell.h"
#include "upgrader/ui/installer_wait.h"
#include "upgrader/upgrade_course.h"
#include "upgrader/upgrade_start.h"

#include <QElapsedTimer>
#include <QFileInfoList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTemporaryDir;
class QThread;
class QTimer;

namespace xylp {
class DownloadControl;
class SingleInstance;
}

namespace xylp::upgrader {

// What an upgrade that handed its package to an installer still holds once its window has gone: the
// program folder's upgrade lock and its workstation's instance lock, until that installer has ended
// (done, or cancelled), so that no workstation of the folder starts on files being replaced and no
// other upgrade begins meanwhile; the channel on which the starts refused meanwhile are told to
// wait; the package handed over, held as it was checked, against which the installed files are
// checked afterwards (awaitInstaller). Destroying it releases the locks.
struct HandOff {
    InstallerRun installer;
    std::unique_ptr<SingleInstance> courseLock;
    std::unique_ptr<SingleInstance> mainLock;
    std::unique_ptr<RefusedStartNotice> notice;
    QString programFolder;
    std::unique_ptr<PackageFile> package;
    QByteArray checked;
    ~HandOff();
};

class Form1 : public QWidget {
    Q_OBJECT

public:
    // keySetting: the publisher's public key from the settings (empty: the program folder's key file).
    Form1(QString programFolder, QString vendorAddress, QString keySetting = {}, QWidget* parent = nullptr);
    ~Form1() override;

    // The longest wait for the main program to end (its instance lock to be free) after the close
    // request (30 s in the program).
    void setCloseWaitMs(int ms) { closeWaitMs_ = ms; }
    // The version of the running copy that a package must be newer than (runningProgramVersion()
    // unless set; nothing: no package's version is checked).
    void setRunningVersion(std::optional<QString> version) { runningVersion_ = std::move(version); }
    // The longest time the checksum and the signature together may take (30 s in the program).
    void setPublishedTextDeadlineMs(int ms) { textDeadlineMs_ = ms; }
    Stage stage() const { return stage_; }
    QStringList logLines() const;
    // The checked package of the running upgrade (empty while there is none).
    QString packagePath() const { return package_ ? package_->path() : QString(); }
    // Called with packagePath() after the wait for the main program, right before the package is
    // compared with the checked bytes and handed to the shell (tests change the file there).
    void setBeforeHandOff(std::function<void(const QString&)> hook) { beforeHandOff_ = std::move(hook); }

    // Before the window works on the folder: an upgrade of the folder ended midway is finished or
    // undone (Recovery::atUpgradeStart; what it says shown in a box), the log saying so while it
    // does and how it ended; old files that could not go yet are named there, and the window upgrades
    // all the same. While another start puts the folder back, the window waits for it (stage
    // AwaitingRecovery, its log says so) and then does it.
    void recoverFolder();

    void cmdBegin_Click();
    void cmdCancel_Click();

    // After the package was handed to an installer that runs on: the folder's locks with that
    // installer, for the caller to hold until it has ended (awaitInstaller). Nothing otherwise (the
    // locks go with the window).
    // While an upgrade runs, a start of the folder's workstation is refused and ends at once; this
    // program says 正在升级，请稍候 for it (RefusedStartNotice).
    std::unique_ptr<HandOff> takeHandOff();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void log(const QString& text);
    void setStage(Stage s);
    void endCourse();
    bool startCourse();
    void startFetch(const QString& url);
    void fetchTooSlow();
    void fetchComplete(qint64 bytes);
    void checksumComplete(const std::optional<QByteArray>& text);
    void signatureComplete(const std::optional<QByteArray>& text);
    bool endIfFetchCancelled();
    void endAfterFetch(const QString& text);
    bool signedByPublisher(const QByteArray& content) const;
    void packageComplete(qint64 bytes);
    void resumeWithKeptPackage();
    bool offersNewerVersion();
    bool fitsTheFolder();
    void waitForWriter();
    void closeMainProgramThenHandOver();
    void waitForMainProgram();
    void openPackage();

    QString programFolder_;
    QString vendorAddress_;
    QString keySetting_;
    Stage stage_ = Stage::Idle;
    QByteArray digest_;
    std::optional<QByteArray> signature_;
    std::unique_ptr<QTemporaryDir> workFolder_;  // this upgrade's own folder
    QByteArray checked_;                         // the package's bytes that passed the checks
    std::unique_ptr<PackageFile> package_;       // the file they were written into
    std::function<void(const QString&)> beforeHandOff_;
    QString fetchError_;
    bool fetchCancelled_ = false;
    qint64 announcedSize_ = 0;
    std::optional<QString> runningVersion_;
    int closeWaitMs_ = 30000;
    int textDeadlineMs_ = 30000;
    QTimer* textDeadline_ = nullptr;
    std::unique_ptr<SingleInstance> courseLock_;  // held from the start of an upgrade
    std::unique_ptr<SingleInstance> mainLock_;    // the main program's, held once it has ended
    std::unique_ptr<RefusedStartNotice> notice_;  // tells the starts refused while the upgrade runs
    InstallerRun installer_;                      // the installer the package was handed to
    QElapsedTimer waiting_;
    QPointer<QThread> writer_;  // writing the package's files into the folder
    bool focusOnButtons_ = false;  // the keyboard's focus was on 开始升级程序 or 取消升级程序

    QGroupBox* Frame6 = nullptr;
    DownloadControl* DL = nullptr;
    DownloadControl* fetchDL_ = nullptr;  // the quiet fetches of the checksum and the signature
    QLabel* lblProg = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstOut = nullptr;
};

}  // namespace xylp::upgrader
