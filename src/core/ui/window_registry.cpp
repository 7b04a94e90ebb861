/*
 * Keeps window factories and live windows in two maps under the same names. show() goes through
 * instance(), which returns the open window or runs the factory with the shared context and
 * records the result. The open map holds QPointers, so a destroyed window reads as null and the
 * next request builds a new one.
 */
#include "core/ui/window_registry.h"

#include <QWidget>

namespace xylp {

namespace {
WindowCatalog& catalogSlot()
{
    static WindowCatalog catalog;
    return catalog;
}
}  // namespace

void installWindowCatalog(WindowCatalog catalog)
{
    catalogSlot() = std::move(catalog);
}

const WindowCatalog& installedWindowCatalog()
{
    return catalogSlot();
}

WindowRegistry::WindowRegistry(SharedState& state, QObject* parent)
    : QObject(parent), context_{state, *this, nullptr}
{
}

WindowRegistry::~WindowRegistry() { closeAll(); }

void WindowRegistry::add(const QString& name, WindowFactory factory)
{
    if (!factory)
        return;
    // A window already open stays as it is; the new factory serves the next creation.
    factories_[name] = std::move(factory);
    emit availabilityChanged();
}

bool WindowRegistry::isAvailable(const QString& name) const { return factories_.count(name) > 0; }

QStringList WindowRegistry::availableNames() const
{
    QStringList names;
    for (const auto& entry : factories_) names << entry.first;
    return names;
}

QWidget* WindowRegistry::find(const QString& name) const
{
    const auto it = open_.find(name);
    return it == open_.end() ? nullptr : it->second.data();
}

QWidget* WindowRegistry::instance(const QString& name, bool create)
{
    if (QWidget* w = find(name))
        return w;
    if (!create)
        return nullptr;
    const auto it = factories_.find(name);
    if (it == factories_.end())
        return nullptr;
    QWidget* w = it->second(context_);
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    open_[name] = w;
    // Sent after the window is recorded, so a receiver calling find() with this name gets it.
    emit windowCreated(name, w);
    return w;
}

QWidget* WindowRegistry::show(const QString& name)
{
    QWidget* w = instance(name, true);
    if (!w)
        return nullptr;
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QStringList WindowRegistry::openNames() const
{
    QStringList names;
    // Destroyed windows leave their entry behind with a null pointer, which is skipped.
    for (const auto& [name, w] : open_)
        if (w)
            names << name;
    return names;
}

void WindowRegistry::closeAll()
{
    // Taken out first: a window that opens another while it closes must not disturb the walk.
    auto windows = std::move(open_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    open_.clear();
    for (auto& [name, w] : windows) {
        if (!w)
            continue;
        // close() can be refused or destroy the window itself; the QPointer then makes the delete
        // below act on a live window or on null.
        w->close();
        delete w.data();  // at once, not when the event loop gets to it: the program is ending
    }
}

}  // namespace xylp
