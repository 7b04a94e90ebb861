/*
 * Supplies the shared parts of the condition dialogs: access to the reduction window's controls,
 * the number pad, and an editable list of condition items. A list dialog is assembled in steps:
 * the constructor makes the columns and list buttons, the helpers add settings, and finish() adds
 * the bottom row and loads the list from the condition box. From then on the list widget holds the
 * working state. Only confirm() writes it back to the box, so closing the dialog any other way
 * leaves the box as it was.
 */
#include "reduction/ui/condition_dialog.h"

#include "core/conventions.h"
#include "platform/ui/control_names.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/msg_box.h"
#include "reduction/condition_text.h"
#include "reduction/ui/pad_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace xylp {

namespace {
const QString kTitle = QStringLiteral("系统提示");

void message(QWidget* parent, const QString& text)
{
    MsgBox::show(parent, text, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kTitle);
}
}  // namespace

// Takes the parts two at a time. "All Files|*.fzl" becomes "All Files (*.fzl)", while
// "分组过滤条件(*.fzl)|*.fzl" keeps its description alone because that already carries the pattern in
// parentheses. A last description without a pattern is dropped.
QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        filters << (description.contains(u'(') ? description : description + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    // Qt separates the entries of a file-dialog filter with two semicolons.
    return filters.join(QStringLiteral(";;"));
}

// Duplicates are kept, so a caller that needs distinct numbers must remove them itself. For "7 40
// 3.5 12" the result is 7, 12: 40 is out of range and 3.5 is not whole.
std::vector<int> redNumbersIn(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral(" +"));
    std::vector<int> numbers;
    for (const QString& piece : line.split(blanks, Qt::SkipEmptyParts)) {
        const double v = readLenient(piece);
        // The range is tested before the conversion to int, so a huge value is never cast.
        if (v == std::floor(v) && v >= 1 && v <= 33) numbers.push_back(int(v));
    }
    return numbers;
}

// The dialog has no parent widget, so the form does not delete it; the connection to destroyed
// closes it instead. form_ is a QPointer and turns null when the form goes, which is why
// formControl() can still be called afterwards. CustomizeWindowHint switches off the default title
// bar buttons and leaves the title.
ConditionDialog::ConditionDialog(Form33* form, WindowOpener opener, const QString& name, const QString& caption)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form),
      opener_(std::move(opener))
{
    setObjectName(name);
    setWindowTitle(caption);
    // The dialog edits the reduction window's boxes: it closes with that window.
    if (form) connect(form, &QObject::destroyed, this, &QWidget::close);
}

// A missing box, or a form that is gone, counts as not ticked.
bool ConditionDialog::redTicked(int n) const
{
    auto* box = formControl<QCheckBox>(QStringLiteral("Check1_%1").arg(n));
    return box && box->isChecked();
}

// Cells are filled row by row from n - first: with first 1 and 11 columns, 12 lands in row 1,
// column 0. columns must not be zero. The caller has to place the returned host in a layout, since
// it has no parent yet.
QWidget* ConditionDialog::buildPad(int first, int last, int columns, bool twoDigits, const QString& picks)
{
    auto* host = new QWidget;
    auto* grid = new QGridLayout(host);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    // Indexed by the number itself, so entries below first stay null and every walk over pad_ has
    // to skip them. A second call replaces the pointers to the earlier pad.
    pad_.assign(size_t(last + 1), nullptr);
    QList<QAbstractButton*> numbers;
    for (int n = first; n <= last; ++n) {
        auto* label = new PadLabel(twoDigits ? twoDigit(n) : QString::number(n));
        label->setObjectName(QStringLiteral("Label1_%1").arg(n));
        grid->addWidget(label, (n - first) / columns, (n - first) % columns);
        pad_[size_t(n)] = label;
        numbers << label;
    }
    makeNumberPad(numbers);
    namePad(numbers, picks);
    return host;
}

void ConditionDialog::enablePadFromRedPad()
{
    for (size_t n = 0; n < pad_.size(); ++n) {
        if (!pad_[n]) continue;
        // The mark is cleared for disabled labels too, because markedCaptions() looks at the mark
        // alone and would still report them.
        pad_[n]->setMarked(false);
        pad_[n]->setEnabled(redTicked(int(n)));
    }
}

QStringList ConditionDialog::markedCaptions() const
{
    QStringList captions;
    for (PadLabel* label : pad_)
        if (label && label->marked()) captions << label->text();
    return captions;
}

// With enabledOnly, disabled labels keep the mark they have; without it every label of the pad is
// set.
void ConditionDialog::markAll(bool enabledOnly, bool on)
{
    for (PadLabel* label : pad_)
        if (label && (!enabledOnly || label->isEnabled())) label->setMarked(on);
}

QPushButton* ConditionDialog::makeButton(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

void ConditionDialog::closesWith(QPushButton* closeButton)
{
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    setDialogClose(this, closeButton);
}

// Both options get the host as their parent through its layout, which makes them exclusive with
// each other and independent of other radio buttons in the dialog.
QWidget* ConditionDialog::keepDropOptions()
{
    auto* host = new QWidget;
    auto* box = new QHBoxLayout(host);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(QStringLiteral("[过滤操作]")));
    keep_ = new QRadioButton(QStringLiteral("保留"));
    keep_->setObjectName(QStringLiteral("保留"));
    auto* drop = new QRadioButton(QStringLiteral("滤除"));
    drop->setObjectName(QStringLiteral("滤除"));
    keep_->setChecked(true);
    box->addWidget(keep_);
    box->addWidget(drop);
    box->addStretch();
    return host;
}

// Also false when keepDropOptions() was never called, so a dialog without these options reads as
// not keeping.
bool ConditionDialog::keepSelected() const { return keep_ && keep_->isChecked(); }

QPushButton* ConditionDialog::trendButton(const QString& window)
{
    auto* b = makeButton(QStringLiteral("走势"), QStringLiteral("走势"));
    // Availability is asked once, when the button is made; a chart window that becomes available
    // later does not enable it until the dialog is built again.
    b->setEnabled(opener_.available && opener_.available(window));
    // The window name is captured by value because the parameter is a reference that need not
    // outlive this call.
    connect(b, &QPushButton::clicked, this, [this, window] {
        if (opener_.show) opener_.show(window);
    });
    return b;
}

QPushButton* ConditionDialog::helpButton(const QString& text)
{
    auto* b = makeButton(QStringLiteral("帮助"), QStringLiteral("帮助"));
    connect(b, &QPushButton::clicked, this, [this, text] {
        MsgBox::show(this, text, MsgBox::Buttons::Ok, MsgBox::Icon::Information, windowTitle());
    });
    return b;
}

// design_ copies the struct but not the strings behind its pointers. They, and the files entry,
// must outlive the dialog, since finish(), confirm(), saveList() and loadList() read them later.
ListConditionDialog::ListConditionDialog(Form33* form, WindowOpener opener, const Design& design)
    : ConditionDialog(form, std::move(opener), QString::fromUtf8(design.name), QString::fromUtf8(design.caption)),
      design_(design)
{
    root_ = new QGridLayout(this);
    settings_ = new QVBoxLayout;
    buttons_ = new QVBoxLayout;
    right_ = new QVBoxLayout;
    root_->addLayout(settings_, 0, 0);
    root_->addLayout(buttons_, 0, 1);
    root_->addLayout(right_, 0, 2);
    root_->setColumnStretch(2, 1);

    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(220);
    List1->setAccessibleName(QStringLiteral("条件列表"));
    right_->addWidget(List1, 1);
    // itemClicked comes from the mouse; moving through the list with the keyboard does not call
    // lineClicked().
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lineClicked(item->text()); });

    auto* add = makeButton(QStringLiteral("添加"), QStringLiteral("添加=>"));
    replace_ = makeButton(QStringLiteral("替换"), QStringLiteral("替换>="));
    auto* remove = makeButton(QStringLiteral("删除"), QStringLiteral("删除<="));
    auto* clear = makeButton(QStringLiteral("全删"), QStringLiteral("全删<<"));
    for (QPushButton* b : {add, replace_, remove, clear}) buttons_->addWidget(b);
    connect(add, &QPushButton::clicked, this, &ListConditionDialog::add);
    connect(replace_, &QPushButton::clicked, this, &ListConditionDialog::replace);
    connect(remove, &QPushButton::clicked, this, &ListConditionDialog::remove);
    connect(clear, &QPushButton::clicked, List1, &QListWidget::clear);
}

QLabel* ListConditionDialog::heading(const QString& text)
{
    auto* label = new QLabel(text);
    settings_->addWidget(label);
    return label;
}

// The pad must exist before enablePadFromRedPad(), which walks pad_. The states are taken once, so
// later ticks in the reduction window do not reach an open dialog.
void ListConditionDialog::addRedPad()
{
    heading(QStringLiteral("[号码选择]"));
    settings_->addWidget(buildPad(1, 33, 11, true, QStringLiteral("红球")));
    enablePadFromRedPad();
    heading(QStringLiteral("[条件设置]"));
}

void ListConditionDialog::addCountRange(const QString& lower, const QString& upper)
{
    Combo1 = new QComboBox;
    Combo2 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (int c = 0; c <= 5; ++c) {
        Combo1->addItem(QString::number(c));
        Combo2->addItem(QString::number(c));
    }
    // lower and upper should be one of "0" to "5": these boxes are not editable, and
    // setCurrentText() ignores a text that is not in the list, leaving 0 selected.
    Combo1->setCurrentText(lower);
    Combo2->setCurrentText(upper);
    nameBounds(Combo1, Combo2, QStringLiteral("号码个数"));  // [下限] ≤号码个数≤ [上限]
    auto* row = new QHBoxLayout;
    row->addWidget(Combo1);
    row->addWidget(new QLabel(QStringLiteral("≤号码个数≤")));
    row->addWidget(Combo2);
    row->addStretch();
    settings_->addLayout(row);
}

// Selecting all marks only the enabled labels, that is, reds ticked in the reduction window after
// addRedPad(); clearing covers the whole pad.
void ListConditionDialog::addPadButtons()
{
    auto* all = makeButton(QStringLiteral("号码全选"), QStringLiteral("号码全选"));
    auto* none = makeButton(QStringLiteral("号码全清"), QStringLiteral("号码全清"));
    buttons_->addWidget(all);
    buttons_->addWidget(none);
    connect(all, &QPushButton::clicked, this, [this] { markAll(true, true); });
    connect(none, &QPushButton::clicked, this, [this] { markAll(false, false); });
}

// Until this is called Text1 is null, which editLine() checks.
QLineEdit* ListConditionDialog::addEditBox()
{
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("所选条件"));
    auto* edit = makeButton(QStringLiteral("修改"), QStringLiteral("修改"));
    auto* row = new QHBoxLayout;
    row->addWidget(Text1, 1);
    row->addWidget(edit);
    right_->addLayout(row);
    connect(edit, &QPushButton::clicked, this, &ListConditionDialog::editLine);
    return Text1;
}

void ListConditionDialog::setExplanation(const QString& heading, const QString& text)
{
    if (!heading.isEmpty()) right_->addWidget(new QLabel(heading));
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("说明"));
    label->setWordWrap(true);
    label->setMaximumWidth(320);
    right_->addWidget(label);
}

// Call this last, once the settings, extra buttons and help text are in place: bottomExtras_ and
// help_ are read only here.
void ListConditionDialog::finish()
{
    // The stretches push the contents of both columns to the top; anything added to them
    // afterwards would land below the gap.
    buttons_->addStretch();
    settings_->addStretch();
    auto* bottom = new QHBoxLayout;
    // Without files neither button exists, and that is what lets saveList() and loadList()
    // dereference design_.files without a test.
    if (design_.files) {
        auto* save = makeButton(QStringLiteral("保存条件"), QStringLiteral("保存条件"));
        auto* load = makeButton(QStringLiteral("调出条件"), QStringLiteral("调出条件"));
        bottom->addWidget(save);
        bottom->addWidget(load);
        connect(save, &QPushButton::clicked, this, &ListConditionDialog::saveList);
        connect(load, &QPushButton::clicked, this, &ListConditionDialog::loadList);
    }
    bottom->addStretch();
    for (QWidget* w : bottomExtras_) bottom->addWidget(w);
    auto* ok = makeButton(QStringLiteral("确定"), QStringLiteral("确定"));
    auto* close = makeButton(QStringLiteral("取消"), QString::fromUtf8(design_.closeCaption));
    bottom->addWidget(ok);
    bottom->addWidget(close);
    if (!help_.isEmpty()) bottom->addWidget(helpButton(help_));
    root_->addLayout(bottom, 1, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &ListConditionDialog::confirm);
    closesWith(close);
    setDialogDefault(this, ok);

    // Opening: the items of the condition box, then 替换 waits for an item.
    const auto* box = formControl<QLineEdit>(QString::fromUtf8(design_.conditionBox));
    // With an empty or missing condition box the list simply starts empty.
    if (box && !box->text().isEmpty()) setLines(splitConditionText(box->text()));
    replace_->setEnabled(false);
}

QStringList ListConditionDialog::lines() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i) out << List1->item(i)->text();
    return out;
}

void ListConditionDialog::setLines(const QStringList& lines)
{
    List1->clear();
    List1->addItems(lines);
}

// In a QListWidget the current row and the selection are separate, so a row can be current without
// being selected. Both are required here; otherwise the result is -1, which the callers take as
// nothing to do.
int ListConditionDialog::selectedLine() const
{
    const int row = List1->currentRow();
    return row >= 0 && List1->item(row)->isSelected() ? row : -1;
}

// Appends without comparing with the lines already there, so the same item can appear twice.
// itemAdded() runs after the append and already sees the new line in the list.
void ListConditionDialog::add()
{
    const QString item = buildItem();
    List1->addItem(item);
    replace_->setEnabled(true);
    itemAdded(item);
}

void ListConditionDialog::replace()
{
    const int row = selectedLine();
    // The settings are turned into an item only when a line is selected; otherwise the list stays
    // unchanged.
    if (row >= 0) List1->item(row)->setText(buildItem());
}

void ListConditionDialog::remove()
{
    const int row = selectedLine();
    if (row < 0) return;
    // takeItem() hands ownership of the item to the caller, so it must be deleted here.
    delete List1->takeItem(row);
    List1->setCurrentRow(-1);  // no line is selected after a removal
}

void ListConditionDialog::editLine()
{
    const int row = selectedLine();
    if (row >= 0 && Text1) List1->item(row)->setText(Text1->text());
}

void ListConditionDialog::confirm()
{
    // An empty list is written as well, so deleting all lines and confirming replaces the box's
    // earlier text. If the reduction window is gone, nothing is written and the dialog just
    // closes.
    if (auto* box = formControl<QLineEdit>(QString::fromUtf8(design_.conditionBox))) box->setText(joinConditionText(lines()));
    close();
}

void ListConditionDialog::saveList()
{
    const ConditionListFiles& f = *design_.files;
    const QString path = FileDialogs::saveFile(this, QString::fromUtf8(f.saveTitle), QString::fromUtf8(f.defaultName),
                                               dialogFilter(QString::fromUtf8(f.saveFilter)));
    if (path.isEmpty()) return;  // cancelled
    // A path that ends in a separator, such as "dir/", names no file.
    if (QFileInfo(path).fileName().isEmpty()) {
        MsgBox::show(this, QStringLiteral("没有输入文件名"), MsgBox::Buttons::Ok, MsgBox::Icon::None, kTitle);
        return;
    }
    QString error;
    if (!writeConditionListFile(path, lines(), &error)) message(this, QStringLiteral("条件没有保存。\n") + error);
}

// The loaded items replace the current list instead of joining it. After a cancel, a read error or
// an empty line the list stays as it was.
void ListConditionDialog::loadList()
{
    const ConditionListFiles& f = *design_.files;
    const QString path = FileDialogs::openFile(this, QString::fromUtf8(f.loadTitle), QString(),
                                               dialogFilter(QString::fromUtf8(f.loadFilter)));
    if (path.isEmpty()) return;
    QString line, error;
    if (!readConditionListFile(path, &line, &error)) {
        message(this, QStringLiteral("条件没有调出。\n") + error);
        return;
    }
    if (!line.isEmpty()) setLines(splitConditionText(line));
    replace_->setEnabled(true);
}

}  // namespace xylp
