// The upgrade program's window: fetches the package's checksum and signature, downloads the
// package into the program folder, checks that it is whole and signed by the publisher, asks the
// running main program to close, opens the package with the desktop's handler and closes.
#pragma once

#include "upgrader/upgrade_course.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace xylp {
class DownloadControl;
}

namespace xylp::upgrader {

class Form1 : public QWidget {
    Q_OBJECT

public:
    // keySetting: the publisher's public key from the settings (empty: the program folder's key file).
    Form1(QString programFolder, QString vendorAddress, QString keySetting = {}, QWidget* parent = nullptr);

    // The longest wait for the main program to end after the close request (10 s in the program).
    void setCloseWaitMs(int ms) { closeWaitMs_ = ms; }
    Stage stage() const { return stage_; }
    QStringList logLines() const;
    QString packagePath() const;

    void cmdBegin_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void log(const QString& text);
    void setStage(Stage s);
    void startFetch(const QString& url);
    void fetchComplete(qint64 bytes);
    void checksumComplete(const std::optional<QByteArray>& text);
    void signatureComplete(const std::optional<QByteArray>& text);
    bool endIfFetchCancelled();
    bool signedByPublisher(const QString& path) const;
    void packageComplete(qint64 bytes);
    void waitForMainProgram();
    void openPackage();

    QString programFolder_;
    QString vendorAddress_;
    QString keySetting_;
    Stage stage_ = Stage::Idle;
    QByteArray digest_;
    std::optional<QByteArray> signature_;
    QString fetchError_;
    bool fetchCancelled_ = false;
    qint64 announcedSize_ = 0;
    int closeWaitMs_ = 10000;
    QElapsedTimer waiting_;
    bool centred_ = false;

    QGroupBox* Frame6 = nullptr;
    DownloadControl* DL = nullptr;
    DownloadControl* fetchDL_ = nullptr;  // the quiet fetches of the checksum and the signature
    QLabel* lblProg = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstOut = nullptr;
};

}  // namespace xylp::upgrader
