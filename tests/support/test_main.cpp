// Test main of every test program: an offscreen Qt application around GoogleTest.
#include "app/window_catalog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
