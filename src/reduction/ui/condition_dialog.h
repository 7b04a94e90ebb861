// What the condition dialogs of the reduction window share. Each dialog is a window without a
// control box, shown modeless and one at a time; it reads the reduction window's controls when it
// opens (it is built afresh at every opening), writes its condition box on 确定, and closes with
// the reduction window, so it never writes into a window that is gone.
//
// ConditionDialog: the link to the reduction window, the number pad (labels Label1_<n>), the
// buttons that show a chart window (走势) or a help text (帮助).
// ListConditionDialog: the dialogs that keep a list of condition items: the list List1 and its
// buttons, the count range Combo1 "≤号码个数≤" Combo2, the edit box Text1 with 修改, the
// condition-list files, the bottom row. A dialog builds its own settings into settings(), then
// calls finish(), which loads the list from the condition box.
#pragma once

#include "reduction/ui/reduction_window.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace xylp {

class PadLabel;

class ConditionDialog : public QWidget {
    Q_OBJECT
public:
    using WindowOpener = Form33::WindowOpener;
    ConditionDialog(Form33* form, WindowOpener opener, const QString& name, const QString& caption);

protected:
    Form33* form() const { return form_.data(); }
    // A control of the reduction window by object name, or nullptr (also once it is gone).
    template <class T>
    T* formControl(const QString& name) const
    {
        return form_ ? form_->findChild<T*>(name) : nullptr;
    }
    // Whether red n is ticked in the reduction window's pad Check1.
    bool redTicked(int n) const;

    // A pad of labels Label1_<n> for first..last, captioned "01".."33" (or "0".."9" for digits),
    // in rows of `columns`; one number pad for the keyboard, each number named with what the pad
    // picks ("红球07", "尾数0"). pad()[n] is the label of n.
    QWidget* buildPad(int first, int last, int columns, bool twoDigits, const QString& picks);
    std::vector<PadLabel*>& pad() { return pad_; }
    // Enables the labels of the reds ticked in the reduction window, unmarked; disables the rest.
    void enablePadFromRedPad();
    // Captions of the marked labels, ascending.
    QStringList markedCaptions() const;
    void markAll(bool enabledOnly, bool on);

    QPushButton* makeButton(const QString& name, const QString& caption);
    // The dialog's 关闭 or 取消: a click, or Escape, closes the dialog.
    void closesWith(QPushButton* closeButton);
    // "[过滤操作]" with the options 保留 (selected at opening) and 滤除.
    QWidget* keepDropOptions();
    bool keepSelected() const;
    // 走势: shows the chart window; disabled while that window is not built.
    QPushButton* trendButton(const QString& window);
    // 帮助: shows the text in a message box.
    QPushButton* helpButton(const QString& text);

private:
    QPointer<Form33> form_;
    WindowOpener opener_;
    std::vector<PadLabel*> pad_;
    QRadioButton* keep_ = nullptr;
};

struct ConditionListFiles {
    const char* saveFilter;   // "分组过滤条件(*.fzl)|*.fzl"
    const char* defaultName;
    const char* saveTitle;
    const char* loadTitle;
    const char* loadFilter;   // "All Files|*.fzl"
};

class ListConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    struct Design {
        const char* name;           // the window's name, e.g. "fzgl"
        const char* caption;
        const char* conditionBox;   // its box in the reduction window, e.g. "Text39"
        const char* closeCaption;   // "关闭" or "取消"
        const ConditionListFiles* files = nullptr;
    };
    ListConditionDialog(Form33* form, WindowOpener opener, const Design& design);

    QStringList lines() const;

protected:
    // The left column, for the dialog's settings.
    QVBoxLayout* settings() const { return settings_; }
    // A heading such as "[条件设置]".
    QLabel* heading(const QString& text);
    // "[号码选择]" with the pad 01..33 enabled from the red pad, then the heading "[条件设置]".
    void addRedPad();
    // The count range Combo1 "≤号码个数≤" Combo2, each listing 0..5.
    void addCountRange(const QString& lower, const QString& upper);
    QComboBox* lowerCount() const { return Combo1; }
    QComboBox* upperCount() const { return Combo2; }
    // 号码全选 and 号码全清 in the column of list buttons.
    void addPadButtons();
    // The edit box Text1 with 修改 under the list: 修改 writes Text1 over the selected line.
    QLineEdit* addEditBox();
    // The explanation under the list.
    void setExplanation(const QString& heading, const QString& text);
    // Extra buttons of the bottom row (before 确定) and the help text (帮助 at the right end).
    void addToBottomRow(QWidget* w) { bottomExtras_.push_back(w); }
    void setHelp(const QString& text) { help_ = text; }
    // Opening: the list from the condition box, 替换 disabled, the bottom row laid out.
    void finish();

    // The item built from the settings (添加, 替换).
    virtual QString buildItem() const = 0;
    // A click on a list line (after it became the selected one).
    virtual void lineClicked(const QString&) {}
    // After 添加 appended the item.
    virtual void itemAdded(const QString&) {}

    QListWidget* list() const { return List1; }
    int selectedLine() const;

private:
    void add();
    void replace();
    void remove();
    void confirm();
    void editLine();
    void saveList();
    void loadList();
    void setLines(const QStringList& lines);

    Design design_;
    QVBoxLayout* settings_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    QVBoxLayout* right_ = nullptr;
    QGridLayout* root_ = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* replace_ = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::vector<QWidget*> bottomExtras_;
    QString help_;
};

// The Qt form of a file-dialog filter written as "description|pattern|description|pattern".
QString dialogFilter(const QString& pairs);

// The numbers 1..33 a typed line names, in its order: pieces between runs of blanks, each read
// leniently; a piece that is no whole number in that range is passed over.
std::vector<int> redNumbersIn(const QString& line);

}  // namespace xylp
