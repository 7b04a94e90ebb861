// The reduction window with its condition dialogs built straight on it (as the window registry
// builds them), helpers that find the dialogs' controls by name, and the window's filter pass.
#pragma once

#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "reduction/ui/pad_label.h"
#include "reduction_window_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace xylp::test {

struct DialogFixture : WindowFixture {
    MsgBox::Script msgs;
    FileDialogs::Script files;
    QStringList shownWindows;
    QStringList builtWindows{QStringLiteral("Form24"), QStringLiteral("Form21")};

    Form33::WindowOpener opener()
    {
        return {[this](const QString& name) -> QWidget* {
                    shownWindows << name;
                    return nullptr;
                },
                [this](const QString& name) { return builtWindows.contains(name); }};
    }
    // Opens a dialog on the window, as its hover button would.
    template <class D, class... Extra>
    D* open(Extra&&... extra)
    {
        auto* d = new D(w.get(), opener(), std::forward<Extra>(extra)...);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        return d;
    }
    template <class T>
    static T* in(QWidget* d, const QString& name)
    {
        T* c = d->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static void press(QWidget* d, const QString& name) { QTest::mouseClick(in<QAbstractButton>(d, name), Qt::LeftButton); }
    static PadLabel* label(QWidget* d, int n) { return in<PadLabel>(d, QStringLiteral("Label1_%1").arg(n)); }
    static void mark(QWidget* d, std::initializer_list<int> numbers)
    {
        for (int n : numbers) QTest::mouseClick(label(d, n), Qt::LeftButton);
    }
    static void choose(QWidget* d, const QString& combo, const QString& text)
    {
        auto* c = in<QComboBox>(d, combo);
        c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
    static QStringList lines(QWidget* d)
    {
        QStringList out;
        auto* list = in<QListWidget>(d, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static void clickLine(QWidget* d, int row)
    {
        auto* list = in<QListWidget>(d, QStringLiteral("List1"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QString box(const QString& name) const { return child<QLineEdit>(name)->text(); }
    void setBox(const QString& name, const QString& text) { child<QLineEdit>(name)->setText(text); }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Generates every ticket of reds first..last with blue 01 and returns their count.
    long long generate(int first, int last)
    {
        for (int n = first; n <= last; ++n) tickRed(n);
        tickBlue(1);
        click(QStringLiteral("cshm"));
        msgs.clear();
        return state.ticket_count;
    }
    // Runs the filter pass with the one condition box ticked and its text.
    long long passWith(const QString& check, const QString& text, const QString& textBox)
    {
        child<QCheckBox>(check)->setChecked(true);
        setBox(textBox, text);
        click(QStringLiteral("后缩号"));
        return state.ticket_count;
    }
};

}  // namespace xylp::test
