#include "platform/ui/reading_order.h"

#include <QApplication>
#include <QColorDialog>
#include <QErrorMessage>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QWidget>
#include <QWizard>
#include <algorithm>

namespace xylp {

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// The widgets below `w` that take Tab, in its own window.
QList<QWidget*> tabTakersBelow(const QWidget* w)
{
    QList<QWidget*> found;
    for (QWidget* d : w->findChildren<QWidget*>())
        if (takesTab(d) && d->window() == w->window()) found << d;
    return found;
}

// A control made of parts hands the focus to one of its own parts (a spin box's or an editable
// combo box's text field): it is one control when nothing else below it takes Tab.
bool isCompoundControl(const QWidget* w)
{
    const QWidget* proxy = w->focusProxy();
    while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
    if (!proxy || !w->isAncestorOf(proxy)) return false;
    const QList<QWidget*> inside = tabTakersBelow(w);
    return std::all_of(inside.begin(), inside.end(), [proxy](const QWidget* d) { return d == proxy || proxy->isAncestorOf(d); });
}

struct Unit {
    QWidget* widget;
    QRect place;  // in the container's coordinates
};

// Reading order of the units of one container: rows from the top, a row holding the units whose
// tops lie within half the height of the lower of the two from the row's first unit; left to right
// within a row. Units in the same place (pages laid over each other) keep the order they were made in.
void sortForReading(std::vector<Unit>& units)
{
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.place.top() < b.place.top(); });
    size_t rowStart = 0;
    while (rowStart < units.size()) {
        const QRect first = units[rowStart].place;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < units.size()) {
            const QRect r = units[rowEnd].place;
            if (r.top() - first.top() >= std::max(1, std::min(first.height(), r.height()) / 2)) break;
            ++rowEnd;
        }
        std::stable_sort(units.begin() + long(rowStart), units.begin() + long(rowEnd),
                         [](const Unit& a, const Unit& b) { return a.place.left() < b.place.left(); });
        rowStart = rowEnd;
    }
}

void collect(QWidget* container, std::vector<QWidget*>& out)
{
    std::vector<Unit> units;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (takesTab(w) || !tabTakersBelow(w).isEmpty()) units.push_back({w, w->geometry()});
    }
    // The pages of a stack lie over each other: they keep their order.
    if (!qobject_cast<QStackedWidget*>(container)) sortForReading(units);
    for (const Unit& u : units) {
        QWidget* w = u.widget;
        if (takesTab(w) && isCompoundControl(w)) {
            out.push_back(w);
            continue;
        }
        // A control that holds others (a scroll area, a grid with an editor over a cell) comes
        // before them; a frame or a tab control that only passes the focus on is not a stop.
        if (takesTab(w) && !w->focusProxy()) out.push_back(w);
        collect(w, out);
    }
}

// Qt's standard dialogs order their controls and choose their focus themselves.
bool isStandardDialog(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) ||
           qobject_cast<const QInputDialog*>(w) || qobject_cast<const QProgressDialog*>(w) ||
           qobject_cast<const QColorDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
           qobject_cast<const QErrorMessage*>(w) || qobject_cast<const QWizard*>(w);
}

bool ordersItsChain(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !isStandardDialog(w);
}

class ReadingOrder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (!window || !ordersItsChain(window) || window->property(kOrdered).toBool()) return false;
            window->setProperty(kOrdered, true);
            orderFocusChain(window);
            // A window whose code chose where its focus starts keeps that choice.
            if (!window->focusWidget())
                if (QWidget* first = firstInReadingOrder(window)) first->setFocus(Qt::OtherFocusReason);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
                (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w != QApplication::focusWidget()) return false;
            // The window as it stands now: pages switched, controls shown or moved since.
            if (QWidget* window = w->window(); ordersItsChain(window)) orderFocusChain(window);
        }
        return false;
    }

private:
    static constexpr const char* kOrdered = "xylpReadingOrdered";
};

}  // namespace

std::vector<QWidget*> readingOrder(QWidget* window)
{
    std::vector<QWidget*> order;
    if (window) collect(window, order);
    return order;
}

void orderFocusChain(QWidget* window)
{
    const std::vector<QWidget*> order = readingOrder(window);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* firstInReadingOrder(QWidget* window)
{
    for (QWidget* w : readingOrder(window))
        if (w->isVisibleTo(window) && w->isEnabled()) return w;
    return nullptr;
}

void installReadingOrder(QApplication& app)
{
    static QApplication* installedOn = nullptr;
    if (installedOn == &app) return;
    installedOn = &app;
    app.installEventFilter(new ReadingOrder(&app));
}

}  // namespace xylp
