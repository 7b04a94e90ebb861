// The program's windows by name ("Form6", "Form19", "蓝球走势" ...). Each window is one instance:
// created on its first show (or first use, hidden), shown modeless, brought to the front when shown
// again, and closed with every other one when the main window unloads. A window closed by the user
// is destroyed; its next show creates it afresh.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace xylp {

struct SharedState;
class WindowRegistry;
class Form1;

// What a window is built with.
struct WindowContext {
    SharedState& state;
    WindowRegistry& windows;
    Form1* main = nullptr;
};

// Builds a window (without a parent; the registry owns it).
using WindowFactory = std::function<QWidget*(WindowContext&)>;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    explicit WindowRegistry(SharedState& state, QObject* parent = nullptr);
    ~WindowRegistry() override;

    void setMainWindow(Form1* main) { context_.main = main; }
    WindowContext& context() { return context_; }

    // Makes a window available under its name (a later factory replaces an earlier one).
    void add(const QString& name, WindowFactory factory);
    bool isAvailable(const QString& name) const;
    // The names of every window that can be opened, in name order.
    QStringList availableNames() const;

    // Shows the window modeless and brings it to the front, creating it first when it does not
    // exist. Nothing when no window of that name is built.
    QWidget* show(const QString& name);
    // The window, created hidden when it does not exist yet and create is true.
    QWidget* instance(const QString& name, bool create = true);
    // The window when it exists, otherwise nullptr.
    QWidget* find(const QString& name) const;
    QStringList openNames() const;

    // Closes and destroys every window (the main window's unload).
    void closeAll();

signals:
    void availabilityChanged();
    void windowCreated(const QString& name, QWidget* window);

private:
    WindowContext context_;
    std::map<QString, WindowFactory> factories_;
    std::map<QString, QPointer<QWidget>> open_;
};

// What the program is made of above the main window: every window it can open, and the parts of
// the main window that other windows' code owns (the plan area in SSTab1, SSTab2 and Frame4, with
// its load hooks). The program's composition root (src/app) installs it once before the main
// window is built; the main window's constructor registers the windows and attaches the parts.
struct WindowCatalog {
    std::function<void(WindowRegistry&)> registerWindows;
    std::function<void(Form1&)> attachMainWindowParts;
};
void installWindowCatalog(WindowCatalog catalog);
const WindowCatalog& installedWindowCatalog();

}  // namespace xylp
