// Writes the arguments it was started with, after the first, to the file the first one names: one
// per line, UTF-8. The shell tests start it to see what a started program receives.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    QFile out(arguments[1] + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(arguments.mid(2).join(u'\n').toUtf8());
    out.close();
    // The whole file appears under its name in one step.
    return out.rename(arguments[1]) ? 0 : 1;
}
