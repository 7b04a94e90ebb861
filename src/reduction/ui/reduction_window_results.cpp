// The reduction window's generation buttons and its result list: paging, save and import.
#include "reduction/candidate_generation.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text_file.h"
#include "reduction/ui/progress_bar.h"
#include "reduction/ui/reduction_window.h"
#include "reduction/ui/ticket_page.h"

#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace xylp {

namespace {
// A twip is 1/1440 inch, so 4000 is nominally about 2.8 inches.
constexpr int kTicketColumnTwips = 4000;
}  // namespace

GenerationProgress Form33::progressReporter()
{
    return barProgress(ProgressBar1);
}

// The open pad tab decides the source: tab 1 generates from the typed position lists, any other
// tab from the ticked number boxes. Both ways end in endGeneration, which refreshes the list and
// reports.
void Form33::startGeneration()
{
    const GenerationProgress progress = progressReporter();
    if (SSTab1->currentIndex() == 1) {
        std::array<QString, 6> lists;
        // The first six fields travel together as the position lists; the seventh, index 6, is
        // passed on its own.
        for (int k = 0; k < 6; ++k) lists[size_t(k)] = Text43[size_t(k)]->text();
        endGeneration(generateFromPositions(state_, lists, Text43[6]->text(), Text19->text(), progress),
                      QStringLiteral("罗盘组号"));
        return;
    }
    endGeneration(generateFromPads(state_, chosenReds(), chosenBlues(), Text19->text(), progress),
                  kReductionMessageTitle);
}

// The empty title makes endGeneration leave out the closing "组号结束" box; a message carried by the
// result is still shown. This generation takes no progress reporter.
void Form33::wheelGeneration()
{
    endGeneration(generateFromWheel(state_, chosenReds(), chosenBlues(), Text19->text(),
                                    Combo3->currentText(), Combo4->currentText()),
                  QString());
}

// Common end of the generations. r.replaced decides whether the list is rebuilt at all; a result
// that did replace the tickets may still carry a message.
void Form33::endGeneration(const GenerationResult& r, const QString& doneTitle)
{
    if (!r.replaced) {
        // Nothing was replaced: the list shows the previous tickets still.
        MsgBox::show(this, r.message(), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kReductionMessageTitle);
        return;
    }
    // Refreshed before the boxes below, so the list and the count already match the new tickets
    // when a message appears.
    showFirstPage();
    if (!r.message().isEmpty())
        MsgBox::show(this, r.message(), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kReductionMessageTitle);
    if (!doneTitle.isEmpty()) MsgBox::show(this, QStringLiteral("组号结束"), MsgBox::Buttons::Ok, MsgBox::Icon::None, doneTitle);
    // The count is told once, as the pass tells its own: with the focus back from the message.
    tellTicketCount();
}

// Puts the waiting text where the count stands; it remains until showTicketCount or another writer
// of that label replaces it.
void Form33::showPassRunning()
{
    QLabel* Label7 = paging_.countLabel();
    Label7->setText(QStringLiteral("缩水中…"));
    // The pass holds the window until it ends: the line is laid out and painted now.
    for (QWidget* w = Label7->parentWidget(); w; w = w->parentWidget()) {
        // A new text merely posts a layout request, which waits for the event loop. Activating the
        // layouts from the label's parent up to the window gives the label its new size at once.
        if (w->layout()) w->layout()->activate();
        if (w->isWindow()) break;
    }
    // repaint draws immediately, whereas update would queue the drawing until the pass is over.
    Label7->repaint();
}

void Form33::showTicketCount() { paging_.countLabel()->setText(QString::number(state_.ticket_count)); }

void Form33::showFirstPage()
{
    // The pager must restart before Display, which takes the page to show from it.
    paging_.start();
    // Fills the bar for callers that report no progress, such as the import.
    ProgressBar1->setValue(ProgressBar1->maximum());
    Display();
}

void Form33::Display()
{
    // Redrawing stays off until the page is complete, so the half-filled grid is not painted; an
    // early return added in between would leave it off.
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->Clear();
    const int rows = paging_.pager().rowsToShow(state_.ticket_count);
    MSFlexGrid1->setCols(2);
    // One row more than the tickets shown, for the header in row 0; with rows at 0 the header
    // stands alone.
    MSFlexGrid1->setRows(rows + 1);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("注号"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("投注结果"));
    MSFlexGrid1->setCellAlignment(0, 0, CellAlign::CenterCenter);
    MSFlexGrid1->setCellAlignment(0, 1, CellAlign::CenterCenter);
    MSFlexGrid1->setColAlignment(0, CellAlign::CenterCenter);
    MSFlexGrid1->setColAlignment(1, CellAlign::LeftCenter);
    MSFlexGrid1->setColWidth(1, kTicketColumnTwips);
    MSFlexGrid1->setScrollBars(3);

    TicketFileReader reader;
    if (rows > 0) reader.openCurrent(state_);
    showTicketPage(MSFlexGrid1, reader, paging_.pager(), rows);
    MSFlexGrid1->setRedraw(true);
}

void Form33::saveTickets()
{
    const QString folder = lastFileName_.isEmpty() ? ticketFolder(state_) : QFileInfo(lastFileName_).path();
    const QString title = state_.lottery_type_name + state_.drawNumberText(state_.last_draw_index) +
                          QStringLiteral("投注结果");
    const QString path = FileDialogs::saveFile(this, title, folder + u'/' + proposedTicketFileName(state_),
                                               QStringLiteral("投注结果文件(*.txt)"));
    if (path.isEmpty()) {
        MsgBox::show(this, QStringLiteral("没有输入文件名"), MsgBox::Buttons::Ok, MsgBox::Icon::None, kReductionMessageTitle);
        return;
    }
    // Remembered before anything is written, so the next dialog starts from this name even if the
    // save fails.
    lastFileName_ = path;
    if (state_.ticket_count == 0) return;
    QString error;
    if (!saveTicketTextFile(state_, path, &error)) {
        MsgBox::show(this, QStringLiteral("投注结果没有保存。\n") + error, MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, kReductionMessageTitle);
    }
}

void Form33::importTickets()
{
    const QString path = FileDialogs::openFile(this, QStringLiteral("星渊罗盘投注结果导入"), lastFileName_,
                                               QStringLiteral("All Files (*.txt)"));
    if (path.isEmpty()) return;
    lastFileName_ = path;
    const TicketImportResult r = importTicketTextFile(state_, path);
    // A refused import returns before the refresh, leaving the page and pager as they were.
    if (!r.imported) {
        MsgBox::show(this, r.message(), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kReductionMessageTitle);
        return;
    }
    showFirstPage();
}

}  // namespace xylp
