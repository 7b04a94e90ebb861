// What the K-line windows show on screen after the number or the lower panel changes: the
// charts as the window's backing store holds them (the offscreen screen's grab) and the labels
// visible on them, against a window of the same history opened directly on that number and panel,
// drawn only once it is shown. Nothing of an earlier drawing may remain: no caption or value over
// another, no label of another panel.
#include "number_history.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/input_box.h"
#include "platform/ui/picture_box.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace xylp {
namespace {

// Lets the window paint what its last command changed.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The picture as it stands on screen, its labels included.
QImage onScreen(const QWidget* picture)
{
    QWidget* top = picture->window();
    const QPoint at = picture->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), picture->width(), picture->height()).toImage();
}

// The labels showing a text on a picture: name -> (text, place).
std::map<QString, std::tuple<QString, QRect>> visibleLabels(const QWidget* picture)
{
    std::map<QString, std::tuple<QString, QRect>> shown;
    for (const QLabel* l : picture->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (l->isVisibleTo(picture) && !l->text().isEmpty()) shown[l->objectName()] = {l->text(), l->geometry()};
    }
    return shown;
}

std::string describe(const std::map<QString, std::tuple<QString, QRect>>& labels)
{
    std::string s;
    for (const auto& [name, shown] : labels) {
        const QRect r = std::get<1>(shown);
        s += QStringLiteral("%1 \"%2\" %3,%4 %5x%6\n")
                 .arg(name, std::get<0>(shown))
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .toStdString();
    }
    return s;
}

// Where two pictures differ: the bounding rectangle of the differing pixels (all of the first
// picture when the sizes differ), and how many there are.
std::pair<QRect, int> difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull()) return {a.rect(), std::max(a.width() * a.height(), 1)};
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    QRect where;
    int n = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            if ((x.pixel(col, row) & 0xffffff) == (y.pixel(col, row) & 0xffffff)) continue;
            ++n;
            where |= QRect(col, row, 1, 1);
        }
    }
    return {where, n};
}

// Both windows' three charts show the same: the labels and every pixel.
void expectSameCharts(const KlineWindowBase& driven, const KlineWindowBase& direct, const std::string& step)
{
    SCOPED_TRACE(step);
    // The charts as drawn: the chart that has the keyboard shows a focus frame over its drawing.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    settle();
    const std::pair<const PictureBox*, const PictureBox*> charts[] = {
        {driven.Picture1, direct.Picture1}, {driven.Picture3, direct.Picture3}, {driven.Picture2, direct.Picture2}};
    for (const auto& [a, b] : charts) {
        SCOPED_TRACE(a->objectName().toStdString());
        const auto labelsA = visibleLabels(a), labelsB = visibleLabels(b);
        EXPECT_TRUE(labelsA == labelsB) << "driven:\n" << describe(labelsA) << "opened directly:\n" << describe(labelsB);
        const QImage shownA = onScreen(a), shownB = onScreen(b);
        ASSERT_FALSE(shownA.isNull());
        const auto [where, differ] = difference(shownA, shownB);
        EXPECT_EQ(differ, 0) << "within " << where.x() << "," << where.y() << " " << where.width() << "x" << where.height();
        if (differ != 0 && !qEnvironmentVariableIsEmpty("XYLP_SHOTS")) {
            const QString base = qEnvironmentVariable("XYLP_SHOTS") + u'/' + QString::fromStdString(step) + u'_' + a->objectName();
            shownA.save(base + QStringLiteral("_driven.png"));
            shownB.save(base + QStringLiteral("_direct.png"));
        }
    }
}

struct KlineRedraw : ::testing::Test {
    // A second state on the same history for the window opened directly.
    void load(const QStringList& lines)
    {
        state.settings = SettingsStore(folder.file(QStringLiteral("config")));
        test::loadDraws(state, folder, lines);
        directState.settings = state.settings;
        test::loadDraws(directState, folder, lines);
    }
    test::TempProgramFolder folder;
    SharedState state, directState;
};

TEST_F(KlineRedraw, RedPanelsShowOnlyTheCurrentNumberAndPanel)
{
    load(test::sampleDrawLines(300));
    Form25 window(state);
    window.show();
    QTest::qWait(20);
    // Each step: what the user does, then how a window opened on that number and panel gets there
    // before it is first shown.
    struct Step {
        const char* name;
        std::function<void(Form25&)> user;
        std::function<void(Form25&)> direct;
    };
    auto toNumber = [](int n) {
        return [n](Form25& w) {
            while (w.current_number() != n) w.up();
        };
    };
    auto then = [](std::function<void(Form25&)> a, std::function<void(Form25&)> b) {
        return [a, b](Form25& w) {
            a(w);
            b(w);
        };
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](Form25& w) { QTest::keyClick(w.Picture1, k, m); };
    };
    auto search = [](int n) {
        return [n](Form25& w) {
            InputBox::Script input;
            input.answer(QString::number(n));
            QTest::keyClick(w.Picture1, Qt::Key_1, Qt::KeypadModifier);
        };
    };
    const std::function<void(Form25&)> kdj = [](Form25& w) { w.menuTrend(); };
    const std::function<void(Form25&)> bias = [](Form25& w) { w.menuBias(); };
    const std::function<void(Form25&)> signalPanel = [](Form25& w) { w.menuSignals(); };
    const Step steps[] = {
        {"PageDown to 2, omission", key(Qt::Key_PageDown), toNumber(2)},
        {"Z: trend", key(Qt::Key_Z), then(toNumber(2), kdj)},
        {"Z: BIAS", key(Qt::Key_Z), then(toNumber(2), bias)},
        {"Z: omission", key(Qt::Key_Z), toNumber(2)},
        {"PageDown to 3, omission", key(Qt::Key_PageDown), toNumber(3)},
        {"Z: trend on 3", key(Qt::Key_Z), then(toNumber(3), kdj)},
        {"PageDown to 4, trend", key(Qt::Key_PageDown), then(toNumber(4), kdj)},
        {"Z: BIAS on 4", key(Qt::Key_Z), then(toNumber(4), bias)},
        {"search 17 (trend)", search(17), then(toNumber(17), kdj)},
        {"Z: BIAS on 17", key(Qt::Key_Z), then(toNumber(17), bias)},
        {"PageUp to 16, BIAS", key(Qt::Key_PageUp), then(toNumber(16), bias)},
        {"signals on 16", signalPanel, then(toNumber(16), signalPanel)},
        {"PageDown to 17, signals", key(Qt::Key_PageDown), then(toNumber(17), signalPanel)},
        {"search 5 (trend)", search(5), then(toNumber(5), kdj)},
        {"signals on 5", signalPanel, then(toNumber(5), signalPanel)},
        {"trend on 5", kdj, then(toNumber(5), kdj)},
        {"Z: BIAS on 5", key(Qt::Key_Z), then(toNumber(5), bias)},
        {"Z: omission on 5", key(Qt::Key_Z), toNumber(5)},
        // The omission panel chosen after a search shows the searched number's omissions.
        {"search 9 (trend)", search(9), then(toNumber(9), kdj)},
        {"遗漏 on 9", [](Form25& w) { w.menuOmission(); }, then(toNumber(9), [](Form25& w) {
             w.menuTrend();
             w.menuOmission();
         })},
    };
    for (const Step& step : steps) {
        step.user(window);
        settle();
        Form25 direct(directState);
        step.direct(direct);
        ASSERT_EQ(direct.current_number(), window.current_number()) << step.name;
        ASSERT_EQ(direct.panel_mode(), window.panel_mode()) << step.name;
        direct.move(window.pos());
        direct.show();
        QTest::qWait(20);
        settle();
        ASSERT_EQ(direct.panel_mode(), window.panel_mode()) << step.name;
        expectSameCharts(window, direct, step.name);
    }
}

TEST_F(KlineRedraw, BluePanelsShowOnlyTheCurrentNumber)
{
    // Blue numbers coming out in turn over 400 draws, so that every number has omissions of its
    // own in the charted span.
    load(test::numberDrawLines(test::rotatingBlueDraws()));
    BlueKlineWindow window(state);
    window.show();
    QTest::qWait(20);
    const std::pair<const char*, Qt::Key> steps[] = {
        {"PageDown to 2", Qt::Key_PageDown}, {"PageDown to 3", Qt::Key_PageDown}, {"PageDown to 4", Qt::Key_PageDown},
        {"PageUp to 3", Qt::Key_PageUp},     {"PageUp to 2", Qt::Key_PageUp},     {"PageUp to 1", Qt::Key_PageUp},
        {"PageUp to 16", Qt::Key_PageUp},
    };
    for (const auto& [name, k] : steps) {
        QTest::keyClick(window.Picture1, k);
        settle();
        BlueKlineWindow direct(directState);
        while (direct.current_number() != window.current_number()) direct.down();
        direct.move(window.pos());
        direct.show();
        QTest::qWait(20);
        settle();
        expectSameCharts(window, direct, name);
    }
}

// The number entry redraws the omission panel with the entered number's figures, as stepping to
// that number does.
TEST_F(KlineRedraw, BlueSearchShowsTheSearchedNumbersOmissions)
{
    load(test::numberDrawLines(test::rotatingBlueDraws()));
    BlueKlineWindow window(state);
    window.show();
    QTest::qWait(20);
    QTest::keyClick(window.Picture1, Qt::Key_PageUp);
    ASSERT_EQ(window.current_number(), 16);
    {
        InputBox::Script input;
        input.answer(QStringLiteral("7"));
        QTest::keyClick(window.Picture1, Qt::Key_7, Qt::KeypadModifier);
    }
    settle();
    ASSERT_EQ(window.current_number(), 7);
    BlueKlineWindow direct(directState);
    while (direct.current_number() != 7) direct.down();
    direct.move(window.pos());
    direct.show();
    QTest::qWait(20);
    settle();
    EXPECT_EQ(window.Label5->text(), direct.Label5->text());
    EXPECT_EQ(window.Label2->text(), direct.Label2->text());
    EXPECT_EQ(window.Label6->text(), direct.Label6->text());
    expectSameCharts(window, direct, "search 7 after 16");
}

// The read-out shown belongs to the draw under the cursor line: the line and both labels shown
// together, the draw number that of the draw whose point the line stands on, the numbers beside
// the line; or nothing of it shown at all.
void expectReadoutOfTheLine(const KlineWindowBase& w, const KlinePoints& points, const SharedState& state,
                            const std::string& step)
{
    SCOPED_TRACE(step);
    const bool line = w.Line2[1]->isVisibleTo(w.Picture1);
    EXPECT_EQ(w.Label27->isVisibleTo(w.Picture1), line);
    EXPECT_EQ(w.Label26->isVisibleTo(w.Picture1), line);
    for (int i = 2; i <= 3; ++i) EXPECT_EQ(w.Line2[size_t(i)]->isVisible(), line);
    if (!line) return;
    int under = 0;
    for (int d = points.first; d <= points.last; ++d) {
        if (w.Picture1->toPixel(points.x_of_draw(d), 0).x() == w.Line2[1]->x()) under = d;
    }
    ASSERT_NE(under, 0) << "a read-out at " << w.Line2[1]->x() << " with no draw under the line";
    EXPECT_EQ(w.Label27->text(), state.drawNumberText(under));
    EXPECT_EQ(w.cursor_draw(), under);
    EXPECT_LT(w.Label27->geometry().right(), w.Label26->geometry().left());
}

// Esc, three Left presses, then the next number: the charts show what a window opened on that
// number (`toNumber`) shows with its cursor moved to the same draw. Then a walk of the span, zoom,
// panel (`redrawKey`) and number commands, after each of which the read-out shown (if any) is that
// of the draw under the line.
template <class W>
void expectReadoutDrawnAfresh(W& window, W& direct, const SharedState& state, const std::function<void(W&)>& toNumber,
                              Qt::Key redrawKey)
{
    window.show();
    QTest::qWait(20);
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_PageDown})
        QTest::keyClick(window.Picture1, k);
    settle();
    toNumber(direct);
    ASSERT_EQ(direct.current_number(), window.current_number());
    direct.move(window.pos());
    direct.show();
    QTest::qWait(20);
    for (int i = 0; i < 3; ++i) QTest::keyClick(direct.Picture1, Qt::Key_Left);
    settle();
    ASSERT_EQ(direct.cursor_draw(), state.last_draw_index - 2);
    expectSameCharts(window, direct, "Esc, Left x3, PageDown");
    expectReadoutOfTheLine(window, window.points(), state, "Esc, Left x3, PageDown");
    const std::pair<const char*, Qt::Key> walk[] = {
        {"A", Qt::Key_A},       {"D", Qt::Key_D},                  {"Left", Qt::Key_Left},     {"Up (zoom in)", Qt::Key_Up},
        {"Left", Qt::Key_Left}, {"Down (zoom out)", Qt::Key_Down}, {"redraw", redrawKey},      {"Right", Qt::Key_Right},
        {"PageUp", Qt::Key_PageUp}, {"Esc", Qt::Key_Escape},
    };
    for (const auto& [name, k] : walk) {
        QTest::keyClick(window.Picture1, k);
        expectReadoutOfTheLine(window, window.points(), state, name);
    }
}

TEST_F(KlineRedraw, RedReadOutIsDrawnAfreshForTheDrawUnderTheLine)
{
    load(test::sampleDrawLines(300));
    Form25 window(state), direct(directState);
    expectReadoutDrawnAfresh<Form25>(window, direct, state, [](Form25& w) { w.up(); }, Qt::Key_Z);
}

TEST_F(KlineRedraw, BlueReadOutIsDrawnAfreshForTheDrawUnderTheLine)
{
    load(test::numberDrawLines(test::rotatingBlueDraws()));
    BlueKlineWindow window(state), direct(directState);
    expectReadoutDrawnAfresh<BlueKlineWindow>(window, direct, state, [](BlueKlineWindow& w) { w.down(); }, Qt::Key_K);
    // Another view of the main chart has no point of the hit chart under the line.
    QTest::keyClick(window.Picture1, Qt::Key_Left);
    window.Option1[2]->click();
    expectReadoutOfTheLine(window, window.points(), state, "总走势图");
}

}  // namespace
}  // namespace xylp
