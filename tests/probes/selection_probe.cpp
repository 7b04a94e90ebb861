// Prints the text of the X selection (what a text box's Ctrl+A selected) on the display DISPLAY
// names: the desktop check of held keys reads a box's text from it.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    std::fputs(QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8().constData(), stdout);
    return 0;
}
