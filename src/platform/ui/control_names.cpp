#include "platform/ui/control_names.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/virtual_grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <algorithm>
#include <array>
#include <vector>

namespace xylp {

namespace {

// The name the rule gave a control, so that a later pass can tell it from a name of its own.
constexpr const char* kGiven = "xylpNameFromLabel";

// The controls the rule names: those that show no caption of their own (text boxes, spin boxes,
// combo boxes, grids, lists, scrolled panes). Buttons, options, check boxes, tab strips and labels
// are named by their captions.
bool namedByLabel(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The windows whose controls the rule names (not menus, tips or a combo box's list).
bool isNamedWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool hasBuddyLabel(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.begin(), labels.end(), [w](const QLabel* l) { return l->buddy() == w; });
}

// The frame a widget lies in: the group box, the page of a tab control or stack, or the window.
QWidget* frameOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QGroupBox*>(p) || qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
    return nullptr;
}

// The caption of the nearest frame around `w` that has one: a group box's title, a tab page's tab.
QString frameCaption(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        QString caption;
        if (const auto* box = qobject_cast<const QGroupBox*>(p)) caption = box->title();
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(p->parentWidget()->parentWidget()))
            caption = tabs->tabText(tabs->indexOf(p));
        caption = withoutMnemonic(caption).simplified();
        if (!caption.isEmpty()) return caption;
    }
    return {};
}

// A label's text as read: rich text as its plain text, on one line; an option's or a check box's
// caption without its mnemonic mark.
QString labelText(const QWidget* label)
{
    if (const auto* strip = qobject_cast<const QTabBar*>(label))
        return withoutMnemonic(strip->tabText(strip->currentIndex())).simplified();
    if (const auto* button = qobject_cast<const QAbstractButton*>(label))
        return withoutMnemonic(button->text()).simplified();
    const auto* l = static_cast<const QLabel*>(label);
    QString text = l->text();
    const Qt::TextFormat format = l->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return text.simplified();
}

// What labels the controls beside it: a text label, and the caption of a check box or an option
// (a row of a frame that starts with one); a tab strip labels what lies under it with its tab (a
// tab control's strip names nothing: its pages are frames with the tabs' captions).
bool isLabel(const QWidget* w)
{
    if (qobject_cast<const QTabBar*>(w)) return !qobject_cast<const QTabWidget*>(w->parentWidget());
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull() && !l->movie();
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && !b->text().isEmpty();
}

// A grid's column headings, as its header row shows them.
QString headingsOf(const QTableView* grid)
{
    QStringList headings;
    const auto* flex = qobject_cast<const FlexGrid*>(grid);
    const auto* listing = qobject_cast<const VirtualGrid*>(grid);
    const QAbstractItemModel* model = grid->model();
    if (!model || (flex && flex->FixedRows() == 0) || (!flex && !listing && grid->horizontalHeader()->isHidden()))
        return {};
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        const QString text = (flex      ? flex->TextMatrix(0, col)
                              : listing ? model->index(0, col).data().toString()
                                        : model->headerData(col, Qt::Horizontal).toString())
                                 .simplified();
        if (!text.isEmpty()) headings << text;
    }
    return headings.join(u' ');
}

// The control that `focus` is part of: a spin box's or an editable combo box's text field belongs to
// its box.
QWidget* controlOf(QWidget* focus)
{
    QWidget* w = focus;
    while (w->parentWidget() && !w->isWindow() && w->parentWidget()->focusProxy() == w) w = w->parentWidget();
    return w;
}

struct Placed {
    const QWidget* widget;
    QRect place;  // in the frame's coordinates
    // A label's: the control or picture it is drawn in (a chart's values, a grid's parts), where it
    // labels only the controls inside that one.
    const QWidget* drawnIn = nullptr;
};

// Two places on one row: the middle of either lies within the height of the other.
bool onOneRow(const QRect& a, const QRect& b)
{
    const int am = a.center().y(), bm = b.center().y();
    return (am >= b.top() && am <= b.bottom()) || (bm >= a.top() && bm <= a.bottom());
}

bool overlapAcross(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// A few pixels of overlap still count as beside or above.
constexpr int kSlack = 3;

// The labels and the controls of one frame, where they stand.
class Frame {
public:
    Frame(QWidget* frame, const std::vector<QWidget*>& controls) : frame_(frame)
    {
        for (const QWidget* c : controls)
            if (frameOf(c) == frame && c->isVisibleTo(frame)) controls_.push_back({c, placeOf(c)});
        for (const QWidget* l : frame->findChildren<QWidget*>())
            if (isLabel(l) && frameOf(l) == frame && l->isVisibleTo(frame) && !labelText(l).isEmpty())
                labels_.push_back({l, placeOf(l), drawingAround(l)});
        // A label at the left of a control names that control only.
        for (const Placed& c : controls_)
            if (const Placed* l = leftLabel(c)) besideOne_.push_back(l->widget);
    }

    QString nameOf(const QWidget* control) const
    {
        const Placed c{control, placeOf(control)};
        const QString left = textOf(leftLabel(c)), above = textOf(aboveLabel(c)), caption = frameCaption(control);
        const QString window = withoutMnemonic(control->window()->windowTitle()).simplified();
        const auto* grid = qobject_cast<const QTableView*>(control);
        for (const QString& s : grid ? std::array{caption, above, left, headingsOf(grid), window}
                                     : std::array{left, above, caption, QString(), window})
            if (!s.isEmpty()) return s;
        return {};
    }

private:
    QRect placeOf(const QWidget* w) const { return {w->mapTo(frame_, QPoint(0, 0)), w->size()}; }

    static QString textOf(const Placed* label) { return label ? labelText(label->widget) : QString(); }

    // The outermost control or picture below the frame that `label` is drawn in (nullptr when it
    // stands in the frame itself or in a plain container).
    const QWidget* drawingAround(const QWidget* label) const
    {
        const QWidget* around = nullptr;
        for (const QWidget* p = label->parentWidget(); p && p != frame_; p = p->parentWidget())
            if ((p->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractScrollArea*>(p) ||
                qobject_cast<const PictureBox*>(p))
                around = p;
        return around;
    }

    bool labels(const Placed& label, const Placed& control) const
    {
        return !label.drawnIn || label.drawnIn->isAncestorOf(control.widget);
    }

    // Another control stands in `between`.
    bool controlWithin(const QRect& between, const QWidget* except) const
    {
        return std::any_of(controls_.begin(), controls_.end(), [&](const Placed& o) {
            return o.widget != except && between.intersects(o.place.adjusted(kSlack, kSlack, -kSlack, -kSlack));
        });
    }

    // The nearest label at the control's left on its row (past other boxes of the row: the bounds
    // after a row's check box are both named by its caption).
    const Placed* leftLabel(const Placed& c) const
    {
        const Placed* best = nullptr;
        for (const Placed& l : labels_) {
            if (l.widget == c.widget || qobject_cast<const QTabBar*>(l.widget) || !labels(l, c) ||
                l.place.right() > c.place.left() + kSlack ||
                l.place.left() >= c.place.left() || !onOneRow(l.place, c.place))
                continue;
            if (!best || l.place.right() > best->place.right()) best = &l;
        }
        return best;
    }

    // The nearest label above the control, across its width, with no control between them, that is
    // not the label at another control's left.
    const Placed* aboveLabel(const Placed& c) const
    {
        const auto distance = [&c](const Placed& l) {
            return std::pair(c.place.top() - l.place.bottom(), std::abs(l.place.left() - c.place.left()));
        };
        const Placed* best = nullptr;
        for (const Placed& l : labels_) {
            if (l.widget == c.widget || !labels(l, c) || l.place.bottom() > c.place.top() + kSlack ||
                l.place.top() >= c.place.top() || !overlapAcross(l.place, c.place) ||
                std::find(besideOne_.begin(), besideOne_.end(), l.widget) != besideOne_.end())
                continue;
            if (!best || distance(l) < distance(*best)) best = &l;
        }
        if (!best) return nullptr;
        // What lies under a tab strip is on its tab's page, however the page is laid out.
        if (qobject_cast<const QTabBar*>(best->widget)) return best;
        const QRect between(QPoint(c.place.left(), best->place.bottom() + 1),
                            QPoint(c.place.right(), c.place.top() - 1));
        return between.isValid() && controlWithin(between, c.widget) ? nullptr : best;
    }

    QWidget* frame_;
    std::vector<Placed> controls_;
    std::vector<Placed> labels_;
    std::vector<const QWidget*> besideOne_;
};

// Gives `control` the name the rule finds, unless it has one of its own.
void giveName(QWidget* control, const QString& name)
{
    const QString given = control->property(kGiven).toString();
    if ((!control->accessibleName().isEmpty() && control->accessibleName() != given) || hasBuddyLabel(control)) return;
    if (name != control->accessibleName()) control->setAccessibleName(name);
    control->setProperty(kGiven, name);
    // An editable combo box's text field is read with the box.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
        QWidget* field = box->lineEdit();
        if (field->accessibleName().isEmpty() || field->accessibleName() == given) field->setAccessibleName(name);
    }
}

class ControlNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w->isWindow() && isNamedWindow(w)) {
            nameControlsByLabels(w);
        } else if (event->type() == QEvent::FocusIn && !w->isWindow() && isNamedWindow(w->window())) {
            QWidget* control = controlOf(w);
            if (namedByLabel(control)) giveName(control, labelNameOf(control));
        }
        return false;
    }
};

}  // namespace

QString withoutMnemonic(const QString& caption)
{
    QString s;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size()) break;
        s += caption[i];
    }
    return s;
}

void installControlNames(QApplication& app)
{
    static QObject* installed = nullptr;
    if (installed && installed->parent() == &app) return;
    installed = new ControlNames(&app);
    app.installEventFilter(installed);
}

void nameControlsByLabels(QWidget* window)
{
    const std::vector<QWidget*> controls = readingOrder(window);
    std::vector<std::pair<QWidget*, Frame>> frames;
    for (QWidget* c : controls) {
        QWidget* frame = frameOf(c);
        if (!frame || !namedByLabel(c)) continue;
        auto at = std::find_if(frames.begin(), frames.end(), [frame](const auto& f) { return f.first == frame; });
        if (at == frames.end()) at = frames.insert(frames.end(), {frame, Frame(frame, controls)});
        giveName(c, at->second.nameOf(c));
    }
}

QString labelNameOf(const QWidget* control)
{
    QWidget* frame = frameOf(control);
    if (!frame) return {};
    return Frame(frame, readingOrder(control->window())).nameOf(control);
}

}  // namespace xylp
