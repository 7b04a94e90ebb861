// The upgrade program's window: fetches the package's checksum, downloads the package into the
// program folder, checks it, asks the running main program to close, opens the package with the
// desktop's handler and closes.
#pragma once

#include "upgrader/upgrade_course.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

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
    Form1(QString programFolder, QString vendorAddress, QWidget* parent = nullptr);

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
    void checksumComplete(qint64 bytes);
    void packageComplete(qint64 bytes);
    void waitForMainProgram();
    void openPackage();

    QString programFolder_;
    QString vendorAddress_;
    Stage stage_ = Stage::Idle;
    QByteArray digest_;
    QString checksumError_;
    bool checksumCancelled_ = false;
    qint64 announcedSize_ = 0;
    int closeWaitMs_ = 10000;
    QElapsedTimer waiting_;
    bool centred_ = false;

    QGroupBox* Frame6 = nullptr;
    DownloadControl* DL = nullptr;
    DownloadControl* checksumDL_ = nullptr;  // the quiet fetch of the checksum
    QLabel* lblProg = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstOut = nullptr;
};

}  // namespace xylp::upgrader
