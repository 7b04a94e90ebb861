/*
 * Replays a PicturePlan on a PictureBox. The scale, background and clearing come first, then each
 * item sets the pen, fill or text attributes it depends on before it is drawn, because the box
 * keeps them from one call to the next.
 */
#include "charts/distribution/ui/plan_painter.h"

#include "platform/ui/picture_box.h"

namespace xylp {

void paintPlan(PictureBox& picture, const PicturePlan& plan)
{
    picture.setAutoRedraw(true);
    picture.Scale(plan.left, plan.top, plan.right, plan.bottom);
    picture.setBackColor(plan.back);
    picture.Cls();
    picture.setFontName(QStringLiteral("宋体"));
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (const PlanItem& item : plan.items) {
        if (const auto* l = std::get_if<PlanLine>(&item)) {
            picture.setDrawWidth(l->width);
            picture.setDrawStyle(l->dotted ? DrawStyle::Dot : DrawStyle::Solid);
            picture.Line(l->x1, l->y1, l->x2, l->y2, l->colour);
        } else if (const auto* b = std::get_if<PlanBox>(&item)) {
            picture.setDrawWidth(1);
            picture.setDrawStyle(DrawStyle::Solid);
            picture.Box(b->x1, b->y1, b->x2, b->y2, b->colour, true);
        } else if (const auto* c = std::get_if<PlanCircle>(&item)) {
            picture.setDrawWidth(c->width);
            picture.setDrawStyle(DrawStyle::Solid);
            // The fill style is set for unfilled circles too, otherwise they would take the fill
            // of the circle before them.
            picture.setFillStyle(c->fill ? FillStyle::Solid : FillStyle::Transparent);
            if (c->fill) picture.setFillColor(*c->fill);
            picture.Circle(c->x, c->y, c->r, c->colour);
        } else if (const auto* t = std::get_if<PlanText>(&item)) {
            picture.setForeColor(t->colour);
            picture.setFontSize(t->points);
            picture.setFontBold(t->bold);
            picture.setTextHang(t->caption ? PictureBox::Hang::AtEdge : PictureBox::Hang::FromPoint);
            // Print starts at the current point, so both coordinates must be set before it.
            picture.setCurrentX(t->x);
            picture.setCurrentY(t->y);
            picture.Print(t->text);
        }
    }
}

}  // namespace xylp
