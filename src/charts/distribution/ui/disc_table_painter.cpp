#include "charts/distribution/ui/disc_table_painter.h"

#include "charts/distribution/ui/plan_painter.h"
#include "platform/ui/picture_box.h"

#include <QFontMetricsF>
#include <algorithm>

namespace xylp {

namespace {

QFont faceOf(const DiscTextStyle& style, double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(style.bold);
    return f;
}

// The largest size up to the style's own at which every text is at most `room` pixels wide.
double pointsToFit(const DiscTextStyle& style, const QStringList& texts, double room)
{
    double points = style.points;
    while (points > 6) {
        const QFontMetricsF fm(faceOf(style, points));
        double widest = 0;
        for (const QString& t : texts) widest = std::max(widest, fm.horizontalAdvance(t));
        if (widest <= room) break;
        points -= 0.5;
    }
    return points;
}

// The table's discs and texts sized to the rows and columns the picture gives them: a disc stays
// inside its row, its text no wider than the disc and level with its centre, and the value texts inside their
// column. Where the layout's own sizes fit, they stay as they are.
DiscTable fittedTo(const PictureBox& picture, const DiscTable& table)
{
    DiscTable t = table;
    DiscTableLayout& l = t.layout;
    if (picture.width() <= 0 || picture.height() <= 0 || l.right <= 0 || l.bottom <= 0) return t;
    const double unitX = picture.width() / l.right, unitY = picture.height() / l.bottom;

    const double radius = std::min(l.discRadius * unitX, unitY / 2 - 1);
    if (radius < l.discRadius * unitX && radius > 2) {
        l.discRadius = radius / unitX;
        QStringList titles;
        for (const DiscGroup& g : l.groups)
            for (const DiscColumn& c : g.columns) titles << c.title;
        const double points = pointsToFit(l.discTexts, titles, 2 * radius + 1);
        // A smaller face keeps the text's place across the disc in proportion.
        l.numberDiscDx *= points / l.discTexts.points;
        l.characterDiscDx *= points / l.discTexts.points;
        l.discTexts.points = points;
        // The text's top so that its glyphs' middle sits on the disc's centre.
        const QFontMetricsF fm(faceOf(l.discTexts, points));
        const double middle = fm.ascent() + fm.tightBoundingRect(QStringLiteral("0")).center().y();
        l.discTextDy = 0.5 - middle / unitY;
    }

    // The value column runs from its text to the first group's first rule.
    double valueRight = l.right;
    for (const DiscRule& r : l.rules)
        if (r.x1 == r.x2 && r.x1 > l.valueTextX) valueRight = std::min(valueRight, r.x1);
    QStringList values;
    for (const DiscRow& row : t.rows) values << row.valueText;
    l.rowTexts.points = pointsToFit(l.rowTexts, values, (valueRight - l.valueTextX) * unitX - 2);
    return t;
}

}  // namespace

PicturePlan paintDiscTable(PictureBox& picture, const DiscTable& table)
{
    PicturePlan plan = discTablePlan(fittedTo(picture, table));
    picture.hide();
    paintPlan(picture, plan);
    picture.show();
    return plan;
}

}  // namespace xylp
