// Sends close requests, one after another, to the channel of a title and program folder under an
// instance scope, as another program does: close_probe <scope> <title> <program folder> <count>
// <bound in ms>. Prints how many were reported delivered ("delivered N").
#include "platform/close_channel.h"
#include "platform/instance_key.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6) return 2;
    const xylp::InstanceScope scope(arguments[1]);
    const int count = arguments[4].toInt();
    const int boundMs = arguments[5].toInt();
    int delivered = 0;
    for (int i = 0; i < count; ++i)
        if (xylp::CloseChannel::requestClose(arguments[2], arguments[3], boundMs)) ++delivered;
    std::printf("delivered %d\n", delivered);
    return 0;
}
