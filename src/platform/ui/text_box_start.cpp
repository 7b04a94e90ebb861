#include "platform/ui/text_box_start.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace xylp {

namespace {
void showStart(QLineEdit* box)
{
    if (!box->hasFocus()) box->setCursorPosition(0);
}

class TextBoxStart : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every widget is polished once before it is first shown.
        if (event->type() != QEvent::Polish) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->property(kWatched).toBool()) return false;
        box->setProperty(kWatched, true);
        connect(box, &QLineEdit::textChanged, box, [box] { showStart(box); });
        showStart(box);
        return false;
    }

private:
    static constexpr const char* kWatched = "xylpShowsStart";
};
}  // namespace

void installTextBoxStart(QApplication& app)
{
    static QApplication* installedOn = nullptr;
    if (installedOn == &app) return;
    installedOn = &app;
    app.installEventFilter(new TextBoxStart(&app));
}

}  // namespace xylp
