// Takes the lock of the program folder its first argument names, its lock file in the folder the
// third names, then tries the lock of the folder its second argument names: prints "one lock" when
// that is refused (the two name one folder), "two locks" when it is had. Tests run it where the
// folder can be named in ways the test program cannot make (a bind mount in a namespace of its own).
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) return 2;
    const QString title = QStringLiteral("星渊罗盘双色球版");
    xylp::SingleInstance first(title, arguments[1], arguments[3]);
    if (!first.tryAcquire()) {
        std::printf("no lock: %s\n", first.obstacle().toUtf8().constData());
        return 1;
    }
    xylp::SingleInstance second(title, arguments[2], arguments[3]);
    std::puts(second.tryAcquire() ? "two locks" : "one lock");
    return 0;
}
