// Form25's indicator panels: the strength panel (Picture3), the lower panel in its four modes
// (Picture2: KDJ, BIAS, omission, signals), the report and the star rating.
#include "charts/template/line_chart.h"
#include "core/number_format.h"
#include "numbers/ui/kline_controls.h"
#include "numbers/ui/kline_panels.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

namespace xylp {

namespace {
const Colour kMagenta = rgb(255, 0, 255), kYellow = rgb(255, 255, 0), kGreen = rgb(0, 255, 0);
const Colour kPanelRed = rgb(255, 0, 0), kCyan = rgb(0, 255, 255);

void guide(PictureBox* p, double y, Colour c = kGuideColour) { guideLine(p, y, c); }
}  // namespace

// Tests the number now shown, so the panels that receive this as a callback mark the hits of
// current_number_ at the time they draw.
bool Form25::drawn(int d) const
{
    return data_.hits.holds(d, current_number_);
}

// Loads strength_, which RSI_TX then draws. After a change of number this has to run first, or the
// panel would still chart the previous number's strength.
void Form25::RSI()
{
    strength_ = series().strength;
    Label19->setText(strengthTitle(strength_.periods));
    Label19->adjustSize();
}

void Form25::RSI_TX()
{
    drawStrengthPanel(strengthPanel(), strength_,
                      state_.last_draw_index, span(), [this](int d) { return drawn(d); });
}

void Form25::startLowerPanel()
{
    valueLabels_.hide(QStringLiteral("Label29"));
}

// y is the value the caller has just passed first to startPanel: 115 for KDJ, min - 2 for BIAS,
// 5.3 for the signals. Start the panel before calling this, so that the titles are placed in the
// new scale.
void Form25::placePanelTitles(double y)
{
    place(Label21, Picture2, 2, y);
    place(Label2, Picture2, 22, y);
    place(Label5, Picture2, 42, y);
    place(Label6, Picture2, 62, y);
}

// Sets the mode, the data and the title without drawing a line; KDJ_TX charts the kdj_ loaded here
// and has to follow it.
void Form25::KDJ()
{
    panel_mode_ = kPanelKdj;
    kdj_ = series().kdj;
    setText(Label21, kdjTitle(kdj_.params));
}

void Form25::KDJ_TX()
{
    const int L = state_.last_draw_index;
    // The BIAS and signal panels hide Label9, Label10_0 and Label11, so they are shown again on
    // the way back to this mode.
    for (QLabel* l : {Label7, Label9, Label10_0, Label11, Label8}) l->show();
    setText(Label7, QStringLiteral("100"));
    setText(Label8, QStringLiteral("0"));
    // The scale reaches 15 units past the guides at 0 and 100, which leaves room for the titles at
    // the top and for J, which can leave the 0 to 100 range.
    startPanel(Picture2, 115, -15);
    for (double y : {0, 20, 50, 80, 100}) guide(Picture2, y);
    placePanelTitles(115);
    place(Label8, Picture2, 145, 10);
    place(Label11, Picture2, 144, 30);
    place(Label10_0, Picture2, 144, 60);
    place(Label9, Picture2, 144, 90);
    place(Label7, Picture2, 143, 110);
    startLowerPanel();
    // With fewer than 40 draws the panel charts every draw from draw 1.
    int from = L - state_.chart_window;
    // With L = 30 the start is 1 whatever the window. With L = 200 and a window of 50 it is 150.
    // With a window equal to an L of 40 or more the start is L, so the loop draws nothing and the
    // guides and current values stand alone.
    if (L < 40) from = 1;
    else if (state_.chart_window == L) from = L;
    seriesPen(Picture2);
    const double step = state_.chart_x_step;
    double x = 0;
    for (int d = from; d <= L - 1; ++d, x += step) {
        Picture2->Line(x, kdj_.kAt(d), x + step, kdj_.kAt(d + 1), kMagenta);
        Picture2->Line(x, kdj_.dAt(d), x + step, kdj_.dAt(d + 1), kYellow);
        Picture2->Line(x, kdj_.jAt(d), x + step, kdj_.jAt(d + 1), kGreen);
        if (drawn(d)) Picture2->Circle(x, kdj_.kAt(d), 0.4, kCyan);
    }
    setText(Label2, QStringLiteral("K: ") + formatFixed(kdj_.kAt(L), 2));
    setText(Label5, QStringLiteral("D: ") + formatFixed(kdj_.dAt(L), 2));
    setText(Label6, QStringLiteral("J: ") + formatFixed(kdj_.jAt(L), 2));
}

// Prepares bias_ and the mode for BIAS_TX, as KDJ does for KDJ_TX.
void Form25::BIAS()
{
    panel_mode_ = kPanelBias;
    bias_ = series().bias;
    setText(Label21, biasTitle());
}

void Form25::BIAS_TX()
{
    const int L = state_.last_draw_index;
    // The range comes from values[2] alone, so the other two lines are not considered and may run
    // past the panel's edges.
    const auto [max, min] = maxMinOf<double>(bias_.values[2], L, state_.chart_window, 1.0, double(state_.number_space_size));
    // The lower bound goes first here, while KDJ_TX passes the upper one first, so this panel runs
    // in the opposite direction. A min of -15 and a max of 12 give edges at -17 and 14.
    startPanel(Picture2, min - 2, max + 2);
    // The outer guides lie 10 inside the extremes, which works for a wide range: -15 and 12 give
    // -5 and 2. For -3 and 4 they fall at 7 and -6, outside the edges at -5 and 6.
    guide(Picture2, min + 10);
    guide(Picture2, 0, kPanelRed);
    guide(Picture2, max - 10);
    placePanelTitles(min - 2);
    setText(Label7, plainText(min + 10));
    setText(Label8, plainText(max - 10));
    // The raw numbers can be long, and the guide lines can lie beyond the panel's edges.
    placeInside(Label7, Picture2, 143, min + 10);
    placeInside(Label8, Picture2, 143, max - 10);
    for (QLabel* l : {Label9, Label10_0, Label11}) l->hide();
    startLowerPanel();
    seriesPen(Picture2);
    const double step = state_.chart_x_step;
    double x = 0;
    for (int d = L - state_.chart_window; d <= L - 1; ++d, x += step) {
        Picture2->Line(x, bias_.at(1, d), x + step, bias_.at(1, d + 1), kMagenta);
        Picture2->Line(x, bias_.at(2, d), x + step, bias_.at(2, d + 1), kYellow);
        Picture2->Line(x, bias_.at(3, d), x + step, bias_.at(3, d + 1), kGreen);
        if (drawn(d)) Picture2->Circle(x, bias_.at(1, d), 0.4, kCyan);
    }
    setText(Label2, QStringLiteral("BIAS1: ") + formatFixed(bias_.at(1, L), 1));
    setText(Label5, QStringLiteral("BIAS2: ") + formatFixed(bias_.at(2, L), 1));
    setText(Label6, QStringLiteral("BIAS3: ") + formatFixed(bias_.at(3, L), 1));
}

// Loads the omissions that ZQ_TX draws, so it goes first. It leaves panel_mode_ alone, unlike KDJ
// and BIAS; the caller sets the mode.
void Form25::Zqs_ps()
{
    omissions_ = series().omissions;
}

void Form25::ZQ_TX()
{
    // With no omission ended in the charted draws the panel is scaled as for an omission of 1.
    const double M = omissions_.window_max_omission > 0 ? omissions_.window_max_omission : 1;
    // The margins are a fifth of M: a longest omission of 10 gives the limits 12 and -2, with 1 as
    // the M / 10 argument. The fallback to 1 keeps the two limits from both being 0, which would
    // leave no height to scale.
    drawOmissionPanel(omissionPanel(), omissions_, state_.last_draw_index, span(), M + M / 5, -M / 5, M / 10,
                      [this](int d) { return drawn(d); });
}

void Form25::Tz_tx()
{
    const int L = state_.last_draw_index;
    // The signals are read straight from the series, so this panel has no loading step that must
    // run before it.
    const RedNumberSeries& s = series();
    for (QLabel* l : {Label9, Label11, Label10_0}) l->hide();
    startPanel(Picture2, 5.3, -0.3);
    for (int y = 1; y <= 5; ++y) guide(Picture2, y);
    seriesPen(Picture2);
    setText(Label21, QStringLiteral("特征"));
    setText(Label8, QStringLiteral("0"));
    setText(Label7, QStringLiteral("4"));
    placePanelTitles(5.3);
    // The signal panel has no second and third value: the other panels' values do not stay on it.
    Label2->hide();
    Label6->hide();
    // The two labels stand half a unit above the value they name: 0 at 0.5 and 4 at 4.5.
    place(Label8, Picture2, 145, 0.5);
    place(Label7, Picture2, 145, 4.5);
    startLowerPanel();
    const double step = state_.chart_x_step;
    double x = 0;
    for (int d = L - state_.chart_window; d <= L - 1; ++d, x += step) {
        Picture2->Line(x, s.signalsAt(d), x + step, s.signalsAt(d + 1), kYellow);
        if (drawn(d)) Picture2->Circle(x, s.signalsAt(d), 0.5, kPanelRed);
    }
    setText(Label5, QStringLiteral("当前: ") + formatFixed(s.signalsAt(L), 2));
}

void Form25::xxbg()
{
    const KlineReport& r = series().report;
    RichTextBox2->clear();
    RichTextBox2->show();
    Digital1->setDigital(current_number_);
    // The colour applies to text inserted from here on, so it has to be set before the entries go
    // in.
    RichTextBox2->setTextColor(QColor::fromRgb(paletteColour(10)));
    for (const QString& entry : r.entries) RichTextBox2->insertPlainText(entry + QString(60, u' '));
    RichTextBox2->moveCursor(QTextCursor::Start);  // the report is read from its first entry
    // Replaces the 4 that xzqx stores in current_shape_, so the report has to run after the curve;
    // the other way round the shape would be lost.
    current_shape_ = r.shape;
}

int Form25::shown_stars() const
{
    int shown = 0;
    // isVisibleTo asks whether the star would show if Frame2 did, so the count is right even while
    // the window itself is hidden, when isVisible would give 0.
    for (int i = 1; i <= 6; ++i) shown += Image1[size_t(i)]->isVisibleTo(Frame2) ? 1 : 0;
    return shown;
}

void Form25::Xqyc()
{
    // The points are capped at the six images: 8 points light all six, and 0 or fewer hide them
    // all.
    const int stars = std::min(6, series().starPoints);
    for (int i = 1; i <= 6; ++i) Image1[size_t(i)]->setVisible(i <= stars);
}

}  // namespace xylp
