/*
 * Moves the reduction window's settings to and from scheme files. Saving takes a snapshot of the
 * named controls, turns it into lines and writes them; loading parses the whole file into a list
 * of changes and then plays them back on the controls in order. The object keeps no settings
 * itself: the window's widgets are the state, reached by object name, and the last file name
 * belongs to the window too. It must therefore be constructed after the window has built its
 * controls.
 */
#include "reduction/ui/scheme_file_control.h"

#include "platform/text_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "reduction/ui/condition_widgets.h"
#include "reduction/ui/reduction_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace xylp {

namespace {

// Looks for a check box of this name first, then for a radio button. A partly checked box counts
// as off, and so does a name that matches neither.
bool isOn(const QWidget* root, const QString& name)
{
    if (const auto* box = root->findChild<QCheckBox*>(name)) return box->checkState() == Qt::Checked;
    if (const auto* option = root->findChild<QRadioButton*>(name)) return option->isChecked();
    return false;
}
}  // namespace

// The window is the QObject parent, so it deletes this object and the window reference stays valid
// for the object's lifetime.
SchemeFileControl::SchemeFileControl(Form33& window) : QObject(&window), window_(window)
{
    const std::pair<const char*, void (SchemeFileControl::*)()> buttons[] = {{"保存方案", &SchemeFileControl::save},
                                                                            {"导入方案", &SchemeFileControl::load}};
    for (const auto& [name, handler] : buttons) {
        // The search happens once, here; a button created later would be neither enabled nor
        // connected.
        if (auto* b = window.findChild<QPushButton*>(QString::fromUtf8(name))) {
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, handler);
        }
    }
}

SchemeControls SchemeFileControl::controls() const
{
    SchemeControls c;
    const SchemeControlNames& names = schemeControlNames();
    // Check boxes and radio buttons share one map, so their names must not overlap.
    for (const QStringList* list : {&names.checks, &names.options})
        for (const QString& name : *list) c.on[name] = isOn(&window_, name);
    for (const QString& name : names.texts) {
        const auto* box = window_.findChild<QLineEdit*>(name);
        c.texts[name] = box ? box->text() : QString();
    }
    // Without the tab widget, padTab keeps the value SchemeControls starts with.
    if (const auto* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"))) c.padTab = tabs->currentIndex();
    return c;
}

// Tells whether a change's conditions are met at this moment. An empty onlyIfOn and a negative
// onlyOnTab set no condition; when both are given, both must be met.
bool SchemeFileControl::holds(const SchemeChange& change) const
{
    if (!change.onlyIfOn.isEmpty() && !isOn(&window_, change.onlyIfOn)) return false;
    if (change.onlyOnTab >= 0) {
        const auto* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        if (!tabs || tabs->currentIndex() != change.onlyOnTab) return false;
    }
    return true;
}

void SchemeFileControl::apply(const std::vector<SchemeChange>& changes)
{
    for (const SchemeChange& c : changes) {
        // Tested just before its own change, not for the list in advance: if one change ticks a
        // box, a later change with onlyIfOn naming that box goes through. Reordering the list
        // could therefore alter the outcome.
        if (!holds(c)) continue;
        switch (c.kind) {
        case SchemeChange::Kind::Check:
            // Qt runs directly connected handlers inside setChecked, so their effects are in place
            // before the next change is tested.
            if (auto* box = window_.findChild<QCheckBox*>(c.control)) box->setChecked(c.on);
            break;
        case SchemeChange::Kind::Option:
            setOption(window_.findChild<QRadioButton*>(c.control), c.on);
            break;
        case SchemeChange::Kind::Text:
            if (auto* box = window_.findChild<QLineEdit*>(c.control)) box->setText(c.text);
            break;
        case SchemeChange::Kind::PadTab:
            if (auto* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"))) tabs->setCurrentIndex(c.tab);
            break;
        }
    }
}

void SchemeFileControl::save()
{
    QString& last = window_.dialogFileName();
    const SharedState& state = window_.state();
    const QString name = state.drawNumberText(state.last_draw_index) + QStringLiteral(".flt");
    // Keeps the folder of the last file but not its name: after "D:/a/x.txt" the proposal is
    // "D:/a/" plus the draw number and ".flt".
    const QString proposed = last.isEmpty() ? name : QFileInfo(last).path() + u'/' + name;
    const QString path = FileDialogs::saveFile(&window_, QStringLiteral("保存方案"), proposed,
                                               QStringLiteral("投注方案文件(*.flt)"));
    if (path.isEmpty()) {
        MsgBox::show(&window_, QStringLiteral("没有输入文件名"), MsgBox::Buttons::Ok, MsgBox::Icon::None, kReductionMessageTitle);
        return;
    }
    // last is a reference, so this updates the window's own name, which the ticket dialogs use as
    // well.
    last = path;
    QString error;
    if (!TextFile::writeText(path, schemeLines(controls()).join(QStringLiteral("\r\n")), &error)) {
        MsgBox::show(&window_, QStringLiteral("方案没有保存。\n") + error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning,
                     kReductionMessageTitle);
    }
}

void SchemeFileControl::load()
{
    QString& last = window_.dialogFileName();
    const QString path = FileDialogs::openFile(&window_, QStringLiteral("星渊罗盘缩号方案导入"), last,
                                               QStringLiteral("All Files (*.flt)"));
    if (path.isEmpty()) return;
    last = path;
    QStringList lines;
    QString error;
    if (!TextFile::readLines(path, &lines, &error)) {
        MsgBox::show(&window_, schemeLayoutMessage(path, 1) + u'\n' + error, MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, kReductionMessageTitle);
        return;
    }
    const SchemeReading reading = readSchemeLines(lines);
    // Zero means no fault. Returning here, before apply, keeps a faulty file from changing some of
    // the controls and not others.
    if (reading.faultLine != 0) {
        MsgBox::show(&window_, schemeLayoutMessage(path, reading.faultLine), MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, kReductionMessageTitle);
        return;
    }
    apply(reading.changes);
}

}  // namespace xylp
