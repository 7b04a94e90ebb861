// Stands in for the installer an upgrade hands its package to: runs until the file its first
// argument names exists (the user has finished or cancelled it), then ends.
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    while (!QFileInfo::exists(arguments[1])) QThread::msleep(50);
    return 0;
}
