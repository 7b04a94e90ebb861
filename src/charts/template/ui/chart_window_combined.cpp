// ChartWindow: the combined class chart (`Zh_zs`) and its count labels.
#include "charts/template/ui/chart_window.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/value_labels.h"

#include <QLabel>
#include <algorithm>

namespace xylp {

namespace {
constexpr int kFirstCountLabel = 1;
constexpr int kCountLabelTwips = 255;
}

void ChartWindow::Zh_zs(PictureBox* picture, const CombinedChartPlan& plan)
{
    preparePicture(picture);
    picture->setDrawStyle(DrawStyle::Solid);
    picture->Scale(plan.left, plan.top, plan.right, plan.bottom);
    picture->setBackColor(rgb(255, 255, 255));
    picture->setDrawWidth(1);
    for (const auto& l : plan.frame) picture->Line(l.x1, l.y1, l.x2, l.y2, plan.frameColour);
    picture->setDrawStyle(DrawStyle::Dot);
    for (const auto& l : plan.grid) picture->Line(l.x1, l.y1, l.x2, l.y2, plan.gridColour);
    picture->setDrawStyle(DrawStyle::Solid);
    size_t link = 0;
    for (const auto& pt : plan.points) {
        picture->setDrawWidth(pt.width);
        picture->Circle(pt.x, pt.y, 0.3, rgb(255, 0, 0));
        if (pt.width == 3 && link < plan.links.size()) {
            const auto& l = plan.links[link++];
            picture->setDrawWidth(2);
            picture->Line(l.line.x1, l.line.y1, l.line.x2, l.line.y2, l.colour);
        }
    }
    picture->setDrawWidth(1);

    auto place = [&](const CombinedChartText& t, bool visible, bool framed) {
        QLabel* label = valueLabel(ChartSurface{picture, t.name}, t.index);
        label->setFont(songti(t.points, true));
        label->setText(t.text);
        if (framed) {
            // A count label covers the dot beneath it: its number on the window colour in a single
            // border, a square of kCountLabelTwips (wider only for a number that needs more).
            makeOpaque(label);
            label->setStyleSheet(QStringLiteral("color: rgb(192,0,192); background-color: palette(base); border: 1px solid black;"));
            label->setAlignment(Qt::AlignCenter);
            const int side = twipsToPixels(kCountLabelTwips);
            label->resize(std::max(side, label->sizeHint().width()), side);
        } else {
            label->adjustSize();
        }
        picture->placeLabel(label, t.x, t.y);
        label->setVisible(visible);
    };
    // Band names and column texts of an earlier chart with more classes are hidden first.
    for (const auto& t : plan.texts) hideValueLabels(ChartSurface{picture, t.name});
    for (const auto& t : plan.texts) place(t, true, false);
    // Count labels of an earlier, larger chart stay hidden.
    hideValueLabels(ChartSurface{picture, QStringLiteral("Label14")});
    for (const auto& t : plan.countLabels) place(t, false, true);
    combinedPicture_ = picture;
    count_label_total_ = int(plan.countLabels.size());
    picture->setAutoRedraw(false);
}

void ChartWindow::showCountLabels(bool show)
{
    if (!combinedPicture_) return;
    for (int n = kFirstCountLabel; n < kFirstCountLabel + count_label_total_; ++n)
        valueLabel(ChartSurface{combinedPicture_, QStringLiteral("Label14")}, n)->setVisible(show);
}

}  // namespace xylp
