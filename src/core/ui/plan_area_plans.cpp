// The plan area's load steps, the plan texts of the slots, the draw list, the stores and the timer.
#include "core/ui/plan_area.h"

#include "core/databases.h"
#include "core/shared_state.h"
#include "platform/database.h"
#include "platform/date_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace xylp {

void PlanArea::message(const QString& text) const
{
    MsgBox::show(window_, text, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kProductTitle);
}

void PlanArea::resetPlanSlot() { SSTab1_->setCurrentIndex(0); }

void PlanArea::fillCountList()
{
    // Emptying first lets the step run again without doubling the fourteen entries, 7码复式 to 20码复式.
    // The default text has to match one of them exactly for setCurrentText to select it.
    Combo2->clear();
    for (int n = 7; n <= 20; ++n) Combo2->addItem(QStringLiteral("%1码复式").arg(n));
    Combo2->setCurrentText(QStringLiteral("10码复式"));
}

void PlanArea::openPlanDatabase()
{
    // The old reason is cleared first, so databaseReady never shows an error left from an earlier
    // attempt.
    dbError_.clear();
    db_ = openPlanDb(state_.dataFolder(), state_.db_password, &dbError_);
}

// Guards the two methods that write to the plan database and tells the user why nothing was saved.
// The methods that read from it test only db_ and pass over a missing database silently.
bool PlanArea::databaseReady()
{
    if (db_ && db_->isOpen()) return true;
    message(QStringLiteral("计划数据库没有打开，设置未保存。\n") + dbError_);
    return false;
}

void PlanArea::fillPlanSettings()
{
    PlanTextSettings s;
    if (!db_ || !readPlanTextSettings(*db_, &s)) return;  // the boxes keep their texts
    Text7->setText(s.title);
    Text13->setText(s.hitMark);
    Text14->setText(s.missMark);
    Text15->setText(s.closingLine);
    Text23->setText(s.linePrefix);
}

void PlanArea::fillPeriodList()
{
    Combo9->clear();
    Combo9->addItems(periodTexts());
    Combo9->setCurrentText(QStringLiteral("30期"));
    Combo9_Click();
}

void PlanArea::Combo9_Click()
{
    // A count of 0 or an empty start draw leaves Text28 with the text it already has.
    const int n = periodCount(Combo9->currentText());
    if (n == 0) return;
    const QString start = periodStartDraw(state_, n);
    if (!start.isEmpty()) Text28->setText(start);
}

void PlanArea::GSK1()
{
    libraryError_.clear();
    // The xylp:: prefix selects the free function; inside the class the bare name would find this
    // member instead. The error text is kept because search consults it before a fixed-formula
    // search.
    xylp::GSK1(state_, &libraryError_);
}

void PlanArea::fillPlanSlots()
{
    QString text;
    if (!db_ || !readStoredSlots(*db_, PlanKind::Red, &text)) return;
    const QStringList numbers = storedSlotNumbers(text);
    // Text8 is indexed without a bound, so storedSlotNumbers must give at most kPlanSlots numbers.
    // With fewer, the remaining boxes keep their text.
    for (qsizetype k = 0; k < numbers.size(); ++k) Text8[size_t(k)]->setText(numbers[k]);
}

void PlanArea::refreshPlan()
{
    // A running search processes window events, so this can be called in the middle of it; it must
    // not rewrite the slots then.
    if (searching_) return;
    KJ();
    if (CT() >= 0) computeCurrentPlan();
}

void PlanArea::Timer3_Timer()
{
    // Returning before tick leaves timer_ untouched, so a draw that arrives during a search is
    // still noticed afterwards.
    if (searching_) return;  // the next tick looks again
    if (timer_.tick(state_)) refreshPlan();
}

void PlanArea::unload()
{
    // A search loop that is waiting in processEvents sees this flag when it gets control back and
    // stops without showing results.
    stopSearch_ = true;
    db_.reset();
}

void PlanArea::KJ()
{
    FlexGrid* g = MSFlexGrid2;
    g->setVisible(false);
    g->setRedraw(false);
    g->Clear();
    const int first = std::max(state_.first_draw_index, 1);
    const int last = state_.last_draw_index;
    g->setCols(2);
    // One heading row plus one row per draw: draws 1 to 5 give 5 - 1 + 2 = 6 rows. With no draws
    // loaded the maximum keeps the heading row alone.
    g->setRows(std::max(last - first + 2, 1));
    g->setTextMatrix(0, 0, QStringLiteral("期号"));
    g->setTextMatrix(0, 1, QStringLiteral("开奖号"));
    g->setColWidth(0, 1000);
    g->setColWidth(1, 850);
    for (int d = first, row = 1; d <= last; ++d, ++row) {
        const DrawListRow r = drawListRow(state_, d);
        g->setTextMatrix(row, 0, r.number);
        g->setTextMatrix(row, 1, r.numbers);
        g->setCellAlignment(row, 1, CellAlign::LeftCenter);
        // The first draw alone sets the column width, at least 2000 twips, which avoids measuring
        // each row.
        if (row == 1) g->setColWidth(1, std::max(2000, g->textWidthTwips(r.numbers)));
    }
    g->setRedraw(true);
    g->setVisible(true);
}

void PlanArea::computeCurrentPlan() { selectedKind() == PlanKind::Red ? RX15_DT() : RXDM_DT(); }

void PlanArea::RX15_DT() { planText(PlanKind::Red); }

void PlanArea::RXDM_DT() { planText(PlanKind::Banker); }

// Returns nothing after it has already shown the reason, so callers just stop. For red it also
// changes the shared period count, which search relies on afterwards.
std::optional<PlanSettings> PlanArea::readSettings(PlanKind kind)
{
    const PlanSettingsResult r = kind == PlanKind::Red
                                     ? readPlanSettings(kind, Combo2->currentText(), Text5_9->text())
                                     : readPlanSettings(kind, Text10_0->text(), Text10_1->text());
    if (!r.settings) {
        message(r.message);
        return std::nullopt;
    }
    PlanSettings s = *r.settings;
    for (size_t k = 0; k < Check1.size(); ++k) s.hitSet[k] = Check1[k]->isChecked();
    // Red computations take the period from the list; banker ones keep what the last red one left.
    if (kind == PlanKind::Red) state_.shape_count_1 = periodCount(Combo9->currentText());
    return s;
}

PlanTextSettings PlanArea::textSettings() const
{
    // The values are positional: title, hit mark, miss mark, closing line and line prefix, the
    // same box order as in fillPlanSettings, then the check box. Swapping two texts would still
    // compile.
    return {Text7->text(), Text13->text(), Text14->text(), Text15->text(), Text23->text(), Che_yl->isChecked()};
}

const QStringList& PlanArea::formulas() const
{
    // Returns a reference into the shared state, not a copy, so the list follows the chosen mode
    // at the moment of the call.
    return fixedMode() ? state_.formula_library : state_.random_formula_list;
}

void PlanArea::planText(PlanKind kind)
{
    const int slot = CT();
    // On a tab without a slot CT gives -1, which must not reach the size_t index below.
    if (slot < 0) return;
    const std::optional<PlanSettings> settings = readSettings(kind);
    if (!settings) return;
    PlanTextRequest request;
    request.settings = *settings;
    request.text = textSettings();
    request.formulaNumber = Text8[size_t(slot)]->text();
    // An unknown number does not end the method: the request goes on with formulaFound false and
    // an empty formula, and Text9 is emptied at the end.
    const std::optional<QString> formula = formulaOf(formulas(), request.formulaNumber);
    request.formulaFound = formula.has_value();
    request.formula = formula.value_or(QString());
    request.startDrawText = Text28->text();
    request.dateText = dateText(today());
    request.lotteryTypeName = state_.lottery_type_name;

    const PlanTextResult result = xylp::planText(state_, evaluator_, request);
    QPlainTextEdit* box = Text4[size_t(slot)];
    box->setPlainText(result.text);
    // setPlainText leaves the cursor at the start, so it is moved to show the end of the plan.
    box->moveCursor(QTextCursor::End);
    box->ensureCursorVisible();
    Text9[size_t(slot)]->setText(request.formula);
}

void PlanArea::DTGS(PlanKind kind)
{
    // The library is reloaded first because the formula lookup below reads it.
    GSK1();
    QString text;
    if (db_ && readStoredSlots(*db_, kind, &text)) {
        const QStringList numbers = storedSlotNumbers(text);
        for (qsizetype k = 0; k < numbers.size(); ++k) Text8[size_t(k)]->setText(numbers[k]);
    }
    for (size_t k = 0; k < Text8.size(); ++k)
        Text9[k]->setText(formulaOf(state_.formula_library, Text8[k]->text()).value_or(QString()));
    kind == PlanKind::Red ? RX15_DT() : RXDM_DT();
}

void PlanArea::save_search()
{
    if (!databaseReady()) return;
    QStringList numbers;
    for (QLineEdit* e : Text8) numbers << e->text();
    QString error;
    // The ten numbers and the start draw are stored under the kind selected now, so red and banker
    // slots are kept apart.
    if (!saveStoredSlots(*db_, selectedKind(), storedSlotsText(numbers, Text28->text()), &error))
        message(QStringLiteral("计划公式未保存。\n") + error);
}

void PlanArea::saveSettings()
{
    if (!databaseReady()) return;
    QString error;
    if (!savePlanTextSettings(*db_, textSettings(), &error)) message(QStringLiteral("计划设置未保存。\n") + error);
}

void PlanArea::saveFormula(int slot, bool trimmed)
{
    if (slot < 0) return;
    const QString text = Text9[size_t(slot)]->text();
    // The blank test trims in both cases, while the trimmed flag decides only whether outer spaces
    // reach the library. Slots count from 0 but the message counts from 1, so slot 0 is named 方案1.
    if (text.trimmed().isEmpty()) {
        message(QStringLiteral("方案%1没有公式，公式库未改动。").arg(slot + 1));
        return;
    }
    QString error;
    if (!appendToLibrary(state_, trimmed ? text.trimmed() : text, &error))
        message(QStringLiteral("公式未保存。\n") + error);
}

void PlanArea::copyPlan()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const int slot = CT();
    // Without a current slot the clipboard ends up with empty text, not with what it held before.
    clipboard->setText(slot >= 0 ? Text4[size_t(slot)]->toPlainText() : QString());
}

}  // namespace xylp
