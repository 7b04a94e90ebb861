// Condition scheme files (*.flt): the values of the reduction window's condition controls in a
// fixed layout of 188 lines, read back by line number alone. Section headers and keys are for the
// human reader. Writing turns the controls' values into the lines; reading checks the layout first
// (at least 188 lines, every header and the fixed lines 2 "471" and 11 "Enabled=0" in place) and
// then turns the lines into control changes in file order, which the window applies one by one.
// Lines after 188 are ignored; values are placed as they stand.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

constexpr int kSchemeLines = 188;

// The value of every control a scheme holds, by object name ("Check1_3", "Text36_7", "与_201").
struct SchemeControls {
    QHash<QString, bool> on;        // check boxes ticked, option buttons selected
    QHash<QString, QString> texts;  // text boxes
    int padTab = 0;                 // SSTab1: 0 "基本选号" (the pads), 1 "位势选号" (the lists)

    bool isOn(const QString& name) const { return on.value(name); }
    QString text(const QString& name) const { return texts.value(name); }
};

// The controls a scheme holds, by kind.
struct SchemeControlNames {
    QStringList checks;   // check boxes
    QStringList options;  // option buttons
    QStringList texts;    // text boxes
};
const SchemeControlNames& schemeControlNames();

// The 188 lines of the scheme of these values (without line ends).
QStringList schemeLines(const SchemeControls& controls);

// One change that reading makes. It applies only while its condition holds at that moment (a
// text line only while its switch is on, the pad lines only on their tab).
struct SchemeChange {
    enum class Kind { Check, Option, Text, PadTab };
    Kind kind = Kind::Check;
    QString control;   // object name; none for PadTab
    bool on = false;   // Check: ticked; Option: selected (false clears it, leaving its partner)
    QString text;      // Text
    int tab = 0;       // PadTab
    QString onlyIfOn;  // a check box or option button that must be ticked/selected
    int onlyOnTab = -1;  // the pad tab that must be shown; -1 for any
};

struct SchemeReading {
    int faultLine = 0;  // the first line at fault in the layout; 0 when it is right
    std::vector<SchemeChange> changes;  // in file order; empty when the layout is wrong
};

SchemeReading readSchemeLines(const QStringList& lines);

// "方案文件格式不对，没有导入：<file>，第<line>行"
QString schemeLayoutMessage(const QString& file, int line);

}  // namespace xylp
