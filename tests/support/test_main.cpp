// Test main of every test program: an offscreen Qt application around GoogleTest.
#include "app/window_catalog.h"
#include "platform/ui/program_conventions.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // As in the program: Qt's own texts in Chinese, every window the program has.
    xylp::installProgramConventions(app);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
