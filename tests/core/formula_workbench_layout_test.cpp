// The formula workbench as the user sees it: keys whose captions can be read, a result grid with
// room for its rows on a common screen, and a result chart drawn at the size it is shown.
#include "core/ui/formula_workbench_window.h"

#include "core/workbench_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

class WorkbenchLayoutTest : public ::testing::Test {
protected:
    WorkbenchLayoutTest()
    {
        test::loadDraws(folder.state, test::madeDraws(150, [](int i) { return test::redsWith(i % 5 == 0, 7); }));
        window = std::make_unique<Form22>(folder.state);
    }

    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }
    template <class T>
    T* child(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* name) const
    {
        QAbstractButton* b = child<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QCoreApplication::processEvents();
    }

    test::WorkbenchFolder folder;
    MsgBox::Script messages;
    std::unique_ptr<Form22> window;
};

TEST_F(WorkbenchLayoutTest, EveryKeyShowsItsWholeCaption)
{
    window->placeOnScreen(QRect(0, 0, 1280, 900));
    show();
    QWidget* pad = child<QWidget>("keypad");
    ASSERT_TRUE(pad);
    const auto keys = pad->findChildren<QPushButton*>();
    ASSERT_EQ(keys.size(), 68);
    for (QPushButton* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_GE(key->width(), key->fontMetrics().horizontalAdvance(key->text()) + 8);
    }
}

TEST_F(WorkbenchLayoutTest, OpensWithinTheScreenWithRoomForTheResultRows)
{
    window->placeOnScreen(QRect(0, 0, 1280, 900));
    show();
    EXPECT_LE(window->frameGeometry().width(), 1280);
    EXPECT_LE(window->frameGeometry().height(), 900);
    FlexGrid* grid = child<FlexGrid>("MSFlexGrid1");
    click("Command4");  // the back-test of "B1" over the newest 101 draws
    ASSERT_GT(grid->Rows(), 100);
    EXPECT_GE(grid->viewport()->height(), 12 * grid->rowHeight(1));
}

// Rows of the picture that hold a pixel of the given colour.
std::vector<int> rowsWith(const QImage& image, QRgb colour)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(WorkbenchLayoutTest, ChartOfARunMadeWhileTheGridShowsIsDrawnAtTheChartsSize)
{
    show();
    click("Command4");
    click("Option2_1");  // "图形"
    PictureBox* chart = child<PictureBox>("Picture1");
    ASSERT_TRUE(chart->isVisible());
    // The scale runs from 4 at the top to -1 at the bottom; the red line joins counts 0 and 1.
    const QImage image = chart->image();
    const std::vector<int> red = rowsWith(image, qRgb(255, 0, 0));
    ASSERT_FALSE(red.empty());
    const int h = image.height();
    EXPECT_GE(red.front(), 3 * h / 5 - 3);
    EXPECT_LE(red.back(), 4 * h / 5 + 3);

    // The chart follows the window when it grows.
    window->resize(window->width(), window->height() + 120);
    QCoreApplication::processEvents();
    const QImage taller = chart->image();
    ASSERT_GT(taller.height(), h);
    const std::vector<int> moved = rowsWith(taller, qRgb(255, 0, 0));
    ASSERT_FALSE(moved.empty());
    EXPECT_GE(moved.back(), 4 * taller.height() / 5 - 3);
}

}  // namespace
}  // namespace xylp
