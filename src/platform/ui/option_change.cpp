#include "platform/ui/option_change.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <memory>

namespace xylp {

namespace {
// What one connection remembers between the signals of a click.
struct Reaction {
    std::function<void()> handler;
    bool chosenOnly = false;  // a radio button: no reaction to being released by another's choice
    bool running = false;     // the handler is running: a change it makes does not run it again
    bool ranInClick = false;  // the click under way has already run the handler through its change

    void run()
    {
        if (running) return;
        running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running};
        handler();
    }
};
}  // namespace

void onOptionChange(QAbstractButton* option, QObject* context, std::function<void()> handler)
{
    if (!option || !handler) return;
    auto r = std::make_shared<Reaction>();
    r->handler = std::move(handler);
    r->chosenOnly = qobject_cast<QRadioButton*>(option) != nullptr;
    // Every click (mouse, keyboard, a screen reader's press, the program's click()) is pressed,
    // may change the state, then clicked: the handler runs once, at the change, or at the click
    // when the click changed nothing (the option chosen already). A change without a click (a
    // screen reader's toggle, the program) runs it at the change.
    QObject::connect(option, &QAbstractButton::pressed, context, [r] { r->ranInClick = false; });
    QObject::connect(option, &QAbstractButton::toggled, context, [r](bool on) {
        if (r->chosenOnly && !on) return;
        r->ranInClick = true;
        r->run();
    });
    QObject::connect(option, &QAbstractButton::clicked, context, [r] {
        if (!r->ranInClick) r->run();
        r->ranInClick = false;
    });
}

void onOptionChange(QButtonGroup* group, QObject* context, std::function<void(int)> handler)
{
    if (!group || !handler) return;
    for (QAbstractButton* b : group->buttons()) {
        const int id = group->id(b);
        onOptionChange(b, context, [handler, id] { handler(id); });
    }
}

}  // namespace xylp
