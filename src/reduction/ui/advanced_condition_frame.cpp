/*
 * Lays out the condition rows in the window's grid and copies their contents into a ConditionSet
 * on request. A table drives the six plain rows: the constructor keeps each pair of widgets with a
 * pointer to its member of the set, and read() walks those pairs. The formula row is handled apart
 * because it has a tolerance box and needs the random source as well.
 */
#include "reduction/ui/advanced_condition_frame.h"

#include "reduction/ui/reduction_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace xylp {

namespace {

// box and text are object names and caption is the visible label; they can differ, as in row 2.
struct AdvancedRowDesign {
    int row;  // the row of the dialog's hover button
    const char* box;
    const char* caption;
    const char* text;
    TextCondition ConditionSet::*member;
};

const AdvancedRowDesign kAdvancedRows[] = {
    {0, "分组过滤", "分组过滤", "Text39", &ConditionSet::group},
    {1, "和值特征过滤", "和值特征过滤", "Text21", &ConditionSet::sumFeature},
    {2, "相生相克过滤", "相生相克", "Text41", &ConditionSet::generateRestrain},
    {3, "Che_wsgl", "尾数过滤", "Text40_11", &ConditionSet::lastDigit},
    {4, "定位过滤", "定位过滤", "Text43_7", &ConditionSet::positional},
    {5, "号距过滤", "号距过滤", "Text44", &ConditionSet::distance},
};

// The check box takes columns 0 to 2 and the text box the rest up to kTrendColumn, which must
// therefore be greater than 3.
constexpr int kAdvancedBoxSpan = 3;
constexpr int kFormulaRow = 6;

}  // namespace

AdvancedConditionFrame::AdvancedConditionFrame(Form33& window) : QObject(&window), window_(window)
{
    QGridLayout* grid = window.advancedConditionGrid();
    for (const AdvancedRowDesign& d : kAdvancedRows) {
        auto* box = new QCheckBox(QString::fromUtf8(d.caption));
        box->setObjectName(QString::fromUtf8(d.box));
        auto* text = new QLineEdit;
        text->setObjectName(QString::fromUtf8(d.text));
        grid->addWidget(box, d.row, 0, 1, kAdvancedBoxSpan);
        grid->addWidget(text, d.row, kAdvancedBoxSpan, 1, Form33::kTrendColumn - kAdvancedBoxSpan);
        rows_.push_back({box, text, d.member});
    }
    formula_ = new QCheckBox(QStringLiteral("公式1"));
    formula_->setObjectName(QStringLiteral("公式1"));
    tolerance_ = new QCheckBox(QStringLiteral("容错"));
    tolerance_->setObjectName(QStringLiteral("Check19"));
    Text45 = new QLineEdit(QStringLiteral("R1+R2+R3=20,21"));
    Text45->setObjectName(QStringLiteral("Text45"));
    grid->addWidget(formula_, kFormulaRow, 0, 1, kAdvancedBoxSpan);
    grid->addWidget(Text45, kFormulaRow, kAdvancedBoxSpan, 1, Form33::kTrendColumn - kAdvancedBoxSpan);
    grid->addWidget(tolerance_, kFormulaRow, Form33::kTrendColumn);
}

// Texts are copied even when their box is not ticked. The random source is passed as a pointer
// into the window's state, so the set must not use it after that state is gone.
void AdvancedConditionFrame::read(ConditionSet* c) const
{
    for (const Row& r : rows_) {
        TextCondition& t = c->*r.member;
        t.ticked = r.box->checkState() == Qt::Checked;
        t.text = r.text->text();
    }
    c->formula.ticked = formula_->checkState() == Qt::Checked;
    c->formula.text = Text45->text();
    c->formula.tolerance = tolerance_->checkState() == Qt::Checked;
    c->formula.random = &window_.state().random;
}

}  // namespace xylp
