// ChartWindow: controls, load sequence, tab switch, keys, span moves and closing.
#include "charts/template/ui/chart_window.h"

#include "platform/database.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/song_face.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace xylp {

namespace {

// Client size of a chart window, in twips.
constexpr int kChartWidth = 11880, kChartHeight = 7700;

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* l = namedInTwips<QLabel>(parent, name, twips);
    l->setText(text);
    l->setFont(ChartWindow::songti(10.5));
    return l;
}

void colourText(QWidget* w, const QColor& colour)
{
    // Works on a copy of the palette, so the other colours stay. Three roles are set because a
    // line edit paints its text with Text, a label with WindowText and a push button with
    // ButtonText.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

// `arrow` is its caption, `move` what a listener hears: an arrow sign alone tells nothing.
QPushButton* moveButton(QWidget* parent, const QString& name, const QString& arrow, const QString& move, const char* colour, int left)
{
    auto* b = namedInTwips<QPushButton>(parent, name, QRect(left, 250, 650, 500));
    b->setText(arrow);
    b->setAccessibleName(move);
    b->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(QLatin1String(colour)));
    b->setFocusPolicy(Qt::TabFocus);  // a hover button: Tab stops at it, a click leaves the focus where it is
    return b;
}

// Key codes as the windows test them: letters by their capital, PageUp 33, PageDown 34.
int keyCode(int qtKey)
{
    if (qtKey == Qt::Key_PageUp) return 33;
    if (qtKey == Qt::Key_PageDown) return 34;
    return qtKey;
}

}  // namespace

// Keeps `state` by reference, so it must outlive the window, while the setup is copied. Only the
// controls are built here: no virtual member of a derived window can be reached yet, so filling
// them with data waits for load().
ChartWindow::ChartWindow(SharedState& state, const ChartWindowSpec& setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      state_(state), spec_(setup)
{
    buildControls();
    // The window sees every key before the control that has the focus.
    setWindowKeys(this, [this](QWidget* receiver, QKeyEvent* key) { return formKey(receiver, key); });
}

// Defined here and not in the header because unique_ptr needs the complete Database type to delete
// it, and the header only declares that class.
ChartWindow::~ChartWindow() = default;

QFont ChartWindow::songti(double points, bool bold)
{
    return songFace(points, bold);
}

void ChartWindow::setTextColour(QWidget* w, const QColor& colour) { colourText(w, colour); }

void ChartWindow::buildControls()
{
    setWindowTitle(spec_.title);
    setFixedSize(twipsToPixels(kChartWidth), twipsToPixels(kChartHeight));

    Frame2 = namedInTwips<QFrame>(this, QStringLiteral("Frame2"), QRect(120, 60, 11580, 660));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Label8 = label(Frame2, QStringLiteral("Label8"), spec_.queryLabel.isEmpty() ? spec_.title : spec_.queryLabel,
                   QRect(120, 180, 800, 330));
    Text1 = namedInTwips<QLineEdit>(Frame2, QStringLiteral("Text1"), QRect(950, 110, 700, 440));
    Text1->setText(QStringLiteral("1"));
    Text1->setFont(songti(14.25, true));
    colourText(Text1, Qt::red);
    Label6 = label(Frame2, QStringLiteral("Label6"), QStringLiteral("从"), QRect(1750, 180, 300, 330));
    fromList = namedInTwips<QComboBox>(Frame2, spec_.fromListName, QRect(2050, 130, 1600, 400));
    Label7 = label(Frame2, QStringLiteral("Label7"), QStringLiteral("期到"), QRect(3700, 180, 550, 330));
    toList = namedInTwips<QComboBox>(Frame2, spec_.toListName, QRect(4250, 130, 1600, 400));
    // "从 [from] 期到 [to] 期共出现": the labels around the span are pieces of one sentence.
    fromList->setAccessibleName(QStringLiteral("起始期号"));
    toList->setAccessibleName(QStringLiteral("结束期号"));
    for (QComboBox* list : {fromList, toList}) {
        list->setEditable(true);
        list->setFont(songti(10.5, true));
        colourText(list, Qt::blue);
        if (list->lineEdit()) colourText(list->lineEdit(), Qt::blue);
    }
    Label10 = label(Frame2, QStringLiteral("Label10"), QStringLiteral("期共出现"), QRect(5950, 180, 1100, 330));
    Digital1 = namedInTwips<Digital>(Frame2, QStringLiteral("Digital1"), QRect(7050, 80, 1300, 500));
    Label5 = label(Frame2, QStringLiteral("Label5"), QStringLiteral("次"), QRect(8400, 180, 300, 330));
    queryButton = namedInTwips<QPushButton>(Frame2, QStringLiteral("查询"), QRect(8900, 110, 1100, 440));
    queryButton->setText(QStringLiteral("查询"));
    connect(queryButton, &QPushButton::clicked, this, [this] { run_query(); });

    tabArea = QRect(120, 780, 8200, 6100);
    TabStrip1 = namedInTwips<QTabBar>(this, QStringLiteral("TabStrip1"), QRect(120, 780, 8200, 330));
    for (const QString& t : spec_.tabs) TabStrip1->addTab(t);
    // Connected after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, and the handler would then reach for controls that do not exist yet.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColor(rgb(255, 255, 255));
    placeOverTabs(Picture1, 350, 300);
    // The labels are children of Picture1, so their positions count from its corner and they
    // vanish with it when another tab hides it.
    for (QLabel** l : {&Label1, &Label2}) {
        *l = new QLabel(Picture1);
        (*l)->setFont(songti(12, true));
        colourText(*l, Qt::blue);
        (*l)->setAttribute(Qt::WA_TranslucentBackground);
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3_0 = valueLabel(0);
    MSFlexGrid3 = new FlexGrid(this);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    // The views that take turns over the tab strip. MSFlexGrid2 is left out here, so showOnly()
    // leaves it on screen and the side table stays beside the tabs.
    views_ = {MSFlexGrid1, Picture1, MSFlexGrid3};
    MSFlexGrid2 = namedInTwips<FlexGrid>(this, QStringLiteral("MSFlexGrid2"), QRect(8450, 780, 3250, 4000));
    // After a sort the rows need not follow draw order, so a draw's row has to be found by the
    // number in column 0, not worked out from its index.
    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1->Sort(GridSort::GenericDescending); });
    connect(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2->Sort(GridSort::GenericDescending); });

    Label9 = label(this, QStringLiteral("Label9"), QStringLiteral("说明：单击表头可实现排序"), QRect(8450, 4830, 3250, 600));
    Label9->setWordWrap(true);
    Frame3 = namedInTwips<QFrame>(this, QStringLiteral("Frame3"), QRect(8450, 5480, 3250, 1000));
    Frame3->setFrameShape(QFrame::StyledPanel);
    leftButton = moveButton(Frame3, QStringLiteral("left"), QStringLiteral("◀"), QStringLiteral("左移"), "rgb(0,0,255)", 150);
    rightButton = moveButton(Frame3, QStringLiteral("right"), QStringLiteral("▶"), QStringLiteral("右移"), "rgb(0,0,255)", 850);
    upButton = moveButton(Frame3, QStringLiteral("up"), QStringLiteral("▲"), QStringLiteral("上移"), "rgb(0,255,0)", 1700);
    downButton = moveButton(Frame3, QStringLiteral("down"), QStringLiteral("▼"), QStringLiteral("下移"), "rgb(0,255,0)", 2400);
    connect(leftButton, &QPushButton::clicked, this, [this] { left(); });
    connect(rightButton, &QPushButton::clicked, this, [this] { right(); });
    connect(upButton, &QPushButton::clicked, this, [this] { up(); });
    connect(downButton, &QPushButton::clicked, this, [this] { down(); });

    Label4 = label(this, QStringLiteral("Label4"), spec_.usageNote, QRect(120, 6920, 11580, 720));
    Label4->setFont(songti(9));
    Label4->setWordWrap(true);
    placeUsageNote(120, 6920, 11580, 720);
}

// Label9 only grows here: after a long note it keeps that height for the shorter ones that follow.
void ChartWindow::setSideNote(const QString& text)
{
    Label9->setText(text);
    growToText(Label9);
}

void ChartWindow::placeUsageNote(int left, int top, int width, int height)
{
    placeInTwips(Label4, left, top, width, height);
    // Counts from kChartHeight and from the label height just set, so a second call replaces the
    // earlier growth and does not add to it.
    setFixedHeight(twipsToPixels(kChartHeight) + growToText(Label4));
}

void ChartWindow::placeInTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

// Measures by putting each note into the label in turn, then restores the text that was shown. If
// the tallest needs 60 pixels and the label has 48, it grows by 12 and returns 12; if 40 would do,
// it returns 0.
int ChartWindow::growToText(QLabel* label, const QStringList& notes)
{
    const QString shown = label->text();
    int needed = label->heightForWidth(label->width());
    for (const QString& note : notes) {
        label->setText(note);
        needed = std::max(needed, label->heightForWidth(label->width()));
    }
    label->setText(shown);
    const int more = std::max(needed - label->height(), 0);
    label->resize(label->width(), label->height() + more);
    return more;
}

// The two amounts are independent: topOffset moves the top edge, heightLess only shortens.
// Picture1's 350 and 300 give a top of 780 + 350 = 1130 and a height of 6100 - 300 = 5800 twips.
void ChartWindow::placeOverTabs(QWidget* view, int topOffset, int heightLess, int extraWidth)
{
    view->setGeometry(twipsRect(tabArea.x(), tabArea.y() + topOffset, tabArea.width() + extraWidth,
                                tabArea.height() - heightLess));
}

// The order carries data forward: Setgrid() makes the rows that Setgrid_head() fills, and
// compute() runs before sjlb(), xb() and fbt() so that attribute_values_ is ready for the tables.
void ChartWindow::load()
{
    Picture1->hide();
    query_rows_.clear();
    qhxz();
    MSFlexGrid3->hide();
    setWindowTitle(chartCaption(state_, spec_.title));
    view_window_ = initialViewWindow(state_);
    Label1->hide();
    Label2->hide();
    Setgrid();
    Setgrid_head();
    compute();
    sjlb();
    view_mode_ = spec_.loadViewMode;
    xb();
    fbt();
    // Without the blocker a change to tab 0 would run TabStrip1_Click(), which would redraw and
    // could replace the view mode just taken from the setup.
    const QSignalBlocker quiet(TabStrip1);
    TabStrip1->setCurrentIndex(0);
    MSFlexGrid1->show();
    nameGrids();
}

void ChartWindow::nameGrids()
{
    // No label stands by the three grids: the data list under its tab, the side table beside the
    // tabs (counts that change with the tab: of each value, of the next draws, of a query) and the
    // distribution table are named by what they list. A name the window gave stays.
    const std::pair<FlexGrid*, QString> names[] = {
        {MSFlexGrid1, spec_.title + spec_.tabs.value(0)},
        {MSFlexGrid2, spec_.title + QStringLiteral("统计表")},
        {MSFlexGrid3, spec_.title + QStringLiteral("分布表")},
    };
    for (const auto& [grid, name] : names)
        if (grid->accessibleName().isEmpty()) grid->setAccessibleName(name);
}

void ChartWindow::qhxz()
{
    // The qualifier is needed: inside the class, plain qhxz would find the member without
    // arguments and not the free function.
    const auto lists = xylp::qhxz(state_, spec_.qhxzVariant);
    for (QComboBox* list : {fromList, toList}) {
        list->clear();
        list->addItems(lists.items);
    }
    // Set after the items, because clear() empties the edit line and adding to an empty list
    // selects its first entry.
    fromList->setCurrentText(lists.fromText);
    toList->setCurrentText(lists.toText);
}

void ChartWindow::Setgrid()
{
    placeOverTabs(MSFlexGrid1, 300, 0);
    MSFlexGrid1->setScrollBars(3);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期号"));
    MSFlexGrid1->setCellAlignment(0, 0, CellAlign::CenterCenter);
    // One row per draw plus the header: draws 101 to 200 give 200 - 101 + 2 = 101 rows. The floor
    // of 1 keeps the header row when the range is empty.
    MSFlexGrid1->setRows(std::max(state_.last_draw_index - state_.first_draw_index + 2, 1));
    MSFlexGrid1->setCols(spec_.dataListColumns);
    for (int c = 1; c <= 3; ++c) MSFlexGrid1->setColWidth(c, 2600);
}

void ChartWindow::Setgrid_head()
{
    state_.range_span = state_.last_draw_index - state_.first_draw_index;
    MSFlexGrid1->setRedraw(false);
    for (int r = 1; r <= state_.range_span + 1; ++r) {
        MSFlexGrid1->setTextMatrix(r, 0, drawNumberLabel(state_, r));
        MSFlexGrid1->setCellAlignment(r, 0, CellAlign::CenterTop);
    }
    MSFlexGrid1->setRedraw(true);
}

// Modes count from 1, tab indexes from 0. The click handler runs through currentChanged, so
// choosing the tab that is already current redraws nothing.
void ChartWindow::selectTab(int mode) { TabStrip1->setCurrentIndex(mode - 1); }

void ChartWindow::TabStrip1_Click()
{
    const int tab = TabStrip1->currentIndex() + 1;
    // Set before showTab(), so that what it runs sees the new mode. When a window declines, the
    // tab is still shown while view_mode_ keeps its old value.
    if (tabSetsViewMode(tab)) view_mode_ = tab;
    showTab(tab);
}

void ChartWindow::renameControls(std::initializer_list<std::pair<QWidget*, const char*>> names)
{
    for (const auto& [control, name] : names) control->setObjectName(QString::fromUtf8(name));
}

void ChartWindow::addView(QWidget* view) { views_.push_back(view); }

void ChartWindow::showOnly(QWidget* view)
{
    for (QWidget* v : views_) {
        if (v != view) v->hide();
    }
    if (view) view->show();
}

void ChartWindow::showTab(int mode)
{
    const QString note = tabNote(mode);
    // A tab past the third matches no view here, so all are hidden; a window with more tabs
    // overrides this.
    showOnly(mode == 1 ? MSFlexGrid1 : mode == 2 ? static_cast<QWidget*>(Picture1) : mode == 3 ? MSFlexGrid3 : nullptr);
    Label1->setVisible(mode == 2);
    Label2->setVisible(mode == 2);
    // Tab 3 only switches the view: its table was filled by fbt() at load, and the side note and
    // side table stay as the last tab left them.
    if (mode == 1) {
        setSideNote(note);
        xb();
    } else if (mode == 2) {
        setSideNote(note);
        TXxs();
        xb();
    }
}

QString ChartWindow::conditionFor(int mode) const { return {}; }

void ChartWindow::formKeyDown(int key)
{
    switch (key) {
    case 65: left(); break;
    case 68: right(); break;
    case 87: keyW(); break;
    case 83: keyS(); break;
    case 33: keyPageUp(); break;
    case 34: keyPageDown(); break;
    default: break;
    }
}

bool ChartWindow::formKey(QWidget* receiver, QKeyEvent* key)
{
    // A key goes to the focused control first and may then travel up to its parents; the window
    // takes it once, where it first arrives, and passes it on to the control.
    QWidget* first = focusWidget() ? focusWidget() : this;
    // With the focus in Text1 the key counts when it arrives there; if it then travels up to
    // Frame2, the receiver is no longer `first` and the span does not move twice.
    if (receiver == first) formKeyDown(keyCode(key->key()));
    return false;
}

void ChartWindow::left() { moveSpan(spanLeft, spec_.leftFromEmptySpan); }

void ChartWindow::right() { moveSpan(spanRight); }

// `move` gives no value when the span cannot go further. An empty span then gets a second chance
// if fromEmptySpan is 0 or more: it restarts from chartSpan() of that number. If there is still no
// new span, the chart is left alone unless the setup asks for a redraw at the ends.
void ChartWindow::moveSpan(std::optional<int> (*move)(int viewWindow, int lastDrawIndex), int fromEmptySpan)
{
    if (!movesSpanOn(view_mode_)) return;
    auto moved = move(view_window_, state_.last_draw_index);
    if (!moved && fromEmptySpan >= 0 && chartSpan(view_window_, state_.last_draw_index) == 0)
        moved = chartSpan(fromEmptySpan, state_.last_draw_index);
    if (moved) view_window_ = *moved;
    else if (!spec_.redrawAtSpanEnds) return;
    redrawChart();
}

void ChartWindow::redrawChart()
{
    Picture1->Cls();
    Picture1->setDrawStyle(DrawStyle::Dot);
    TXxs();
}

void ChartWindow::close_to_main()
{
    close();
    // The main window is looked up by object name, so no pointer to it is kept. The signal goes
    // out whether or not it was found.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("Form1")) {
            w->show();
            w->raise();
        }
    }
    emit closedToMain();
}

}  // namespace xylp
