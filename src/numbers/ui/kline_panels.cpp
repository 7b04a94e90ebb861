/*
 * Draws two chart panels, one with three strength curves and one with the omission curve, on
 * picture boxes the caller owns. Scale and pen are state of the picture box, so the order of calls
 * matters: startPanel sets the scale that lines and label places depend on, and the dotted guide
 * lines must come before seriesPen makes the pen solid. Each curve then runs draw by draw from L -
 * chart_window to L, and the captions are filled with the latest values.
 */
#include "numbers/ui/kline_panels.h"

#include "core/number_format.h"
#include "numbers/ui/kline_controls.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/value_labels.h"

#include <QLabel>
#include <algorithm>

namespace xylp {

void startPanel(PictureBox* p, double top, double bottom)
{
    p->setAutoRedraw(true);
    p->show();
    p->Cls();
    p->Scale(kKlineScaleLeft, top, kKlineScaleRight, bottom);
    p->setDrawWidth(1);
    p->setDrawStyle(DrawStyle::Dot);
}

void guideLine(PictureBox* p, double y, Colour colour)
{
    p->Line(kKlineScaleLeft, y, kKlineScaleRight, y, colour);
}

void seriesPen(PictureBox* p)
{
    p->setDrawStyle(DrawStyle::Solid);
    p->setDrawWidth(2);
}

void drawStrengthPanel(const StrengthPanel& p, const StrengthLines& s, int L, const KlineSpan& span,
                       const std::function<bool(int)>& circleAt)
{
    PictureBox* pic = p.picture;
    startPanel(pic, 115, -10);
    for (double y : {0, 20, 50, 80, 100}) guideLine(pic, y, kGuideColour);
    place(p.Label19, pic, 2, 115);
    place(p.Label20, pic, 22, 115);
    place(p.Label18, pic, 42, 115);
    place(p.Label17, pic, 62, 115);
    // A label hangs from its point, so each stands 10 units above its line: the text for 50 starts
    // at 60.
    const double scaleAt[5][2] = {{145, 10}, {144, 30}, {144, 60}, {144, 90}, {143, 110}};
    for (size_t i = 0; i < 5; ++i) place(p.scale[i], pic, scaleAt[i][0], scaleAt[i][1]);
    // The guide lines are drawn by now, but the captions below keep their former texts.
    if (span.chart_window == L) return;
    seriesPen(pic);
    if (s.computed) {
        const double step = span.chart_x_step;
        double x = 0;
        // Each pass draws the segment from d to d + 1, so draw L only ends the last one and
        // circleAt is not asked about it.
        for (int d = L - span.chart_window; d <= L - 1; ++d, x += step) {
            pic->Line(x, s.at(3, d), x + step, s.at(3, d + 1), rgb(255, 0, 255));
            pic->Line(x, s.at(2, d), x + step, s.at(2, d + 1), rgb(255, 255, 0));
            pic->Line(x, s.at(1, d), x + step, s.at(1, d + 1), rgb(0, 255, 0));
            if (circleAt(d)) pic->Circle(x, s.at(1, d), 0.5, rgb(255, 0, 0));
        }
    }
    setText(p.Label17, QStringLiteral("强弱3: ") + formatFixed(s.at(3, L), 2));
    setText(p.Label18, QStringLiteral("强弱2: ") + formatFixed(s.at(2, L), 2));
    setText(p.Label20, QStringLiteral("强弱1: ") + formatFixed(s.at(1, L), 2));
}

void drawOmissionPanel(const OmissionPanel& p, const OmissionSeries& o, int L, const KlineSpan& span, double top,
                       double bottom, double lift, const std::function<bool(int)>& circleAt)
{
    PictureBox* pic = p.picture;
    const QString labelName = QStringLiteral("Label29");
    for (QLabel* l : p.guideValues) l->hide();
    p.valueLabels->hide(labelName);
    setText(p.Label21, QStringLiteral("遗漏"));
    // The legend row takes the panel's top rows: the scale rises until the label of the highest
    // omission ended in the span, which hangs from lift above its point, starts below the row.
    const QLabel* legends[] = {p.Label21, p.Label2, p.Label5, p.Label6};
    int legendHeight = 0;
    for (const QLabel* l : legends) legendHeight = std::max(legendHeight, l->sizeHint().height());
    const double panelHeight = pic->height(), room = legendHeight + 1;
    // In a picture no taller than the legend row the divisor would be zero or negative, so the
    // given top stays.
    if (panelHeight > room) {
        const double highest = o.window_max_omission + lift;
        // With height 200, room 20, highest 90 and bottom 0 this gives 18000 / 180 = 100, and 90
        // then lies exactly 20 pixels down.
        top = std::max(top, (highest * panelHeight - bottom * room) / (panelHeight - room));
    }
    startPanel(pic, top, bottom);
    for (int a = L - 100; a <= L - 1; ++a) guideLine(pic, o.at(a), kGuideColour);
    const double titleY = pic->ScaleTop() + lift / 250;
    place(p.Label21, pic, 2, titleY);
    place(p.Label2, pic, 22, titleY);
    place(p.Label5, pic, 42, titleY);
    place(p.Label6, pic, 62, titleY);
    p.Label8->hide();
    p.Label7->hide();
    setText(p.Label8, QStringLiteral("0"));
    setText(p.Label7, plainText(o.window_max_omission));
    seriesPen(pic);
    const double step = span.chart_x_step;
    double x = 0;
    for (int d = L - span.chart_window; d <= L - 1; ++d, x += step) {
        if (QLabel* own = p.valueLabels->find(labelName, d)) own->hide();
        pic->Line(x, o.at(d), x + step, o.at(d + 1), rgb(255, 255, 0));
        // The label kept under d - 1 carries the value of draw d. With L = 100 and a span of 3,
        // labels 96 to 98 show draws 97 to 99, and label 100 the current omission.
        QLabel* before = p.valueLabels->label(pic, labelName, d - 1);
        contrastWith(before, pic);
        setText(before, o.at(d).text());
        placeInside(before, pic, x, o.at(d) + lift);
        // Moved on every pass; the last one, where d + 1 is L, decides where it stays.
        QLabel* newest = p.valueLabels->label(pic, labelName, L);
        contrastWith(newest, pic);
        setText(newest, o.at(L).text());
        placeInside(newest, pic, x + 2, o.at(d + 1) + lift);  // the current omission can pass the scale
        if (circleAt(d)) pic->Circle(x, o.at(d), 0.5, rgb(255, 0, 0));
    }
    const std::vector<int>& w = o.window_omissions;
    const size_t count = w.size();
    setText(p.Label5, QStringLiteral("当前: ") + formatFixed(o.at(L), 2));
    setText(p.Label2, QStringLiteral("前一: ") + (count >= 1 ? formatFixed(w[count - 1], 2) : QString()));
    setText(p.Label6, QStringLiteral("前二: ") + (count >= 2 ? formatFixed(w[count - 2], 2) : QString()));
    // The current omission can pass the scale: its value stands below the legend row too.
    int legendBottom = 0;
    // QRect::bottom() is the last row inside the label, hence the + 1.
    for (const QLabel* l : legends) legendBottom = std::max(legendBottom, l->geometry().bottom() + 1);
    // Null when the loop above made no pass and no earlier drawing created the label.
    QLabel* current = p.valueLabels->find(labelName, L);
    if (current && !current->isHidden() && current->y() < legendBottom) current->move(current->x(), legendBottom);
    for (QLabel* legend : {p.Label21, p.Label2, p.Label5, p.Label6}) keepLegendOnTop(legend, pic);
}

}  // namespace xylp
