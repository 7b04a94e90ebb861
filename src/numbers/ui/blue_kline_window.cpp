// 蓝球走势: controls, load, the hit chart, the averages, the panels and the report.
#include "numbers/ui/blue_kline_window.h"

#include "core/number_format.h"
#include "core/vendor.h"
#include "numbers/ui/kline_controls.h"
#include "numbers/ui/kline_panels.h"
#include "platform/ui/control_names.h"
#include "platform/ui/digital.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace xylp {

namespace {
constexpr int kBlueKlineWidth = 11880, kBlueKlineHeight = 8085;  // the client area, in twips
// The hit chart sets this colour itself on each draw instead of relying on what Picture1 last had.
constexpr Colour kHitChartBackground = rgb(0, 0, 0);

QToolButton* blueArrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow, const QRect& place)
{
    auto* b = make<QToolButton>(parent, name, place);
    b->setArrowType(arrow);
    b->setStyleSheet(QStringLiteral("background-color: rgb(128,128,255);"));
    return b;
}
}  // namespace

// The order matters: load() hides and fills controls without checking them for null, so
// buildControls() has to have made them first. The command hookup sits between the two, so the
// first view opens on a window that is already connected.
BlueKlineWindow::BlueKlineWindow(SharedState& state, QWidget* parent) : KlineWindowBase(parent), state_(state)
{
    setObjectName(QStringLiteral("蓝球走势"));
    buildControls();
    connectCommands();
    load();
}

BlueKlineWindow::~BlueKlineWindow() = default;

void BlueKlineWindow::buildControls()
{
    resize(twipsToPixels(kBlueKlineWidth), twipsToPixels(kBlueKlineHeight));
    paint(this, 0, paletteColour(7));
    // The first rectangle encloses the other three, which are stacked with a 15-twip overlap so
    // that neighbours share an edge: 0 + 4335 reaches past 4320, and 4320 + 1575 = 5895 reaches
    // past 5880. Moving one chart means adjusting the next.
    buildCharts(this, {twipsRect(0, 0, 8895, 7815), twipsRect(0, 0, 8775, 4335), twipsRect(0, 4320, 8775, 1575),
                       twipsRect(0, 5880, 8775, 1815)});
    paint(Picture6, 0, paletteColour(6));
    // Has to exist before load(), which hides Line2[1] to Line2[4] unconditionally.
    Line2[4] = cursorLine(Picture3, QStringLiteral("Line2_4"));

    Label28 = make<QLabel>(this, QStringLiteral("Label28"), twipsRect(9480, 0, 975, 255));
    Label28->setText(QStringLiteral("蓝球:"));
    Label28->setFont(songti(10.5, true));
    Digital1 = make<Digital>(this, QStringLiteral("Digital1"), twipsRect(10320, 0, 975, 360));
    nameChartByNumber(Digital1, Label28, state_);
    RichTextBox2 = textBox(this, QStringLiteral("RichTextBox2"), twipsRect(9000, 360, 2775, 2895));
    RichTextBox2->setReadOnly(true);
    paint(RichTextBox2, rgb(0, 255, 0), rgb(0, 0, 0));
    RichTextBox2->setAccessibleName(QStringLiteral("分析报告"));  // 蓝球: above it is the number display's

    Frame7_1 = make<QFrame>(this, QStringLiteral("Frame7_1"), twipsRect(9000, 3240, 2775, 1335));
    Frame7_1->setFrameShape(QFrame::Box);
    const char* views[] = {"各位走势图", "总遗漏走势", "总走势图"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 360 twips apart (240, 600, 960). All five view buttons, including the two made
        // after this loop, share Frame7_1 as parent, and Qt makes radio buttons of one parent
        // mutually exclusive, so no button group is needed.
        Option1[size_t(i)] = make<QRadioButton>(Frame7_1, QStringLiteral("Option1_%1").arg(i), twipsRect(120, 240 + i * 360, 1300, 330));
        Option1[size_t(i)]->setText(QString::fromUtf8(views[i]));
    }
    lastDigitOption = make<QRadioButton>(Frame7_1, QStringLiteral("尾数"), twipsRect(1440, 240, 1200, 330));
    lastDigitOption->setText(QStringLiteral("尾数"));
    differenceOption = make<QRadioButton>(Frame7_1, QStringLiteral("对位差"), twipsRect(1440, 600, 1200, 330));
    differenceOption->setText(QStringLiteral("对位差"));
    // Checked before connectCommands() runs, so this initial choice reaches no handler connected
    // there; load() opens the first view itself.
    Option1[0]->setChecked(true);

    Frame7_0 = make<QFrame>(this, QStringLiteral("Frame7_0"), twipsRect(9000, 4560, 2775, 2175));
    Frame7_0->setFrameShape(QFrame::Box);
    // The index is the number itself, so slot 0 of Check1 stays null. Numbers fill four rows of
    // four: 7 gives row 6 / 4 = 1 and column 6 % 4 = 2, hence x = 120 + 1320 = 1440 and y = 180 +
    // 480 = 660.
    for (int i = 1; i <= 16; ++i) {
        const int row = (i - 1) / 4, col = (i - 1) % 4;
        Check1[size_t(i)] = make<QCheckBox>(Frame7_0, QStringLiteral("Check1_%1").arg(i), twipsRect(120 + col * 660, 180 + row * 480, 640, 330));
        Check1[size_t(i)]->setText(QString::number(i));
    }
    // Starts one past begin() to leave out the null slot 0.
    const QList<QAbstractButton*> pad(Check1.begin() + 1, Check1.end());
    makeNumberPad(pad);
    namePad(pad, QStringLiteral("蓝球"));

    leftButton = blueArrowButton(this, QStringLiteral("left"), Qt::LeftArrow, twipsRect(9120, 6960, 615, 735));
    leftButton->setToolTip(QStringLiteral("可按字母A"));
    rightButton = blueArrowButton(this, QStringLiteral("right"), Qt::RightArrow, twipsRect(10920, 6960, 615, 735));
    upButton = blueArrowButton(this, QStringLiteral("up"), Qt::UpArrow, twipsRect(9840, 6960, 975, 375));
    downButton = blueArrowButton(this, QStringLiteral("down"), Qt::DownArrow, twipsRect(9840, 7320, 975, 375));
    downButton->setToolTip(QStringLiteral("可按PageDown"));
    nameArrowButtons({leftButton, rightButton, upButton, downButton});
}

// Built from the shared state at the moment of the call, so the title has to be set again if the
// draw data or the settings change.
QString BlueKlineWindow::caption() const
{
    const QString version = QStringLiteral("%1.%2.%3").arg(state_.version_major).arg(state_.version_minor).arg(state_.version_revision);
    return QStringLiteral("蓝球K线--第") + state_.drawNumberText(state_.last_draw_index) + QStringLiteral("期(总第")
           + QString::number(state_.draw_count) + QStringLiteral("期)") + QString(10, u' ') + kProductTitle + version
           + QStringLiteral(" (") + readVendorSettings(state_.settings).address + u')';
}

// Prepares the state a view depends on and then opens the hit view. With fewer than 40 draws it
// returns before touching any of it: the controls exist, but loaded_ stays false and there is no
// hit data, title or span.
void BlueKlineWindow::load()
{
    if (state_.draw_count < 40) {
        MsgBox::show(this, QStringLiteral("数据少于40期不能分析！"), MsgBox::Buttons::Ok, MsgBox::Icon::Critical);
        return;
    }
    const int L = state_.last_draw_index;
    state_.position_column = 7;
    chart_mode_ = 1;
    for (int i = 1; i <= 4; ++i) Line2[size_t(i)]->hide();
    Label27->hide();
    Label26->hide();
    Picture2->hide();
    RichTextBox2->hide();
    setWindowTitle(caption());
    panel_mode_ = 2;
    Picture1->hide();
    const KlineSpan start = loadSpan(L);
    // The span lives in the shared state, not in this class: span(), series() and the drawing
    // loops all read it back from there, so both values must be stored before anything is drawn.
    state_.chart_window = start.chart_window;
    state_.chart_x_step = start.chart_x_step;
    cursor_draw_ = L;
    // Has to be filled before the first series() call, which computes everything from it.
    blue_ = DrawHits::blue(state_, L);
    state_.kline_accumulator = 0;
    current_number_ = state_.special_first_number;
    loaded_ = true;
    showHitView();
}

// A one-entry cache keyed on the number and the span. blue_ is not part of the key, so code that
// replaces it later must also clear seriesValid_. The returned reference points at the member, and
// a call after a key change overwrites what it refers to; callers that need a lasting copy take
// one, as RSI() and Zqs_ps() do.
const BlueNumberSeries& BlueKlineWindow::series()
{
    if (!seriesValid_ || series_.number != current_number_ || series_.chartWindow != state_.chart_window) {
        series_ = blueNumberSeries(state_, blue_, current_number_, state_.chart_window);
        seriesValid_ = true;
    }
    return series_;
}

// Draws the hit line from scratch: clear, choose the background, set the scale, then place labels
// and lines, which all use scale coordinates. It also renews points_ and cursor_x_ so that they
// match what is on the chart.
void BlueKlineWindow::xzqx()
{
    const int L = state_.last_draw_index;
    const int n = current_number_;
    const KSeries& hits = series().hits;
    Picture1->setAutoRedraw(true);
    Picture1->show();
    Picture1->Cls();
    valueLabels_.hide(QStringLiteral("Label30"));
    restartReadout();
    // The hit chart draws on its own background every time, whatever a view left behind: black,
    // or white when every charted draw is a hit.
    const RankExtremes e = max_min_pos(hits, L, state_.chart_window, state_.special_last_number);
    Picture1->setBackColor(e.rank_max == e.rank_min ? rgb(255, 255, 255) : kHitChartBackground);
    // Values are only 0 or 1, so the scale from 1.1 down to -0.1 leaves a margin of 0.1 above and
    // below, room for the circles and the two captions.
    Picture1->Scale(kKlineScaleLeft, 1.1, kKlineScaleRight, -0.1);
    setText(Label4, QStringLiteral("不出现"));
    setText(Label3, QStringLiteral("出现"));
    Picture1->setDrawWidth(1);
    Picture1->setDrawStyle(DrawStyle::Dot);
    Picture1->Line(kKlineScaleLeft, 0, kKlineScaleRight, 0, rgb(0, 100, 0));
    Picture1->Line(kKlineScaleLeft, 1, kKlineScaleRight, 1, rgb(0, 100, 0));
    // 1.1 + 0.0022 = 1.1022, slightly beyond the top of the scale, so the legends go through
    // placeInside rather than place.
    const double legendY = 1.1 + 1.1 / 500;
    placeInside(Label24, Picture1, 2, legendY);
    placeInside(Label23, Picture1, 50, legendY);
    placeInside(Label22, Picture1, 98, legendY);
    place(Label3, Picture1, kKlineScaleLeft, 1.05);
    placeInside(Label4, Picture1, kKlineScaleLeft, -0.03);  // whole, not cut at the bottom edge

    points_ = klinePoints(hits, L, span());
    Picture1->setDrawWidth(2);
    Picture1->setDrawStyle(DrawStyle::Solid);
    const double step = state_.chart_x_step;
    double x = 0;
    cursor_x_ = x;
    // Each pass joins draw i to draw i + 1, so the loop stops at L - 1 and never reads past L.
    // With L = 100 and a window of 30 it draws 30 segments over the 31 draws 70 to 100.
    for (int i = L - state_.chart_window; i <= L - 1; ++i) {
        const double y = valueAt(hits, i), next = valueAt(hits, i + 1);
        if (blue_.holds(i, n)) {
            Picture1->Circle(x, y, 0.8, rgb(0, 255, 255));
        } else {
            // A miss gets a smaller circle than a hit. There is a single Label1, moved on at each
            // miss, so after the loop it stands by the segment that began at the last miss before
            // L.
            Picture1->Circle(x, y, 0.3, rgb(0, 255, 0));
            setText(Label1, plainText(next));
            place(Label1, Picture1, x + 3, next);
        }
        Picture1->Line(x, y, x + step, next, paletteColour(12));
        x += step;  // no clamp: the points keep their step however few draws are loaded
        cursor_x_ = x;
        // Draw L is only ever the end of a segment, so its hit circle has to be added here, at the
        // already advanced x.
        if (i == L - 1 && blue_.holds(L, n)) Picture1->Circle(x, next, 0.8, rgb(0, 255, 255));
    }
    Picture1->show();
    focusChart();
}

// Adds the averages to whatever Picture1 shows; it neither clears nor scales, so the chart must
// have been prepared first, as xzqx() does. Starting at x = 0 with the same step keeps the
// averages aligned with the hit line.
void BlueKlineWindow::Three_line()
{
    const int L = state_.last_draw_index;
    const ThreeAverages& a = series().averages;
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(1);
    // A span reaching back to index 0, that is a window equal to L, gets no averages; the legends
    // then keep their text and visibility.
    if (L - state_.chart_window == 0) return;
    static const Colour colours[3] = {rgb(200, 200, 200), rgb(200, 100, 0), rgb(0, 100, 255)};
    const double step = state_.chart_x_step;
    double x = 0;
    for (int d = L - state_.chart_window; d <= L - 1; ++d, x += step) {
        for (size_t k = 0; k < 3; ++k) Picture1->Line(x, valueAt(a.values[k], d), x + step, valueAt(a.values[k], d + 1), colours[k]);
    }
    QLabel* legend[3] = {Label24, Label23, Label22};
    for (int k = 0; k < 3; ++k) {
        // The legend gives each average at the newest draw L, not at the cursor.
        setText(legend[k], QStringLiteral("均线%1(%2期): ").arg(k + 1).arg(a.periods[size_t(k)])
                               + formatFixed(valueAt(a.values[size_t(k)], L), 2));
        legend[k]->show();
    }
}

// Copies the strength lines out of the cache for RSI_TX() to draw, so it must run before it. The
// copy survives a later recomputation of series_.
void BlueKlineWindow::RSI()
{
    strength_ = series().strength;
    setText(Label19, strengthTitle(strength_.periods));
}

void BlueKlineWindow::RSI_TX()
{
    // The red circles mark the draws after which the number came out.
    drawStrengthPanel(strengthPanel(), strength_,
                      state_.last_draw_index, span(), [this](int d) { return blue_.holds(d + 1, current_number_); });
}

// Must run before ZQ_TX(), which draws this copy and takes its scale from it.
void BlueKlineWindow::Zqs_ps()
{
    omissions_ = series().omissions;
}

void BlueKlineWindow::ZQ_TX()
{
    // The largest omission in the window sets the scale: 20 gives bounds of 20.3 and -0.3 and a
    // last value of 2. The 0.3 keeps the extremes off the edges.
    const double m = omissions_.window_max_omission;
    // As in the strength panel, the test for draw d looks at draw d + 1: a mark at 99 means that
    // draw 100 holds the number.
    drawOmissionPanel(omissionPanel(), omissions_, state_.last_draw_index, span(), m + 0.3, -0.3, m / 10,
                      [this](int d) { return blue_.holds(d + 1, current_number_); });
}

void BlueKlineWindow::xxbg()
{
    RichTextBox2->show();
    RichTextBox2->clear();
    Digital1->setDigital(current_number_);
    // Set after clear(), which can reset the current character format, and before the inserts,
    // since it colours only text added afterwards.
    RichTextBox2->setTextColor(QColor::fromRgb(rgb(0, 255, 0)));
    // Entries are separated by 60 spaces, not line breaks, so where lines break depends on the
    // wrapping of the box.
    for (const QString& line : series().report) RichTextBox2->insertPlainText(line + QString(60, u' '));
    RichTextBox2->moveCursor(QTextCursor::Start);  // the report is read from its first entry
}

}  // namespace xylp
