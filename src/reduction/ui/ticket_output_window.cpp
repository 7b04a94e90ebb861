/*
 * Offers the current tickets as a text report or a spreadsheet and opens the written file on the
 * desktop. The constructor lays out the controls and connects the two output buttons; each handler
 * gathers its options at the click, hands them with the shared state to a writer, and passes the
 * result to openOutput. Both writers report on the same progress bar.
 */
#include "reduction/ui/ticket_output_window.h"

#include "core/conventions.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/shell.h"
#include "reduction/ticket_output.h"
#include "reduction/ui/progress_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace xylp {

frmDocPreview::frmDocPreview(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("frmDocPreview"));
    setWindowTitle(QStringLiteral("打印程序"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("打印投注单"));
    auto* grid = new QGridLayout(frame);
    root->addWidget(frame);

    Combo1 = named(new QComboBox, QStringLiteral("Combo1"));
    Combo1->setEditable(true);  // shows the default printer's name; it has no items
    Combo1->setEditText(QPrinterInfo::defaultPrinterName());
    grid->addWidget(new QLabel(QStringLiteral("选择打印机：")), 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 2);
    auto* toSlip = captionButton(QStringLiteral("打印到投注单"));
    auto* toMachine = captionButton(QStringLiteral("输出到彩票机"));
    toSlip->setEnabled(false);
    toMachine->setEnabled(false);
    grid->addWidget(toSlip, 1, 0);
    grid->addWidget(toMachine, 1, 1);
    auto* excel = captionButton(QStringLiteral("输出到Excel"));
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    grid->addWidget(excel, 2, 0);
    grid->addWidget(ProgressBar1, 2, 1, 1, 2);

    auto* format = new QGroupBox(QStringLiteral("文本输出格式"));
    auto* formatGrid = new QGridLayout(format);
    Combo2 = named(new QComboBox, QStringLiteral("Combo2"));
    // Offers 1 to 9 singly, then the larger steps of the next line.
    for (int n = 1; n <= 9; ++n) Combo2->addItem(QString::number(n));
    for (const char* n : {"10", "20", "50", "100", "200"}) Combo2->addItem(QString::fromLatin1(n));
    // The box is not editable, so Qt selects a text only if it is among the items; the default has
    // to stay in the list above.
    Combo2->setCurrentText(QStringLiteral("5"));
    Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
    for (int n = 1; n <= 9; ++n) Combo3->addItem(QString::number(n));
    Combo3->setCurrentText(QStringLiteral("1"));
    formatGrid->addWidget(new QLabel(QStringLiteral("空行间隔：")), 0, 0);
    formatGrid->addWidget(Combo2, 0, 1);
    formatGrid->addWidget(new QLabel(QStringLiteral("投注结果列数：")), 1, 0);
    formatGrid->addWidget(Combo3, 1, 1);
    auto* text = captionButton(QStringLiteral("输出到文本文件"));
    formatGrid->addWidget(text, 2, 0, 1, 2);
    grid->addWidget(format, 3, 0, 1, 3);

    connect(excel, &QPushButton::clicked, this, &frmDocPreview::write_ticket_excel);
    connect(text, &QPushButton::clicked, this, &frmDocPreview::write_ticket_text);
    // Two outputs and no 确定: Enter presses the focused button only.
    setDialogDefault(this, nullptr);
}

namespace {
// Opens a written output with the desktop's program for it; a message names the file otherwise.
void openOutput(QWidget* parent, const TicketOutputResult& r)
{
    // Starts with the writer's error, which is what the box shows if nothing was written;
    // Shell::open receives the same string for its own failure.
    QString error = r.error;
    // The order of the tests matters: a failed write never reaches the opening, and an output that
    // is written but empty ends quietly without being opened. The message below thus covers a
    // failed write and a failed opening.
    if (r.written && (r.empty || Shell::open(r.path, &error))) return;
    MsgBox::show(parent, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kProductTitle);
}
}  // namespace

// Reads the layout choices from the two boxes at the click, so a change made between two outputs
// takes effect.
void frmDocPreview::write_ticket_text()
{
    TextReportOptions options;
    // Combo2 sets the spacing of blank lines and Combo3 the tickets per line; with the defaults
    // that is gap 5 and perLine 1.
    options.gap = int(readLenient(Combo2->currentText()));
    options.perLine = int(readLenient(Combo3->currentText()));
    // The source of the ticked reds is optional; without it the option keeps its initial value.
    if (tickedReds_) options.tickedReds = tickedReds_();
    options.when = QDateTime::currentDateTime();
    openOutput(this, writeTicketTextReport(state_, options, barProgress(ProgressBar1)));
}

// The text format boxes play no part here; the sheet size comes from the window's rowsPerSheet_.
void frmDocPreview::write_ticket_excel()
{
    SpreadsheetOptions options;
    options.when = QDateTime::currentDateTime();
    options.rowsPerSheet = rowsPerSheet_;
    openOutput(this, writeTicketSpreadsheet(state_, options, barProgress(ProgressBar1)));
}

}  // namespace xylp
