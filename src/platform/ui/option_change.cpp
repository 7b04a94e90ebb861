#include "platform/ui/option_change.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <memory>

namespace xylp {

void onOptionChange(QAbstractButton* option, QObject* context, std::function<void()> handler)
{
    if (!option || !handler) return;
    // A radio button reacts to being chosen, not to being released when another one is.
    const bool chosenOnly = qobject_cast<QRadioButton*>(option) != nullptr;
    auto running = std::make_shared<bool>(false);
    QObject::connect(option, &QAbstractButton::toggled, context,
                     [chosenOnly, running, handler = std::move(handler)](bool on) {
                         if ((chosenOnly && !on) || *running) return;
                         *running = true;
                         struct Reset {
                             bool& flag;
                             ~Reset() { flag = false; }
                         } reset{*running};
                         handler();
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
