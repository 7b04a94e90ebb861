#include "platform/ui/accessible_kinds.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QVariant>

namespace xylp {

namespace {

constexpr char kKindProperty[] = "xylpAccessibleKind";
constexpr char kChartKind[] = "chart";
constexpr char kQuietKind[] = "quiet";

class QuietLabelAccessible : public QAccessibleWidget {
public:
    explicit QuietLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const auto* label = static_cast<const QLabel*>(widget());
        const QString text = label->text();
        const bool rich = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    }
};

QAccessibleInterface* kindFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QByteArray kind = widget->property(kKindProperty).toByteArray();
    if (kind == kChartKind) return new QAccessibleWidget(widget, QAccessible::Chart);
    if (auto* label = qobject_cast<QLabel*>(widget); label && kind == kQuietKind) return new QuietLabelAccessible(label);
    return nullptr;
}

void setKind(QWidget* widget, const char* kind)
{
    static const bool installed = [] {
        QAccessible::installFactory(kindFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kKindProperty, QByteArray(kind));
    // Qt may have described the widget already (a label describes itself when its first text is
    // set): that description goes, so that the next one asked for is of its kind.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

}  // namespace

void markAsChart(QWidget* chart) { setKind(chart, kChartKind); }

void quietLabel(QLabel* label)
{
    setKind(label, kQuietKind);
    // Qt announces a label's new text only while it has no accessible name of its own; the name
    // read is the label's text all the same (above).
    if (label->accessibleName().isEmpty())
        label->setAccessibleName(label->objectName().isEmpty() ? QStringLiteral("label") : label->objectName());
}

}  // namespace xylp
