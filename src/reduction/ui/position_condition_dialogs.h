// The dialogs of the conditions on chosen positions: 和值特征过滤 (hztz, Text21) and 号距过滤
// (hjgl, Text44) keep lists without pad or files, whose clicked line goes into the edit box Text1
// (修改 writes it back over the selected line); 定位过滤 (dwgl) edits the single text of Text43(7).
#pragma once

#include "reduction/ui/condition_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace xylp {

class hztz : public ListConditionDialog {
    Q_OBJECT
public:
    hztz(Form33* form, WindowOpener opener);
    static QString helpText();

protected:
    QString buildItem() const override;
    void lineClicked(const QString& line) override;
    void itemAdded(const QString& item) override;

private:
    void nameChosen();
    std::array<QCheckBox*, 7> Check1{};
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
};

class hjgl : public ListConditionDialog {
    Q_OBJECT
public:
    hjgl(Form33* form, WindowOpener opener);
    static QString helpText();

protected:
    QString buildItem() const override;
    void lineClicked(const QString& line) override;

private:
    void showRange();
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
};

class dwgl : public ConditionDialog {
    Q_OBJECT
public:
    dwgl(Form33* form, WindowOpener opener);
    static QString openingText();
    static QString helpText();

private:
    void fillList(int k);
    void generate();
    void confirm();
    struct Row {
        QCheckBox* box = nullptr;
        QLineEdit* list = nullptr;
        QComboBox* from = nullptr;
        QComboBox* to = nullptr;
    };
    std::array<Row, 6> rows_{};
    QLineEdit* Text2 = nullptr;
};

}  // namespace xylp
