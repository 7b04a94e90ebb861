// Built as a static plugin of the test program (QT_STATICPLUGIN, outside the unity batches and the
// precompiled header, see tests/CMakeLists.txt): Qt loads accessibility bridges by their plugin
// interface when it first has an event to hand on.
#include "support/accessibility_events.h"

#include "support/screen_reader.h"

#include <QAccessibleBridge>
#include <QApplication>
#include <QWidget>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

namespace xylp::test {
namespace {
HeardEvents* listening = nullptr;
}  // namespace

void listenAsAScreenReader()
{
    const bool active = activateAccessibility();
    Q_ASSERT(active);
    Q_UNUSED(active);
}

HeardEvents::HeardEvents() : onAtStart_(QApplication::focusWidget()) { listening = this; }

void HeardEvents::clear()
{
    events_.clear();
    onAtStart_ = QApplication::focusWidget();
}

HeardEvents::~HeardEvents()
{
    if (listening == this) listening = nullptr;
}

std::vector<HeardEvent> HeardEvents::of(QAccessible::Event type, const QObject* object) const
{
    std::vector<HeardEvent> found;
    for (const HeardEvent& e : events_)
        if (e.type == type && (!object || e.object == object)) found.push_back(e);
    return found;
}

std::vector<HeardEvent> HeardEvents::spoken() const
{
    std::vector<HeardEvent> said;
    const QObject* on = onAtStart_;
    for (const HeardEvent& e : events_) {
        if (e.type == QAccessible::Focus) {
            on = e.object;
            said.push_back(e);
        } else if ((e.type == QAccessible::NameChanged || e.type == QAccessible::ValueChanged) && e.focused &&
                   e.object == on) {
            said.push_back(e);
        }
    }
    return said;
}

}  // namespace xylp::test

class XylpTestListener : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        if (!xylp::test::listening) return;
        QAccessibleInterface* about = event->accessibleInterface();
        xylp::test::listening->add({event->type(), event->object(), event->child(),
                                    about ? about->text(QAccessible::Name) : QString(),
                                    about ? about->text(QAccessible::Description) : QString(),
                                    event->object() && event->object() == static_cast<QObject*>(QApplication::focusWidget())});
    }
};

class XylpTestListenerPlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibility_events.json")

public:
    // Qt keeps the bridge it asks for until the program ends and never deletes it: it lives here.
    QAccessibleBridge* create(const QString&) override { return &listener_; }

private:
    XylpTestListener listener_;
};

Q_IMPORT_PLUGIN(XylpTestListenerPlugin)

#include "accessibility_events.moc"
