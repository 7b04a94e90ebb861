// Gives a new widget the object name its window knows it by ("Text5_0", "Command4") and hands it
// back, so controls can be made, named and placed in one expression.
#pragma once

#include "platform/conventions.h"

#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace xylp {

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A new widget of `parent`, named and placed at a rectangle given in twips.
template <class W>
W* namedInTwips(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* w = named(new W(parent), name);
    w->setGeometry(twipsRect(twips));
    return w;
}

// A push button with its caption, named (and given a parent, when there is one).
inline QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent = nullptr)
{
    return named(new QPushButton(caption, parent), name);
}

// A push button its window knows by its caption.
inline QPushButton* captionButton(const QString& caption) { return namedButton(caption, caption); }

}  // namespace xylp
