#include "platform/ui/value_labels.h"

#include "platform/ui/song_face.h"

#include <QFont>
#include <QLabel>

namespace xylp {

QLabel* ValueLabels::label(QWidget* picture, const QString& name, int index)
{
    if (QLabel* l = find(name, index)) return l;
    auto* l = new QLabel(picture);
    l->setObjectName(name + u'_' + QString::number(index));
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

}  // namespace xylp
