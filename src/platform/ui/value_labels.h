// The per-draw value labels of chart pictures: each made when it is first asked for, as a child of
// its picture, named "<name>_<index>" ("Label3_120"), in bold 12-point 宋体 on a clear background,
// hidden until shown.
#pragma once

#include <QString>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace xylp {

class ValueLabels {
public:
    // The label `name`_`index` on `picture`, made on first use.
    QLabel* label(QWidget* picture, const QString& name, int index);
    // Hides every label of that name.
    void hide(const QString& name);
    // The label when it was made, otherwise nullptr.
    QLabel* find(const QString& name, int index) const;

private:
    std::map<std::pair<QString, int>, QLabel*> labels_;  // owned by their pictures
};

// Gives a label made on a clear background (as these are) a background of its own again, painted
// from its palette or style sheet. Clearing the clear background alone leaves "no system
// background" set: the label would then count as opaque without painting its background, and each
// new text would stand over the old.
void makeOpaque(QLabel* label);

// Moves value labels placed on `picture` so that each stands apart from those before it in the
// list: side by side at least a blank of its font between them, never over one another. A label
// that would touch one goes above it, or below it when there is no room above, as near as it can
// to where it stood and whole inside the picture; with no such place it stays where it was.
void standApart(const std::vector<QLabel*>& labels, const QWidget* picture);

}  // namespace xylp
