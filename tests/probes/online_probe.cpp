// Prints "online" or "offline" as isOnline() answers. The online test runs it inside network
// namespaces it builds, so the answer can be checked against a network whose state is known.
#include "platform/ui/online.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::puts(xylp::isOnline() ? "online" : "offline");
    return 0;
}
