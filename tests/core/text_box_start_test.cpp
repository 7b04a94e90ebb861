// Single-line text boxes that the program fills show the beginning of their text, as the ranking
// box of the number-ranking window must (its first numbers are the strongest).
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class TextBoxStart : public MainWindowTest {};

TEST_F(TextBoxStart, RankingBoxShowsItsFirstNumbers)
{
    load();
    form->show();
    QTest::mouseClick(form->Command13, Qt::LeftButton);
    QTest::qWait(50);
    QWidget* form47 = form->windows().find(QStringLiteral("Form47"));
    ASSERT_TRUE(form47 && form47->isVisible());
    auto* box = form47->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    // The ranking is longer than the box: only one end of it can show.
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    for (int refresh = 0; refresh < 2; ++refresh) {
        // The window's activation and focus arrive through the event loop.
        for (int i = 0; i < 100 && box->cursorPosition() != 0; ++i) QTest::qWait(20);
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->width() / 4);
        QTest::mouseClick(form47->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QTest::qWait(20);
    }
}

// Every box a window fills as it opens shows the beginning of its text where the text is longer
// than the box (a shorter one shows whole wherever the caret stands).
TEST_F(TextBoxStart, EveryFilledBoxOfEveryWindowShowsItsBeginning)
{
    load();
    form->show();
    int filled = 0;
    for (const QString& name : form->windows().availableNames()) {
        QWidget* w = form->windows().show(name);
        ASSERT_TRUE(w) << name.toStdString();
        QTest::qWait(20);
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || box->text().isEmpty()) continue;
            ++filled;
            if (box->fontMetrics().horizontalAdvance(box->text()) + 8 <= box->width()) continue;
            for (int i = 0; i < 50 && box->cursorPosition() != 0; ++i) QTest::qWait(20);  // focus comes later
            EXPECT_EQ(box->cursorPosition(), 0) << name.toStdString() << " " << box->objectName().toStdString() << " \""
                                                << box->text().toStdString() << "\"";
        }
        w->close();
        QTest::qWait(10);
    }
    EXPECT_GT(filled, 10);
}

}  // namespace
}  // namespace xylp::test
