#include "platform/ui/text_box_start.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace xylp {

namespace {
// A text the user typed leaves the box modified; a text the program set does not.
void showStart(QLineEdit* box)
{
    if (!box->isModified()) box->setCursorPosition(0);
}

class TextBoxStart : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            // Every widget is polished once before it is first shown.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (!box || box->property(kWatched).toBool()) return false;
            box->setProperty(kWatched, true);
            connect(box, &QLineEdit::textChanged, box, [box] { showStart(box); });
            showStart(box);
        } else if (event->type() == QEvent::FocusIn) {
            // Qt selects a box's whole text, caret at its end, when the focus comes to it from
            // the keyboard or with its window; the box goes on showing its beginning. A click
            // puts the caret where the user clicked.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (!box || !box->property(kWatched).toBool()) return false;
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
            QTimer::singleShot(0, box, [box] { showStart(box); });
        }
        return false;
    }

private:
    static constexpr const char* kWatched = "xylpShowsStart";
};
}  // namespace

void installTextBoxStart(QApplication& app)
{
    // (Gone with the application that owns it: a second application made after the first, even at
    // the same address, gets one of its own.)
    static QPointer<TextBoxStart> installed;
    if (installed && installed->parent() == &app) return;
    installed = new TextBoxStart(&app);
    app.installEventFilter(installed);
}

void setBoxText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace xylp
