// The upgrade program while an upgrade holds its program folder. The folder's workstation refuses
// to start then, and a refused start ends at once, before it could keep any program file from the
// installer (a running program holds its own program and libraries while it shows anything, and
// the installer cannot replace a file that is held): this program, which runs from its run copy
// outside the folder (run_copy.h), tells the user instead (正在升级，请稍候). Once the installer it handed
// the package to has ended, it checks every program file the package installed against the
// package, and puts right or names what is not the package's.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QMessageBox;

namespace xylp {
class CloseChannel;
}

namespace xylp::upgrader {

struct HandOff;

// What a refused start of the workstation is told while an upgrade of the folder runs.
inline const QString kUpgradeUnderWay = QStringLiteral("正在升级，请稍候");

// The upgrade program's channel for the folder's refused starts: the workstation refused while this
// program holds the folder knocks on it and ends, and this program shows the box for it, one at a
// time, until the upgrade is over (dismiss). The channel is the upgrade program's own close channel
// (its title and program folder); what it is asked for here is only to say so.
class RefusedStartNotice : public QObject {
    Q_OBJECT
public:
    explicit RefusedStartNotice(const QString& programFolder);
    ~RefusedStartNotice() override;
    // Starts listening; call only while holding the folder's upgrade lock. False when the channel
    // cannot be made (a refused start then says so itself); obstacle() then says why.
    bool listen();
    QString obstacle() const;
    // The box shown for refused starts; nothing while none shows.
    QMessageBox* box() const;
    // The upgrade is over: the box goes.
    void dismiss();

private:
    void show();

    CloseChannel* channel_ = nullptr;
    std::unique_ptr<QMessageBox> box_;
};

// Waits, the program's events going on (the refused starts told), until the installer of handOff
// has ended, keeping the folder's locks meanwhile; so too once the application has been told to
// exit. Then, where the installer installed the package
// (on Windows), every program file of the package in the folder is compared with the package and
// each one that is not the package's is put right. Returns a text naming what is not right and why;
// empty when all is.
QString awaitInstaller(HandOff& handOff, int pollMs = 100);

}  // namespace xylp::upgrader
