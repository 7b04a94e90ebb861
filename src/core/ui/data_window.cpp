/*
 * Builds the data-management window and keeps its draw list, captions and boxes in step with the
 * shared draw table. Loading, importing and updating follow one path: the table is filled, the
 * problems found per line are kept in lineProblems_, and the list is then redrawn from both. The
 * list reads the analysis window's bounds from the shared state, so it must be filled after a load
 * or after those bounds change. The online update runs through the download control's signals, and
 * the draw file is replaced only once a download has completed.
 */
#include "core/ui/data_window.h"

#include "core/ball_place_name.h"
#include "core/draw_range_lists.h"
#include "core/draw_history_io.h"
#include "core/draw_loader.h"
#include "core/history_update.h"
#include "core/ui/vendor_page.h"
#include "core/vendor.h"
#include "platform/ui/log_list.h"
#include "platform/ui/download_control.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_combo.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/shell.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace xylp {

namespace {

// What a DownloadControl error code means, for the update's log.
QString downloadErrorText(int code)
{
    switch (code) {
    case DownloadControl::CannotDownload:
        return QStringLiteral("无法下载：地址无效、无法连接或服务器报告错误");
    case DownloadControl::Redirected:
        return QStringLiteral("无法下载：服务器转向了不安全的地址或转向次数过多");
    case DownloadControl::NoBytes:
        return QStringLiteral("下载不完整：连接中断、超时或没有收到数据");
    case DownloadControl::SaveFailed:
        return QStringLiteral("无法保存下载的文件");
    default:
        return QStringLiteral("下载出错");
    }
}

QString styleColours(const QString& back, const QString& fore)
{
    return QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(back, fore);
}

}  // namespace

// The order matters: connectDownload and Form_Load use widgets that buildControls creates. No main
// window is known yet, so the load run here sets this window's caption only, until setMainWindow
// is called.
Form19::Form19(SharedState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("Form19"));
    // This replaces the flags given to the base constructor, so Qt::Window has to be repeated. The
    // maximize hint is left out of the set.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("数据管理"));
    buildControls();
    connectDownload();
    Form_Load();
}

Form19::~Form19() = default;

void Form19::buildControls()
{
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);

    auto* menu = new QMenuBar(this);
    // Child widgets inherit the black window colour set above, so the menu bar is given light
    // colours of its own to stay readable.
    menu->setStyleSheet(QStringLiteral("QMenuBar { background: #f0f0f0; color: #000000; }"));
    QAction* vendor = menu->addAction(QStringLiteral("星渊罗盘网开奖数据"));
    vendor->setObjectName(QStringLiteral("星渊罗盘网开奖数据"));
    connect(vendor, &QAction::triggered, this, &Form19::vendorPage_Click);

    // Left: the newest draw, the count box and the draw list.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    auto* boxes = new QHBoxLayout;
    // Boxes 0 and 1 hold the year and the draw number, 2..7 the six reds, 8 the blue, and 9 is
    // spare. A ball at place p is therefore in box p + 1: the first red in box 2, the blue (place
    // 7) in box 8.
    for (int i = 0; i < 10; ++i) {
        auto* box = new QLineEdit(left);
        box->setObjectName(QStringLiteral("Text5_%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(i < 2 ? 52 : 34);
        if (i < 2)
            box->setStyleSheet(styleColours(QStringLiteral("#ff0000"), QStringLiteral("#ffffff")));
        else if (i < 8)
            box->setStyleSheet(styleColours(QStringLiteral("#ffffff"), QStringLiteral("#ff0000")));
        else if (i == 8)
            box->setStyleSheet(styleColours(QStringLiteral("#ffffff"), QStringLiteral("#0000ff")));
        else
            box->setStyleSheet(styleColours(QStringLiteral("#ffff00"), QStringLiteral("#000000")));
        Text5[size_t(i)] = box;
        boxes->addWidget(box);
    }
    // The count must be in place before Form_Load runs, because the first load already reads this
    // text.
    Text1 = new QLineEdit(QStringLiteral("500"), left);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(52);
    boxes->addSpacing(8);
    boxes->addWidget(Text1);
    boxes->addStretch();
    leftLayout->addLayout(boxes);

    MSFlexGrid1 = new FlexGrid(left);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setScrollBars(3);
    MSFlexGrid1->setAccessibleName(QStringLiteral("开奖数据列表"));  // the draws the window manages; no label by it
    leftLayout->addWidget(MSFlexGrid1, 1);

    // Right: the note, the draw choices, the commands and the update frame.
    auto* right = new QWidget(this);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // pale background would not show.
    right->setAutoFillBackground(true);
    QPalette pale = right->palette();
    pale.setColor(QPalette::Window, QColor(255, 255, 192));
    right->setPalette(pale);
    auto* rightLayout = new QVBoxLayout(right);
    Label1 = new QLabel(QStringLiteral("说明：数据格式：2008001 01 02 03 04 05 06 07 每个数字之间只能加一个空格;"
                                       "修改数据后要刷新才能把数据加入软件"),
                        right);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    rightLayout->addWidget(Label1);

    auto* choices = new QHBoxLayout;
    Combo1 = new ListCombo(right);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new ListCombo(right);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setStyleSheet(QStringLiteral("QComboBox { color: #ff0000; }"));
        choices->addWidget(c);
    }
    rightLayout->addLayout(choices);
    // The activated signal comes only from a user's choice, so the setCurrentText calls in
    // fillDrawChoices and in Combo2_Click itself do not start the handler again.
    connect(Combo2, &QComboBox::activated, this, &Form19::Combo2_Click);
    // No label stands by the newest draw's boxes, the count box or the draw lists: they are named
    // by what they hold.
    Text5[0]->setAccessibleName(QStringLiteral("最新一期年份"));
    Text5[1]->setAccessibleName(QStringLiteral("最新一期期号"));
    for (int place = 1; place <= 7; ++place)
        Text5[size_t(place + 1)]->setAccessibleName(QStringLiteral("最新一期") + ballPlaceName(place));
    Text5[9]->setAccessibleName(QStringLiteral("最新一期备用框"));  // the empty yellow box after the blue
    Text1->setAccessibleName(QStringLiteral("读入期数"));
    Combo1->setAccessibleName(QStringLiteral("起始期号"));
    Combo2->setAccessibleName(QStringLiteral("结束期号"));

    auto* commands = new QHBoxLayout;
    modifydata = namedButton(QStringLiteral("modifydata"), QStringLiteral("修改数据"), right);
    daoru = namedButton(QStringLiteral("daoru"), QStringLiteral("导入数据"), right);
    daoru->setToolTip(QStringLiteral("可在安装目录下的temp文件夹下找到要导入的数据库"));
    refresh = namedButton(QStringLiteral("刷新"), QStringLiteral("刷新"), right);
    exportButton = namedButton(QStringLiteral("导出"), QStringLiteral("导出数据"), right);
    for (QPushButton* b : {modifydata, daoru, refresh, exportButton}) commands->addWidget(b);
    rightLayout->addLayout(commands);
    connect(modifydata, &QPushButton::clicked, this, &Form19::modifydata_Click);
    connect(daoru, &QPushButton::clicked, this, &Form19::daoru_Click);
    connect(refresh, &QPushButton::clicked, this, &Form19::refresh_Click);
    connect(exportButton, &QPushButton::clicked, this, &Form19::export_Click);

    // Creates updateFrame, which the next line places, and DL, which connectDownload needs later.
    buildUpdateFrame();
    rightLayout->addWidget(updateFrame, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(left, 3);
    layout->addWidget(right, 2);
    resize(860, 560);
}

void Form19::buildUpdateFrame()
{
    // The frame starts as a child of the window; adding it to the right-hand layout in
    // buildControls makes it a child of that panel.
    updateFrame = new QGroupBox(QStringLiteral("在线更新数据"), this);
    updateFrame->setObjectName(QStringLiteral("updateFrame"));
    auto* layout = new QVBoxLayout(updateFrame);
    DL = new DownloadControl(this);
    DL->setObjectName(QStringLiteral("DL"));
    lblProg = new QLabel(updateFrame);
    lblProg->setObjectName(QStringLiteral("lblProg"));
    lblProg->setAttribute(Qt::WA_TranslucentBackground);
    cmdBegin = namedButton(QStringLiteral("cmdBegin"), QStringLiteral("开始在线更新数据"), updateFrame);
    cmdCancel = namedButton(QStringLiteral("cmdCancel"), QStringLiteral("取消更新"), updateFrame);
    // There is nothing to cancel until cmdBegin_Click has started a download.
    cmdCancel->setEnabled(false);
    lstOut = new QListWidget(updateFrame);
    lstOut->setObjectName(QStringLiteral("lstOut"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBegin);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->addWidget(lblProg);
    layout->addWidget(lstOut, 1);
    connect(cmdBegin, &QPushButton::clicked, this, &Form19::cmdBegin_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Form19::cmdCancel_Click);
}

// Turns each signal of the download control into a log line or progress text. Only completion
// leads on to code that touches the draw file.
void Form19::connectDownload()
{
    connect(DL, &DownloadControl::DownloadStarted, this, [this] { log(QStringLiteral("开始下载")); });
    connect(DL, &DownloadControl::DownloadConnected, this, [this] { log(QStringLiteral("连接成功")); });
    connect(DL, &DownloadControl::MimeTypeKnown, this,
            [this](const QString& type) { log(QStringLiteral("MIME类型是 ") + type); });
    connect(DL, &DownloadControl::FileSizeKnown, this, [this](qint64 bytes) {
        // Kept for the progress handler below, whose signal does not carry the announced size
        // separately.
        announcedSize_ = bytes;
        log(QStringLiteral("文件大小为") + sizeText(bytes) + QStringLiteral(" (") + QString::number(bytes) +
            QStringLiteral(" bytes)"));
    });
    connect(DL, &DownloadControl::DownloadProgress, this, [this](double fraction, qint64 bytes) {
        // The size stays -1 when none was announced. Then, or when 0 was announced, the byte count
        // that came with the signal is shown instead.
        lblProg->setText(progressText(fraction, announcedSize_ > 0 ? announcedSize_ : bytes));
    });
    connect(DL, &DownloadControl::DownloadCancelled, this, [this] { log(QStringLiteral("取消下载")); });
    connect(DL, &DownloadControl::DownloadError, this, [this](int code) {
        // The promise that the draw file is unchanged holds because replaceDrawHistory is called
        // only from downloadComplete, not on this path.
        log(QStringLiteral("下载失败(代码%1)：").arg(code) + downloadErrorText(code) +
            QStringLiteral("，数据文件未改动"));
    });
    connect(DL, &DownloadControl::DownloadComplete, this, &Form19::downloadComplete);
}

// The constructor's load ran before the main window was known, so the captions are set again here
// to give it its title at once.
void Form19::setMainWindow(QWidget* main)
{
    main_ = main;
    setCaptions();
}

// loaddata has to come first: the list needs the table, the window bounds and lineProblems_, and
// the choices are made from the same shared state.
void Form19::Form_Load()
{
    clearNewestBoxes(5);
    loaddata();
    fillDrawList();
    fillDrawChoices();
}

// Keeps the line problems of this load for fillDrawList but does not redraw the list, so a caller
// that shows the list must call fillDrawList afterwards.
void Form19::loaddata()
{
    // The xylp:: prefix is needed: inside the class the bare name would find this member, which
    // takes no arguments, and not the free function that does the loading.
    const DrawLoadResult result = xylp::loaddata(state_, Text1->text());
    lineProblems_ = result.lineProblems;
    showNewestBoxes(result.newestBoxes);
    setCaptions();
}

void Form19::showNewestBoxes(const QStringList& boxes)
{
    // value(i) gives an empty text past the end of the list, so a short or empty list clears the
    // remaining boxes. Box 9 is not written.
    for (int i = 0; i <= 8; ++i) Text5[size_t(i)]->setText(boxes.value(i));
}

void Form19::clearNewestBoxes(int last)
{
    for (int i = 0; i <= last; ++i) Text5[size_t(i)]->clear();
}

void Form19::setCaptions()
{
    setWindowTitle(dataWindowCaption(state_));
    // main_ is a QPointer and turns null when the main window is destroyed, so this test covers
    // both a window never set and one already gone.
    if (main_) main_->setWindowTitle(mainWindowCaption(state_));
}

// Rebuilds the whole grid from the shared state and lineProblems_. Redrawing is held off until the
// end, so both setRedraw calls must stay paired; a return added between them would leave the grid
// frozen.
void Form19::fillDrawList()
{
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->Clear();
    const int first = std::max(state_.first_draw_index, 1);
    const int last = state_.last_draw_index;
    g->setCols(2);
    // One heading row plus one row per draw: draws 1..3 need 3 - 1 + 2 = 4 rows. With no draws,
    // first is 1 and last 0, which gives 1, and the minimum of 2 keeps one blank row under the
    // heading.
    g->setRows(std::max(last - first + 2, 2));
    g->setColWidth(0, 1000);
    g->setColWidth(1, 3000);
    g->setTextMatrix(0, 0, QStringLiteral("期数"));
    g->setTextMatrix(0, 1, QStringLiteral("开奖号码"));
    g->setCellAlignment(0, 0, CellAlign::CenterTop);
    g->setCellAlignment(0, 1, CellAlign::CenterTop);
    g->setColAlignment(-1, CellAlign::LeftCenter);
    int row = 1;
    // Draws count from 1 but lineProblems_ from 0, so draw 1 has its problem in entry 0. A draw
    // without an entry reads as an empty text and is shown by its balls.
    for (int d = first; d <= last; ++d, ++row) {
        g->setTextMatrix(row, 0, plainText(state_.draw_table.value(0, d)));
        // A line that is not a draw says why instead of showing its fields as numbers.
        const QString problem = lineProblems_.value(d - 1);
        g->setTextMatrix(row, 1, problem.isEmpty() ? drawBallsText(state_, d, BallsText::ListPlusBlue) : problem);
    }
    g->widenColToTexts(1);
    g->setRedraw(true);
}

// Both boxes get the same items and differ only in the one shown: the start of the range in
// Combo1, the end in Combo2.
void Form19::fillDrawChoices()
{
    const DrawRangeLists lists = qhxz(state_, QhxzVariant::A);
    for (QComboBox* c : {Combo1, Combo2}) {
        c->clear();
        c->addItems(lists.items);
    }
    Combo1->setCurrentText(lists.fromText);
    Combo2->setCurrentText(lists.toText);
}

// Moves the end of the analysis window to the chosen draw. The search stops at the present end, so
// with a window of 1..500 choosing draw 480 makes it 1..480. When nothing matches, the window
// stays as it is.
void Form19::Combo2_Click()
{
    const double chosen = readLenient(Combo2->currentText());
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d) {
        // Empty fields are passed over first, so the number an empty field reads as cannot match
        // the choice. Comparing doubles exactly works here because whole numbers of a draw
        // number's size, such as 2008001, have exact values.
        if (!state_.draw_table.isEmpty(0, d) && state_.draw_table.value(0, d) == chosen) {
            state_.last_draw_index = d;
            break;
        }
    }
    // The text is written back from the state, so the box shows the end really in use even when
    // the choice matched no draw.
    Combo2->setCurrentText(plainText(state_.draw_table.value(0, state_.last_draw_index)));
    setCaptions();
    fillDrawList();
}

void Form19::refresh_Click()
{
    loaddata();
    clearNewestBoxes(8);
    fillDrawList();
}

// Only opens the draw file for editing. Nothing is reloaded here; edits reach the table with a
// later load, such as the one refresh_Click makes.
void Form19::modifydata_Click()
{
    QString cause;
    if (!Shell::open(drawFilePath(state_), &cause))
        MsgBox::show(this, cause, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
}

void Form19::export_Click()
{
    const QString path = FileDialogs::saveFile(this, QStringLiteral("星渊罗盘数据导出!"),
                                               state_.path(QStringLiteral("星渊罗盘双色球版数据.txt")),
                                               QStringLiteral("All Files(*.txt)"));
    // An empty path means the dialog was cancelled, which ends the command without a message.
    if (path.isEmpty()) return;
    QString error;
    if (!exportAnalysisWindow(state_, path, &error))
        MsgBox::show(this, QStringLiteral("数据没有导出。") + error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning,
                     QStringLiteral("系统提示"));
}

// Imports a text file as the draw history. importDrawFile returns the result of its own load, so
// the steps of loaddata are repeated here with that result and the file is not loaded a second
// time.
void Form19::daoru_Click()
{
    const QString path = FileDialogs::openFile(
        this,
        QStringLiteral("星渊罗盘数据导入,只能从文本文件导入。例如： 2005001 01 02 03 04 05 06 07中间只能有一个空格"),
        state_.path(QStringLiteral("temp")), QStringLiteral("All Files (*.txt)"));
    if (path.isEmpty()) return;
    const DrawImport imported = importDrawFile(state_, path, Text1->text());
    if (!imported.ok) {
        MsgBox::show(this, QStringLiteral("数据没有导入。") + imported.error, MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, QStringLiteral("系统提示"));
        // Leaves before lineProblems_ is replaced, so the list on screen keeps the problems that
        // belong to it.
        return;
    }
    lineProblems_ = imported.load.lineProblems;
    showNewestBoxes(imported.load.newestBoxes);
    setCaptions();
    fillDrawList();
}

void Form19::vendorPage_Click()
{
    openVendorPage(this, state_.settings, QStringLiteral("/DATA/ssq/showdata.asp"));
}

// The vendor address is read from the settings at each call, so a change there counts from the
// next download on. Setting an empty address brings this default back.
QString Form19::updateUrl() const
{
    return updateUrl_.isEmpty() ? drawHistoryUrl(readVendorSettings(state_.settings).address) : updateUrl_;
}

void Form19::cmdBegin_Click()
{
    // The history is downloaded beside the program's other downloads and checked before it may
    // replace the draw file.
    const QString folder = state_.path(QStringLiteral("temp"));
    QDir().mkpath(folder);
    // Forgets the size announced for an earlier download, which the progress text would otherwise
    // show until a new size arrives.
    announcedSize_ = -1;
    lblProg->clear();
    DL->setDownloadURL(updateUrl());
    DL->setSaveFolder(folder);
    log(QStringLiteral("下载星渊罗盘双色球版数据文件"));
    DL->StartDownload();
    cmdCancel->setEnabled(true);
}

// Only passes the request on; the log line is written when DownloadCancelled arrives.
void Form19::cmdCancel_Click() { DL->CancelDownload(); }

// Last step of the update: the downloaded file is offered to replaceDrawHistory, and its outcome
// is logged whether or not it was accepted. The table is loaded again only after a real
// replacement, since otherwise the draw file is the one already in use.
void Form19::downloadComplete(qint64 bytes)
{
    cmdCancel->setEnabled(false);
    // An empty download ends here and never reaches the draw file.
    if (bytes < 1) return;
    log(QStringLiteral("完成") + sizeText(bytes));
    const HistoryReplace replaced = replaceDrawHistory(drawFilePath(state_), DL->targetPath());
    for (const QString& line : historyReplaceLog(replaced)) log(line);
    if (!replaced.replaced) return;
    loaddata();
    fillDrawList();
}

void Form19::log(const QString& text) { appendLogLine(lstOut, text); }

QStringList Form19::logLines() const { return logListLines(lstOut); }

}  // namespace xylp
