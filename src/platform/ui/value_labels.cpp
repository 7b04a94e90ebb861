/*
 * Keeps chart labels in a map by name and index so that later requests reuse them, and spreads
 * placed labels vertically where they collide. A label starts hidden and without text or position,
 * which are the caller's to give. standApart then works from the labels' geometry alone, moving
 * later ones around earlier ones.
 */
#include "platform/ui/value_labels.h"

#include "platform/ui/accessible_kinds.h"
#include "platform/ui/song_face.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace xylp {

QLabel* ValueLabels::label(QWidget* picture, const QString& name, int index)
{
    // A label found here keeps its first parent, whatever picture is passed now.
    if (QLabel* l = find(name, index)) return l;
    auto* l = new QLabel(picture);
    l->setObjectName(name + u'_' + QString::number(index));
    quietLabel(l);  // a part of its picture, not announced as its value changes
    l->setFont(songFace(12, true));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->hide();
    labels_.emplace(std::make_pair(name, index), l);
    return l;
}

void ValueLabels::hide(const QString& name)
{
    for (auto& [key, label] : labels_) {
        if (key.first == name) label->hide();
    }
}

QLabel* ValueLabels::find(const QString& name, int index) const
{
    const auto it = labels_.find({name, index});
    return it == labels_.end() ? nullptr : it->second;
}

void makeOpaque(QLabel* label)
{
    label->setAttribute(Qt::WA_TranslucentBackground, false);
    label->setAttribute(Qt::WA_NoSystemBackground, false);
}

void standApart(const std::vector<QLabel*>& labels, const QWidget* picture)
{
    std::vector<QRect> placed;
    for (QLabel* l : labels) {
        const int gap = QFontMetrics(l->font()).horizontalAdvance(u' ');
        // Only the sides are widened: with a gap of 4, a label whose last column is 50 lets the
        // next start at 55, not 54.
        const auto free = [&](const QRect& r) {
            return std::none_of(placed.begin(), placed.end(),
                                [&](const QRect& p) { return r.adjusted(-gap, 0, gap, 0).intersects(p); });
        };
        QRect r = l->geometry();
        if (!free(r)) {
            // Places just above or just below each label in the way, nearest first.
            std::vector<QRect> tries;
            for (const QRect& p : placed) {
                tries.push_back(r.translated(0, p.top() - 1 - r.bottom()));
                tries.push_back(r.translated(0, p.bottom() + 1 - r.top()));
            }
            // With p on rows 20 to 39 and r on 30 to 49, the shifts are -30 and +10, so below is
            // tried first; on a tie the stable sort keeps above first.
            std::stable_sort(tries.begin(), tries.end(), [&r](const QRect& a, const QRect& b) {
                return std::abs(a.top() - r.top()) < std::abs(b.top() - r.top());
            });
            for (const QRect& t : tries) {
                if (picture->rect().contains(t) && free(t)) {
                    r = t;
                    l->move(r.topLeft());
                    break;
                }
            }
        }
        // Recorded even when no place was free, so later labels avoid it where it stands.
        placed.push_back(r);
    }
}

}  // namespace xylp
