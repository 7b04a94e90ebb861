/*
 * Writes the filter settings as text lines in a fixed order and turns such lines back into a list
 * of changes. One Layout, built on first use, describes the form and the controls of each line;
 * schemeLines walks it to write and readSchemeLines walks it to read, which keeps the two sides in
 * step. Reading first checks the length and the fixed lines, then collects changes in line order.
 * No control is touched here: the caller applies the changes together with the conditions attached
 * to them.
 */
#include "reduction/scheme_file.h"

#include "core/conventions.h"
#include "reduction/common_filter.h"
#include "reduction/filter_conditions.h"

#include <cmath>

namespace xylp {

namespace {

// The form of one line of the layout.
enum class Form {
    Header,          // "[name]", written, checked, never read
    Fixed,           // lines 2 and 11
    Switch,          // "Enabled=1" / "Enabled=0" of a check box (or Option8)
    Text,            // "Num=" + the text while its switch is on
    Range,           // key=v,first,second,0
    Ac,              // AC值=v,<whole text>
    Flag,            // key=1 / key=0
    PositionSwitch,  // 第1位奇偶判断.value=1
    Choice,          // Option1(0).Value =0 / Option1(1).Value =1
    PadTab,          // line 13
    PadReds,         // line 14
    PadBlues,        // line 15
    DifferenceList,  // Check2(k).Value = v,<list>,0
};

// One description serves both directions, so a change in how a form uses these members has to be
// made in schemeLines and in readLine. Members that a form does not use stay empty.
struct Line {
    Form form;
    QString literal;  // header text, fixed text, key, position-switch literal without the value
    QString control;  // the check box or option button (Text: the text box)
    QString first;    // Range, Ac, DifferenceList: first text box; Choice: first option; Text: its switch
    QString second;   // Range: second text box; Choice: second option
    bool option = false;      // Switch, Flag: the control is an option button
    bool clearsOnZero = true;  // Switch: "Enabled=0" unticks (not on line 5)
    bool evenChoice = false;  // Choice: odd/even ("1" selects the second) rather than prime/composite
};

QString utf8Text(const char* s) { return QString::fromUtf8(s); }

// "Option1_0" -> "Option1(0)": the name of a control array element as the keys write it.
QString arrayName(const QString& objectName)
{
    // Cuts at the last "_", so the name must contain one; "Check1_12" becomes "Check1(12)".
    const qsizetype bar = objectName.lastIndexOf(u'_');
    return objectName.left(bar) + u'(' + objectName.mid(bar + 1) + u')';
}

// The helpers append a line together with the names of its controls; where a line is pushed
// directly, its names are added beside it. A line's index is its line number minus one, so
// inserting a line moves the later ones and files written before no longer match.
struct Layout {
    std::vector<Line> lines;
    SchemeControlNames names;

    void header(const char* text) { lines.push_back({Form::Header, utf8Text(text)}); }
    void fixed(const char* text) { lines.push_back({Form::Fixed, utf8Text(text)}); }
    void toggle(const QString& box, bool option = false, bool clearsOnZero = true)
    {
        Line l{Form::Switch, {}, box};
        l.option = option;
        l.clearsOnZero = clearsOnZero;
        lines.push_back(l);
        (option ? names.options : names.checks) << box;
    }
    void text(const QString& box, const QString& sw)
    {
        // The switch goes into first: schemeLines writes the text just while it is on, and
        // readLine passes it on as the condition of the change. Its name is registered by its own
        // toggle line, not here.
        lines.push_back({Form::Text, {}, box, sw});
        names.texts << box;
    }
    void range(const QString& key, const QString& box, const QString& first, const QString& second)
    {
        lines.push_back({Form::Range, key, box, first, second});
        names.checks << box;
        names.texts << first << second;
    }
    void range(const QString& key, const RangeDesign& d) { range(key, d.box, d.lower, d.upper); }
    void flag(const QString& key, const QString& control, bool option)
    {
        Line l{Form::Flag, key, control};
        l.option = option;
        lines.push_back(l);
        (option ? names.options : names.checks) << control;
    }
    void position(const PairDesign& d, bool even)
    {
        // A position takes two lines, the tick and then the choice. The choice line has no
        // literal, because its key is built from whichever option is written.
        lines.push_back({Form::PositionSwitch, d.box + QStringLiteral(".value="), d.box});
        Line l{Form::Choice, {}, {}, d.first, d.second};
        l.evenChoice = even;
        lines.push_back(l);
        names.checks << d.box;
        names.options << d.first << d.second;
    }

    Layout()
    {
        // The order of the calls from here on is the file format itself.
        header("[Issue]");
        fixed("471");
        header("[主区]");
        header("[胆码]");
        // An option button; with clearsOnZero false, reading "Enabled=0" leaves it as it is.
        toggle(QStringLiteral("Option8"), true, false);
        text(QStringLiteral("Text19"), QStringLiteral("Option8"));
        header("[分组过滤]");
        toggle(QStringLiteral("分组过滤"));
        text(QStringLiteral("Text39"), QStringLiteral("分组过滤"));
        header("[旋转矩阵]");
        fixed("Enabled=0");
        header("[所选号码]");
        lines.push_back({Form::PadTab});
        lines.push_back({Form::PadReds});
        lines.push_back({Form::PadBlues});
        // The three pad lines carry no control names, so the 33 red boxes, 16 blue boxes and six
        // lists are registered separately.
        for (int n = 1; n <= 33; ++n) names.checks << QStringLiteral("Check1_%1").arg(n);
        for (int n = 1; n <= 16; ++n) names.checks << QStringLiteral("Check15_%1").arg(n);
        for (int k = 0; k < 6; ++k) names.texts << QStringLiteral("Text43_%1").arg(k);

        header("[基本缩号]");
        toggle(QStringLiteral("基本缩号条件"));
        for (int i = 0; i < kCommonRows; ++i) {
            const CommonRowDesign& d = commonRowDesigns()[size_t(i)];
            const QString box = utf8Text(d.box);
            // This row has one text box whose content may itself contain commas. A Range line
            // would split it, so it gets its own form.
            if (CommonRow(i) == CommonRow::Ac) {
                lines.push_back({Form::Ac, box, box, utf8Text(d.lowerBox)});
                names.checks << box;
                names.texts << utf8Text(d.lowerBox);
                continue;
            }
            // The first row is written under a fixed key; the other rows use their box name as
            // key.
            range(i == 0 ? QStringLiteral("和值") : box, box, utf8Text(d.lowerBox), utf8Text(d.upperBox));
        }

        header("[尾数选号]");
        toggle(design::lastDigitSwitch().box);
        for (const RangeDesign& d : design::lastDigits()) range(arrayName(d.box), d);
        range(design::sameDigitGroups().box, design::sameDigitGroups());
        range(design::lastDigitSum().box, design::lastDigitSum());

        header("[遗漏选号]");
        toggle(design::omissionSwitch().box);
        for (const RangeDesign& d : design::omissionClasses()) range(arrayName(d.box), d);
        range(design::omissionSum().box, design::omissionSum());

        header("[区间缩号]");
        toggle(design::zoneSwitch().box);
        for (const RangeDesign& d : design::zones()) range(arrayName(d.box), d);

        header("[余数]");
        toggle(design::remainderSwitch().box);
        // Ordered by divisor, then remainder: 3 + 4 + ... + 9 makes 42 lines.
        for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
            for (int r = 0; r < m; ++r) range(arrayName(design::remainder(m, r).box), design::remainder(m, r));

        header("[Check_201判断]");
        toggle(design::roadSwitch().box);
        for (const RangeDesign& d : design::roadCounts()) range(arrayName(d.box), d);
        const PatternDesign& roads = design::roadPatterns();
        for (int k = 0; k < 16; ++k) {
            const QString box = QStringLiteral("%1_%2").arg(roads.prefix).arg(k);
            flag(arrayName(box), box, false);
        }
        flag(roads.all, roads.all, true);
        flag(roads.any, roads.any, true);

        header("[按位判断]");
        toggle(design::positionRangeSwitch().box);
        for (const RangeDesign& d : design::positionRanges()) range(arrayName(d.box), d);
        toggle(design::oddEvenSwitch().box);
        for (const PairDesign& d : design::oddEvenPairs()) position(d, true);
        toggle(design::primeSwitch().box);
        for (const PairDesign& d : design::primePairs()) position(d, false);

        header("[冷温热判断]");
        toggle(design::heatSwitch().box);
        // The ".Value" ending also decides the spacing: schemeLines writes " = " after such keys
        // and "=" after the others.
        for (const RangeDesign& d : design::heatCounts()) range(d.box + QStringLiteral(".Value"), d);
        const PatternDesign& heat = design::heatPatterns();
        flag(heat.all, heat.all, true);
        flag(heat.any, heat.any, true);

        header("[位差缩号]");
        toggle(design::neighbourSwitch().box);
        for (const TextDesign& d : design::neighbourPairs()) {
            lines.push_back({Form::DifferenceList, arrayName(d.box) + QStringLiteral(".Value"), d.box, d.text});
            names.checks << d.box;
            names.texts << d.text;
        }
        range(design::neighbourSum().box + QStringLiteral(".Value"), design::neighbourSum());

        header("[相生相克]");
        toggle(QStringLiteral("相生相克过滤"));
        text(QStringLiteral("Text41"), QStringLiteral("相生相克过滤"));
        header("[和值特征过滤]");
        toggle(QStringLiteral("和值特征过滤"));
        text(QStringLiteral("Text21"), QStringLiteral("和值特征过滤"));
        // readSchemeLines indexes the layout up to kSchemeLines, so the two must agree. The check
        // is active just in builds with Qt assertions enabled.
        Q_ASSERT(lines.size() == size_t(kSchemeLines));
    }
};

const Layout& layout()
{
    // Built once on the first call and kept for the rest of the program, so the reference that
    // schemeControlNames returns into it stays valid.
    static const Layout l;
    return l;
}

QString bitText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The value of a line: the text after its first "=" up to a next "=", trimmed.
bool value(const QString& line, QString* out)
{
    // "Num=3 5=7" gives "3 5". readState differs here: it keeps what follows a second "=".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return false;
    *out = line.mid(eq + 1).section(u'=', 0, 0).trimmed();
    return true;
}

SchemeChange check(const QString& box, bool on, int tab = -1)
{
    // tab ties the change to pad tab 0 or 1; the default -1 marks a change tied to neither.
    SchemeChange c{SchemeChange::Kind::Check, box, on};
    c.onlyOnTab = tab;
    return c;
}

SchemeChange setText(const QString& box, const QString& text, const QString& onlyIfOn = {}, int tab = -1)
{
    // onlyIfOn names the switch the text depends on; left empty, there is no such condition.
    SchemeChange c{SchemeChange::Kind::Text, box};
    c.text = text;
    c.onlyIfOn = onlyIfOn;
    c.onlyOnTab = tab;
    return c;
}

SchemeChange option(const QString& name, bool on) { return {SchemeChange::Kind::Option, name, on}; }

// The change of a line's own check box or option button.
SchemeChange controlChange(const Line& l, bool on) { return l.option ? option(l.control, on) : check(l.control, on); }

// A line "key=v,rest": the line's check box ticked when the first field of its value is "1". The
// value, trimmed, in *v and the place of its first "," (-1 when none) in *comma; false when the
// line has no "=" and so nothing to read.
bool readState(const Line& l, const QString& line, std::vector<SchemeChange>& out, QString* v, qsizetype* comma)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return false;
    *v = line.mid(eq + 1).trimmed();
    // Added before the comma is looked for, so a value of just "1" ticks the box and leaves the
    // text alone.
    out.push_back(check(l.control, v->section(u',', 0, 0) == QStringLiteral("1")));
    *comma = v->indexOf(u',');
    return true;
}

// The pad lines on "基本选号": every box of the pad unticked, then the listed numbers ticked.
void padNumbers(const QString& line, const QString& prefix, int count, std::vector<SchemeChange>& out)
{
    QString v;
    // Without "=" the pad is left as it is, which differs from "Num=" with nothing after it: that
    // unticks the whole pad.
    if (line.indexOf(u'=') < 0) return;
    v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // The unticking has to precede the ticking in the list, or the listed numbers would be cleared
    // again when the changes are applied in turn.
    for (int n = 1; n <= count; ++n) out.push_back(check(QStringLiteral("%1_%2").arg(prefix).arg(n), false, 0));
    const QStringList pieces = v.split(u' ');
    // At most count pieces are looked at, empty ones included. On the red pad "3 7 12" ticks three
    // boxes, while 2.5 or 40 ticks none.
    for (int i = 0; i < std::min<qsizetype>(count, pieces.size()); ++i) {
        if (pieces[i].isEmpty()) continue;
        const double n = readLenient(pieces[i]);
        if (n == std::floor(n) && n >= 1 && n <= count)
            out.push_back(check(QStringLiteral("%1_%2").arg(prefix).arg(int(n)), true, 0));
    }
}

// Expects a trimmed line and the layout entry of the same line number. Switch, PositionSwitch and
// PadTab lines must match exactly, and anything else adds no change; for Range and Flag a value
// other than "1" unticks the control.
void readLine(const Line& layoutLine, const QString& line, std::vector<SchemeChange>& out)
{
    QString v;
    qsizetype comma = -1;
    switch (layoutLine.form) {
    case Form::Header:
    case Form::Fixed:
        return;
    case Form::Switch:
        if (line == QStringLiteral("Enabled=1"))
            out.push_back(controlChange(layoutLine, true));
        else if (line == QStringLiteral("Enabled=0") && layoutLine.clearsOnZero)
            out.push_back(controlChange(layoutLine, false));
        return;
    case Form::Text:
        if (value(line, &v)) out.push_back(setText(layoutLine.control, v, layoutLine.first));
        return;
    case Form::Range: {
        if (!value(line, &v)) return;
        // split returns at least one element, so f[0] exists even for an empty value. "1,2,5,0"
        // ticks the box and sets 2 and 5; the closing 0 is not read, and an absent field leaves
        // its text box unchanged.
        const QStringList f = v.split(u',');
        out.push_back(check(layoutLine.control, f[0] == QStringLiteral("1")));
        if (f.size() > 1) out.push_back(setText(layoutLine.first, f[1]));
        if (f.size() > 2) out.push_back(setText(layoutLine.second, f[2]));
        return;
    }
    // "AC值=1,6,8" ticks the box and sets the text "6,8".
    case Form::Ac:
        // The state from the first field, the whole text after the first ",".
        if (readState(layoutLine, line, out, &v, &comma) && comma >= 0) out.push_back(setText(layoutLine.first, v.mid(comma + 1)));
        return;
    case Form::Flag:
        if (value(line, &v))
            out.push_back(controlChange(layoutLine, v == QStringLiteral("1")));
        return;
    case Form::PositionSwitch:
        // The whole line is compared, key included, so a line for another position changes
        // nothing.
        if (line == layoutLine.literal + QStringLiteral("1")) out.push_back(check(layoutLine.control, true));
        if (line == layoutLine.literal + QStringLiteral("0")) out.push_back(check(layoutLine.control, false));
        return;
    case Form::Choice: {
        if (!value(line, &v)) return;
        const QString first = v.section(u',', 0, 0);
        // The two kinds treat an unexpected value differently: odd/even falls to the first option,
        // prime/composite to the second.
        const bool second = layoutLine.evenChoice ? first == QStringLiteral("1") : first != QStringLiteral("0");
        out.push_back(option(second ? layoutLine.second : layoutLine.first, true));
        return;
    }
    case Form::PadTab:
        // This line precedes both pad lines, so the tab change stands in the list ahead of the
        // changes that depend on the tab.
        if (line == QStringLiteral("Enabled=1") || line == QStringLiteral("Enabled=0")) {
            SchemeChange c{SchemeChange::Kind::PadTab};
            c.tab = line == QStringLiteral("Enabled=1") ? 1 : 0;
            out.push_back(c);
        }
        return;
    case Form::PadReds: {
        // On "位势选号" the six lists, on "基本选号" the red pad.
        const QStringList pieces = line.split(u';');
        // With an "=" present both readings are added, the lists marked with tab 1 and the ticks
        // with tab 0. The key is cut off the first piece only; with fewer than six pieces the
        // remaining lists are not changed.
        const qsizetype eq = pieces[0].indexOf(u'=');
        if (eq >= 0) {
            out.push_back(setText(QStringLiteral("Text43_0"), pieces[0].mid(eq + 1), {}, 1));
            for (int k = 1; k < 6 && k < pieces.size(); ++k)
                out.push_back(setText(QStringLiteral("Text43_%1").arg(k), pieces[k], {}, 1));
        }
        padNumbers(line, QStringLiteral("Check1"), 33, out);
        return;
    }
    case Form::PadBlues:
        padNumbers(line, QStringLiteral("Check15"), 16, out);
        return;
    // In "1,2,5,0" the first comma is at 1 and the length is 7, so the three characters from index
    // 2 on give "2,5". In "1,0" the first comma is already the one before the final 0: there is no
    // list, and the text stays as it is.
    case Form::DifferenceList:
        // v,<list>,0: the state from the first field, the list between the first "," and the final
        // ",0". An empty line (the form of a box the older files did not write) has no "=".
        if (readState(layoutLine, line, out, &v, &comma) && comma >= 0 && v.endsWith(QStringLiteral(",0")) &&
            comma < v.size() - 2)
            out.push_back(setText(layoutLine.first, v.mid(comma + 1, v.size() - 2 - (comma + 1))));
        return;
    }
}

}  // namespace

const SchemeControlNames& schemeControlNames() { return layout().names; }

QStringList schemeLines(const SchemeControls& c)
{
    // Gives one line per layout entry in layout order, so line n of the result is what readLine
    // expects for entry n.
    QStringList out;
    for (const Line& l : layout().lines) {
        switch (l.form) {
        case Form::Header:
        case Form::Fixed:
            out << l.literal;
            break;
        case Form::Switch:
            out << QStringLiteral("Enabled=") + bitText(c.isOn(l.control));
            break;
        case Form::Text:
            // While the switch is off the text is left out, so saving and loading does not carry
            // it over.
            out << QStringLiteral("Num=") + (c.isOn(l.first) ? c.text(l.control) : QString());
            break;
        case Form::Range:
            // readLine trims the value, so both spacings read alike.
            out << l.literal + (l.literal.endsWith(QStringLiteral(".Value")) ? QStringLiteral(" = ") : QStringLiteral("=")) +
                       bitText(c.isOn(l.control)) + u',' + c.text(l.first) + u',' + c.text(l.second) + QStringLiteral(",0");
            break;
        case Form::Ac:
            out << l.literal + u'=' + bitText(c.isOn(l.control)) + u',' + c.text(l.first);
            break;
        case Form::Flag:
            out << l.literal + u'=' + bitText(c.isOn(l.control));
            break;
        case Form::PositionSwitch:
            out << l.literal + bitText(c.isOn(l.control));
            break;
        case Form::Choice:
            out << (c.isOn(l.first) ? arrayName(l.first) + QStringLiteral(".Value =0")
                                    : arrayName(l.second) + QStringLiteral(".Value =1"));
            break;
        case Form::PadTab:
            out << QStringLiteral("Enabled=") + bitText(c.padTab == 1);
            break;
        case Form::PadReds:
        case Form::PadBlues: {
            const bool reds = l.form == Form::PadReds;
            QString line = reds ? QStringLiteral("Num=") : QStringLiteral("Num1=");
            if (c.padTab == 1) {
                // On tab 1 the red line carries the six lists, joined as "a;b;c;d;e;f", and the
                // blue line is left empty. Having no "=", it makes padNumbers leave the blue pad
                // alone.
                if (!reds) line.clear();
                QStringList lists;
                for (int k = 0; k < 6; ++k) lists << c.text(QStringLiteral("Text43_%1").arg(k)).trimmed();
                if (reds) line += lists.join(u';');
            } else {
                // A blank follows each number, the last one too; it is trimmed off on reading.
                for (int n = 1; n <= (reds ? 33 : 16); ++n)
                    if (c.isOn(QStringLiteral("%1_%2").arg(reds ? QStringLiteral("Check1") : QStringLiteral("Check15")).arg(n)))
                        line += QString::number(n) + u' ';
            }
            out << line;
            break;
        }
        case Form::DifferenceList:
            out << l.literal + QStringLiteral(" = ") + bitText(c.isOn(l.control)) + u',' + c.text(l.first) + QStringLiteral(",0");
            break;
        }
    }
    return out;
}

SchemeReading readSchemeLines(const QStringList& lines)
{
    SchemeReading r;
    const auto& design = layout().lines;
    for (int n = 1; n <= kSchemeLines; ++n) {
        const Line& l = design[size_t(n - 1)];
        // The length test comes first, as it guards lines[n - 1]. A text that is too short reports
        // the first line it lacks, unless an earlier fixed line differs; lines beyond kSchemeLines
        // are ignored.
        if (n > lines.size() ||
            ((l.form == Form::Header || l.form == Form::Fixed) && lines[n - 1].trimmed() != l.literal)) {
            r.faultLine = n;
            return r;
        }
    }
    // A second pass, so a text with a fault returns without a single change. Changes keep the line
    // order, which puts a switch ahead of the text that depends on it.
    for (int n = 1; n <= kSchemeLines; ++n) readLine(design[size_t(n - 1)], lines[n - 1].trimmed(), r.changes);
    return r;
}

QString schemeLayoutMessage(const QString& file, int line)
{
    // The line number counts from 1, as faultLine does.
    return QStringLiteral("方案文件格式不对，没有导入：%1，第%2行").arg(shownPath(file)).arg(line);
}

}  // namespace xylp
