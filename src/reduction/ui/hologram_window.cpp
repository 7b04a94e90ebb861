// The hologram window: layout, load, the combination list with paging, the points and the picture.
// The plot's tools and mouse actions are in hologram_tools.cpp.
#include "reduction/ui/hologram_window.h"

#include "core/plan_backtest.h"
#include "platform/conventions.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_combo.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/shell.h"
#include "platform/ui/window_placement.h"
#include "reduction/ticket_file.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/progress_bar.h"
#include "reduction/ui/ticket_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace xylp {

namespace {
// In twips, 1440 to the inch: 9615 by 6855 is 641 by 457 pixels at 96 dpi.
constexpr int kPictureWidthTwips = 9615;
constexpr int kPictureHeightTwips = 6855;
}  // namespace

// The controls come first because load fills them and takes the picture's size from the frame.
Form_z::Form_z(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("Form_z"));
    setWindowTitle(QStringLiteral("全息图-星渊罗盘双色球版"));
    buildControls();
    load();
}

void Form_z::buildControls()
{
    auto* root = new QVBoxLayout(this);
    buildToolbar();
    root->addWidget(Toolbar1);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Left: one area showing the grid, the point list or the plot.
    auto* area = new QWidget;
    auto* cell = new QGridLayout(area);
    cell->setContentsMargins(0, 0, 0, 0);
    MSFlexGrid1 = named(new FlexGrid, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("排列号码列表"));  // what 开始排列号码 lists
    List1 = named(new QListWidget, QStringLiteral("List1"));
    List1->setUniformItemSizes(true);
    plotArea_ = new QWidget;
    auto* plotBox = new QVBoxLayout(plotArea_);
    plotBox->setContentsMargins(0, 0, 0, 0);
    Frame1 = named(new QFrame, QStringLiteral("Frame1"));
    // The picture is a child of this fixed frame, which clips whatever panning moves beyond its
    // edges.
    Frame1->setFixedSize(twipsToPixels(kPictureWidthTwips), twipsToPixels(kPictureHeightTwips));
    Picture1 = named(new PictureBox(Frame1), QStringLiteral("Picture1"));
    // rgb() carries the alpha value in its top byte; the mask leaves the 24 bits of red, green and
    // blue.
    Picture1->setBackColor(Colour(palette().color(QPalette::Base).rgb() & 0xffffff));
    // Without tracking, Qt sends moves only while a button is held, and the coordinate panel and
    // the line of tool 10 would stop following the pointer.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    HScroll1 = named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll1"));  // no action
    plotBox->addWidget(Frame1);
    plotBox->addWidget(HScroll1);
    plotBox->addStretch();
    // All three share one grid cell, so showArea has to keep no more than one of them visible or
    // they would overlap.
    for (QWidget* w : {static_cast<QWidget*>(MSFlexGrid1), static_cast<QWidget*>(List1), plotArea_}) cell->addWidget(w, 0, 0);
    body->addWidget(area, 1);

    // Right: the steps, the draw range, paging and the count.
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    auto* step1 = captionButton(QStringLiteral("1:开始排列号码"));
    auto* step2 = captionButton(QStringLiteral("2:开奖号码对应找点"));
    auto* step3 = captionButton(QStringLiteral("3:显示图形"));
    auto* step4 = captionButton(QStringLiteral("4.生成图片"));
    auto* showListButton = captionButton(QStringLiteral("显示排列号码"));
    auto* showPoints = captionButton(QStringLiteral("显示号码对应信息"));
    auto* showPictureButton = captionButton(QStringLiteral("显示生成的图片"));
    for (QPushButton* b : {step1, step2, step3, step4, showListButton, showPoints, showPictureButton}) side->addWidget(b);
    connect(step1, &QPushButton::clicked, this, &Form_z::enumerate_all_tickets);
    connect(step2, &QPushButton::clicked, this, &Form_z::find_draw_points);
    connect(step3, &QPushButton::clicked, this, &Form_z::plot_draw_points);
    connect(step4, &QPushButton::clicked, this, &Form_z::savePicture);
    connect(showListButton, &QPushButton::clicked, this, &Form_z::showList);
    connect(showPoints, &QPushButton::clicked, this, &Form_z::showPointList);
    connect(showPictureButton, &QPushButton::clicked, this, &Form_z::showPicture);

    auto* range = new QGridLayout;
    Combo1 = named(new ListCombo, QStringLiteral("Combo1"));
    Combo2 = named(new ListCombo, QStringLiteral("Combo2"));
    Label4 = named(new QLabel, QStringLiteral("Label4"));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label4->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    range->addWidget(new QLabel(QStringLiteral("开始期数：")), 0, 0);
    range->addWidget(Combo1, 0, 1);
    range->addWidget(Label4, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("结束期数：")), 2, 0);
    range->addWidget(Combo2, 2, 1);
    side->addLayout(range);
    // activated fires on a choice by the user, not on setCurrentIndex, so the selections made in
    // load do not run the handlers and Label4 keeps its first value.
    connect(Combo1, &QComboBox::activated, this, &Form_z::startChosen);
    connect(Combo2, &QComboBox::activated, this, &Form_z::endChosen);

    // The count is handed over as a callback, so the paging reads count_ as it is at that moment,
    // though it is still 0 here.
    paging_.build(ResultPaging::Layout::TwoRows, QStringLiteral("0页"), [this] { return count_; }, [this] { Display(); });
    side->addLayout(paging_.pageControls());
    side->addLayout(paging_.countRow());
    side->addStretch();

    auto* status = named(new QStatusBar, QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    panel1_ = named(new QLabel, QStringLiteral("Panel1"));
    panel2_ = named(new QLabel, QStringLiteral("Panel2"));
    status->addWidget(panel1_, 1);
    status->addWidget(panel2_, 1);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    root->addWidget(ProgressBar1);
    root->addWidget(status);
    resize(1000, 680);
}

void Form_z::load()
{
    // More than a caption: shownDraws reads this text back as the number of draws to plot and
    // list.
    Label4->setText(QStringLiteral("40"));
    folder_ = establishHologramFolder(state_);
    Picture1->setGeometry(0, 0, Frame1->width(), Frame1->height());
    // Draw numbers start at 1, so a first index of 0 or less is raised to it.
    const int first = std::max(1, state_.first_draw_index);
    const QStringList draws = state_.drawNumberTexts(first, state_.last_draw_index, false);
    Combo1->addItems(draws);
    Combo2->addItems(draws);
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    // For an empty list this gives -1, which Qt takes as no selection, the same as the case
    // spelled out for Combo1.
    Combo2->setCurrentIndex(Combo2->count() - 1);
    range_start = state_.last_draw_index - 40;
    range_end = state_.last_draw_index;
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("注号"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("投注结果"));
    showArea(MSFlexGrid1);
}

void Form_z::setReductionOpener(std::function<Form33*()> opener)
{
    // An info window made earlier gets the new opener here; one made later gets it in info(), so
    // the order of the calls does not matter.
    reductionOpener_ = std::move(opener);
    if (info_) info_->setReductionOpener(reductionOpener_);
}

// Made on first use and then kept, so its entries survive closing and reopening unless the window
// is set to delete itself. As a child it is destroyed with this window.
FrmInfo* Form_z::info()
{
    if (!info_) {
        info_ = new FrmInfo(state_, this);
        info_->setReductionOpener(reductionOpener_);
        placeWhenFirstShown(info_);
    }
    return info_;
}

// The argument has to be one of the three areas; anything else hides them all.
void Form_z::showArea(QWidget* shown)
{
    for (QWidget* w : {static_cast<QWidget*>(MSFlexGrid1), static_cast<QWidget*>(List1), plotArea_}) w->setVisible(w == shown);
}

int Form_z::shownDraws() const { return int(readLenient(Label4->text())); }

// A result of 0 means the text matched no draw, and the bound keeps its former value.
void Form_z::rangeLookups()
{
    if (const int d = findStartDraw(state_, Combo1->currentText())) range_start = d;
    if (const int d = findStartDraw(state_, Combo2->currentText())) range_end = d;
}

void Form_z::startChosen()
{
    rangeLookups();
    // Both ends count, hence the 1: from draw 100 to draw 139 gives 40. The plot and the point
    // list take only this count and go back from the last draw, not from range_end.
    Label4->setText(QString::number(range_end - range_start + 1));
}

void Form_z::endChosen() { rangeLookups(); }

// Rebuilds the grid for the page the pager stands on. Redrawing is off until the end so the
// half-filled grid is not painted, and the extra row holds the headings, which are written again
// after Clear.
void Form_z::Display()
{
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->Clear();
    const int rows = paging_.pager().rowsToShow(count_);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setRows(rows + 1);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("注号"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("投注结果"));
    MSFlexGrid1->setColWidth(1, 4000);
    TicketFileReader reader(kHologramRecordLength);
    // With no rows to show the list file is left unopened, so a list not generated yet gives no
    // file error here.
    if (rows > 0) reader.open(hologramListPath(folder_));
    showTicketPage(MSFlexGrid1, reader, paging_.pager(), rows);
    MSFlexGrid1->setRedraw(true);
}

void Form_z::enumerate_all_tickets()
{
    showArea(MSFlexGrid1);
    const HologramListResult r = writeHologramList(state_, folder_, barProgress(ProgressBar1));
    if (!r.written) {
        MsgBox::show(this, QStringLiteral("排列号码没有生成。\n") + r.error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning);
        return;
    }
    // Reached only after a successful write, so a failure leaves the former count and page in
    // place. count_ and start() have to come before Display, which works from both.
    count_ = r.count;
    paging_.start();
    Display();
    MsgBox::show(this, QStringLiteral("生成结束!"));
}

void Form_z::showList()
{
    showArea(MSFlexGrid1);
    // Takes the count of the list generated earlier instead of writing it again, then starts
    // paging from it in the same order as enumerate_all_tickets.
    count_ = storedHologramCount(state_);
    paging_.start();
    Display();
}

void Form_z::find_draw_points()
{
    showArea(plotArea_);
    List1->clear();
    if (count_ == 0) count_ = storedHologramCount(state_);
    const PointFileResult r = writePointFile(state_, folder_, barProgress(ProgressBar1));
    // The lines go in before the result is checked, so they are kept in List1 even when saving
    // fails. The list itself is hidden at this point, as the plot area is shown.
    List1->addItems(r.lines);
    if (!r.written) {
        MsgBox::show(this, QStringLiteral("号码对应的点没有保存。\n") + r.error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning);
        return;
    }
    MsgBox::show(this, QStringLiteral("生成结束"));
}

void Form_z::showPointList()
{
    showArea(List1);
    List1->clear();
    const int last = state_.last_draw_index;
    const std::vector<int> points = readPointFile(folder_, last);
    // The last shownDraws() draws: with last 100 and 40 to show, 61 to 100; with last 30, the
    // start is held at 1. points is indexed by the draw number itself, so it needs at least last +
    // 1 entries.
    for (int d = std::max(1, last - shownDraws() + 1); d <= last; ++d)
        List1->addItem(pointListLine(state_, d, points[size_t(d)]));
}

void Form_z::savePicture()
{
    const QString path = hologramPicturePath(folder_);
    QSaveFile file(path);
    QString error;
    // Checked first to give a plain message, since QSaveFile does not create folders. The chain
    // stops at the first failure, and because QSaveFile replaces its target only on commit, a
    // failed save leaves an earlier picture untouched.
    if (!QFileInfo(QFileInfo(path).path()).isDir()) error = QStringLiteral("文件夹不存在");
    else if (!file.open(QIODevice::WriteOnly) || !Picture1->image().save(&file, "BMP") || !file.commit())
        error = file.errorString().isEmpty() ? QStringLiteral("无法写入") : file.errorString();
    // A failure to open the saved picture is reported through the same box as a failure to save
    // it.
    if (error.isEmpty() && Shell::open(path, &error)) return;
    // The path is put in front unless the message already names the file, so the user can tell
    // which file is meant without reading it twice.
    if (!error.contains(QFileInfo(path).fileName())) error = shownPath(path) + QStringLiteral(": ") + error;
    MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning);
}

void Form_z::showPicture()
{
    // Opens the file as savePicture last left it; changes to the plot since then are not in it.
    const QString path = hologramPicturePath(folder_);
    QString error;
    if (Shell::open(path, &error)) return;
    MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning);
}

}  // namespace xylp
