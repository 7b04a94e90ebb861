// Makes the program's application twice in one process, each with the program's conventions, as
// the upgrade program does where its run copy cannot be made (the first application shows 请稍候,
// the second the box that says why). Each must have them whole: Qt's own texts in Chinese, a text
// box showing the beginning of its text, a named control heard by its label. Prints what is
// missing in which round and ends with 1; 0 when both had everything.
#include "platform/ui/program_conventions.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    xylp::matchPatternsWithoutJit();
    int faults = 0;
    for (int round = 1; round <= 2; ++round) {
        QApplication app(argc, argv);
        xylp::installProgramConventions(app);
        const auto missing = [&](const char* what) {
            std::printf("application %d: %s\n", round, what);
            ++faults;
        };
        if (QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("取消")) missing("Qt's texts are not in Chinese");
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("起始期数"));
        auto* box = new QLineEdit;
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        box->setText(QString(300, u'9'));
        window.show();
        QApplication::processEvents();
        if (box->cursorPosition() != 0) missing("the text box does not show the beginning of its text");
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(box);
        if (!heard || heard->text(QAccessible::Name) != QStringLiteral("起始期数")) missing("the text box is not heard by its label");
    }
    std::fflush(stdout);
    return faults ? 1 : 0;
}
