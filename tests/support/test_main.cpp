// Test main of every test program: an offscreen Qt application around GoogleTest.
#include "app/window_catalog.h"
#include "platform/ui/program_conventions.h"
#include "support/accessibility_events.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    xylp::matchPatternsWithoutJit();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
#ifdef _WIN32
    // Qt's offscreen platform on Windows reads its faces from one folder: make it the system's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", QDir(qEnvironmentVariable("WINDIR")).filePath(QStringLiteral("Fonts")).toLocal8Bit());
#endif
    QApplication app(argc, argv);
#ifdef _WIN32
    // Without a system font the offscreen platform would take the first face it finds. The window
    // tests measure texts, so they get known faces: Liberation Sans 9 pt (the metrics of Arial)
    // for the system's faces, and for 宋体, where it is missing (Wine has none), the monospaced
    // Noto CJK face the program names after it. (scripts/test-windows puts these faces in the
    // Wine prefix's Fonts folder.)
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        for (const char* face : {"Microsoft YaHei", "微软雅黑", "MS Shell Dlg 2"})
            QFont::insertSubstitution(QString::fromUtf8(face), QStringLiteral("Liberation Sans"));
        for (const char* face : {"宋体", "SimSun"})
            QFont::insertSubstitution(QString::fromUtf8(face), QStringLiteral("Noto Sans Mono CJK SC"));
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    }
#endif
    // Every test runs as a screen reader would meet the program: Qt's accessibility is active and
    // its events reach the test listener (support/accessibility_events.h).
    xylp::test::listenAsAScreenReader();
    // As in the program: Qt's own texts in Chinese, every window the program has.
    xylp::installProgramConventions(app);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
