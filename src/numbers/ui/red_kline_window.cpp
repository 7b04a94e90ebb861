// Form25: controls, load and the redraw dispatcher.
#include "numbers/ui/red_kline_window.h"

#include "numbers/ui/kline_controls.h"

#include "core/conventions.h"
#include "platform/ui/control_names.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/up_down.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace xylp {

namespace {

// Fixed size of the client area; the positions passed to twipsRect in buildControls are absolute
// within it, so changing it means checking the right-hand column, which ends at 8880 + 2895 =
// 11775.
constexpr int kRedKlineWidth = 11910, kRedKlineHeight = 9135;  // the window, in twips

// The star pictures of the rating: a five-pointed star, the first one in another colour.
QPixmap starPicture(bool first)
{
    QPixmap pm(twipsToPixels(300), twipsToPixels(300));
    // A new QPixmap has undefined content, so it must be filled before painting or the corners
    // around the star would show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(pm.width() / 2.0, pm.height() / 2.0);
    // One pixel is taken off the radius so that the outline, drawn centred on the path, is not cut
    // at the pixmap's edge.
    const double outer = pm.width() / 2.0 - 1, inner = outer * 0.4;
    QPainterPath path;
    // The ten corners lie 36 degrees apart and alternate between the outer tips and the inner
    // notches. i = 0 gives -90 degrees, which is the top tip because y grows downwards; i = 1
    // gives -54 degrees at the inner radius, and so on round.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    p.setPen(QPen(QColor(128, 64, 0), 1));
    p.setBrush(first ? QColor(255, 0, 0) : QColor(255, 200, 0));
    p.drawPath(path);
    return pm;
}

// The tip tells the user which key does the same job. No click is connected here; the caller keeps
// the returned pointer, and the parent owns the button.
QToolButton* redArrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow, const QString& tip, int left, int top)
{
    auto* b = make<QToolButton>(parent, name, twipsRect(left, top, 600, 330));
    b->setArrowType(arrow);
    b->setToolTip(tip);
    return b;
}

}  // namespace

// The order matters: the commands can be connected only to controls that exist, and load() writes
// into the boxes and hides panels that buildControls() made. connectCommands() is virtual, but
// called from this constructor it resolves to Form25's own override.
Form25::Form25(SharedState& state, QWidget* parent)
    : KlineWindowBase(parent), state_(state)
{
    setObjectName(QStringLiteral("Form25"));
    buildControls();
    connectCommands();
    load();
}

Form25::~Form25() = default;

// Lays the controls out at fixed twip positions inside client; the layout manages just the menu
// bar and client. Each control is a child of its panel, so hiding a panel hides its contents and
// Qt deletes them with the parent.
void Form25::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsToPixels(kRedKlineWidth), twipsToPixels(kRedKlineHeight));
    paint(client, 0, paletteColour(7));
    // Without the alignment a fixed-size widget would be centred when the window grows; this keeps
    // it in the top left corner.
    layout->addWidget(client, 0, Qt::AlignLeft | Qt::AlignTop);
    buildMenus(menuBar);

    // Has to run before Picture4 is made, since Picture4 takes Picture1 as its parent.
    buildCharts(client, {twipsRect(120, 0, 8775, 9015), twipsRect(0, 0, 8655, 5535), twipsRect(0, 5640, 8655, 1575),
                         twipsRect(0, 7200, 8655, 1815)});
    Picture4 = make<QFrame>(Picture1, QStringLiteral("Picture4"), twipsRect(960, 0, 7215, 3855));
    paint(Picture4, 0, rgb(128, 255, 128));
    RichTextBox3 = textBox(Picture4, QStringLiteral("RichTextBox3"), twipsRect(120, 120, 6975, 3135));
    RichTextBox3->setReadOnly(true);
    Command1 = make<QPushButton>(Picture4, QStringLiteral("Command1"), twipsRect(6000, 3360, 1000, 400));
    Command1->setText(QStringLiteral("关闭"));
    // Closing the panel hides it without destroying it, so its text and the pointers to it stay
    // valid for the next time it is shown.
    connect(Command1, &QPushButton::clicked, Picture4, &QWidget::hide);

    buildParameterPanel();

    Label28 = make<QLabel>(client, QStringLiteral("Label28"), twipsRect(9360, 120, 700, 300));
    Label28->setText(QStringLiteral("号码:"));
    Label28->setFont(songti(10.5, true));
    Digital1 = make<Digital>(client, QStringLiteral("Digital1"), twipsRect(10080, 0, 975, 360));
    nameChartByNumber(Digital1, Label28, state_);
    RichTextBox2 = textBox(client, QStringLiteral("RichTextBox2"), twipsRect(8880, 480, 2895, 5055));
    RichTextBox2->setReadOnly(true);
    paint(RichTextBox2, rgb(0, 255, 0), rgb(0, 0, 0));
    RichTextBox2->setAccessibleName(QStringLiteral("分析报告"));  // 号码: above it is the number display's

    Frame2 = make<QFrame>(client, QStringLiteral("Frame2"), twipsRect(8880, 5520, 2895, 735));
    Frame2->setFrameShape(QFrame::Box);
    auto* frame2Caption = make<QLabel>(Frame2, QStringLiteral("Frame2_caption"), twipsRect(60, 0, 1200, 240));
    frame2Caption->setText(QStringLiteral("罗盘评级"));
    // Slot 0 stays null so that the index equals the star's number. The stars stand 450 twips
    // apart: star 6 starts at 120 + 5 * 450 = 2370 and ends at 2670, inside the frame's 2895. They
    // start hidden.
    for (int i = 1; i <= 6; ++i) {
        Image1[size_t(i)] = make<QLabel>(Frame2, QStringLiteral("Image1_%1").arg(i), twipsRect(120 + (i - 1) * 450, 300, 300, 300));
        Image1[size_t(i)]->setPixmap(starPicture(i == 1));
        Image1[size_t(i)]->hide();
    }

    // The two options share Frame1 as parent, which makes them exclusive: checking one unchecks
    // the other. Moving one to another parent would break that.
    Frame1 = make<QFrame>(client, QStringLiteral("Frame1"), twipsRect(8880, 6240, 2895, 450));
    Option1 = make<QRadioButton>(Frame1, QStringLiteral("Option1"), twipsRect(120, 60, 1200, 330));
    Option1->setText(QStringLiteral("选择"));
    Option2 = make<QRadioButton>(Frame1, QStringLiteral("Option2"), twipsRect(1440, 60, 1200, 330));
    Option2->setText(QStringLiteral("不选"));
    paint(Option1, rgb(0, 255, 255));
    paint(Option2, rgb(0, 255, 255));
    RichTextBox1 = textBox(client, QStringLiteral("RichTextBox1"), twipsRect(8880, 6720, 2895, 1335));
    RichTextBox1->setAccessibleName(QStringLiteral("选号列表"));  // the numbers picked and the scans' results

    leftButton = redArrowButton(client, QStringLiteral("left"), Qt::LeftArrow, QStringLiteral("可按字母A"), 9120, 8160);
    // The member names run opposite to the pictures: downButton shows an up arrow, names PageUp
    // and sits above upButton, which shows a down arrow. Go by the tip, not by the name, when
    // moving or wiring them.
    downButton = redArrowButton(client, QStringLiteral("down"), Qt::UpArrow, QStringLiteral("可按PageUp"), 9840, 8160);
    upButton = redArrowButton(client, QStringLiteral("up"), Qt::DownArrow, QStringLiteral("可按PageDown"), 9840, 8520);
    rightButton = redArrowButton(client, QStringLiteral("right"), Qt::RightArrow, QStringLiteral("可按字母D"), 11040, 8160);
    nameArrowButtons({leftButton, rightButton, downButton, upButton});

    adjustSize();
}

// Builds a 3 by 3 grid of parameter boxes, one row for each indicator, every box with a pair of
// arrows at its right. The rows are RSI, KDJ and the moving averages, kept in Text1, Text2 and
// Text3.
void Form25::buildParameterPanel()
{
    Picture5 = make<QFrame>(client, QStringLiteral("Picture5"), twipsRect(2040, 120, 5535, 3615));
    paint(Picture5, 0, paletteColour(11));
    const char* titles[] = {"1、RSI", "2、KDJ", "3、均线"};
    // Holds pointers to the member arrays, so the loop's assignment through boxes fills Text1 to
    // Text3 themselves and not copies.
    std::array<std::array<QLineEdit*, 3>*, 3> boxes{&Text1, &Text2, &Text3};
    const char* boxNames[] = {"Text1", "Text2", "Text3"};
    for (int row = 0; row < 3; ++row) {
        auto* title = make<QLabel>(Picture5, QStringLiteral("Picture5_title%1").arg(row + 1), twipsRect(120, 240 + row * 900, 1200, 300));
        title->setText(QString::fromUtf8(titles[row]));
        for (int i = 0; i < 3; ++i) {
            // A column takes 1300 twips: 800 for the box, 300 for the arrows and a gap of 200. For
            // i = 1 the box runs from 2620 to 3420 and the arrows from there to 3720.
            const int left = 1320 + i * 1300;
            auto* box = make<QLineEdit>(Picture5, QStringLiteral("%1_%2").arg(QLatin1String(boxNames[row])).arg(i),
                                        twipsRect(left, 200 + row * 900, 800, 360));
            (*boxes[size_t(row)])[size_t(i)] = box;
            // Numbers the arrows 1 to 9 row by row, leaving UpDown[0] null; row 1, i = 2 gives 1 *
            // 3 + 2 + 1 = 6.
            const int spin = row * 3 + i + 1;
            // The namespace is spelled out because inside Form25 the plain name UpDown means the
            // member array, not the class.
            UpDown[size_t(spin)] = make<xylp::UpDown>(Picture5, QStringLiteral("UpDown%1").arg(spin), twipsRect(left + 800, 200 + row * 900, 300, 360));
            // This connection goes one way: a step of the arrows overwrites the box, while text
            // put into the box does not move the arrows. With box as the context object the
            // connection ends when the box is deleted.
            connect(UpDown[size_t(spin)], &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
            // The row's title names its three parameters (the arrows are named by the box they step).
            box->setAccessibleName(boundName(title->text(), i, 3));
        }
    }
    // The averages' periods get their starting values here because load() fills just the RSI and
    // KDJ rows from the shared state.
    Text3[0]->setText(QStringLiteral("5"));
    Text3[1]->setText(QStringLiteral("8"));
    Text3[2]->setText(QStringLiteral("13"));
    restoreDefaults = make<QPushButton>(Picture5, QStringLiteral("restoreDefaults"), twipsRect(240, 3000, 1500, 420));
    restoreDefaults->setText(QStringLiteral("恢复默认参数"));
    storeDefaults = make<QPushButton>(Picture5, QStringLiteral("storeDefaults"), twipsRect(1920, 3000, 1500, 420));
    storeDefaults->setText(QStringLiteral("设为默认参数"));
    Command2 = make<QPushButton>(Picture5, QStringLiteral("Command2"), twipsRect(3720, 3000, 1200, 420));
    Command2->setText(QStringLiteral("关闭"));
    connect(Command2, &QPushButton::clicked, Picture5, &QWidget::hide);
}

// Creates the menus without connecting them. No pointer to an action is kept in a member, so the
// object names are the handles for finding one again; rename them together with the code that
// looks them up.
void Form25::buildMenus(QMenuBar* bar)
{
    auto menu = [bar](const QString& title, const QString& name) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        return m;
    };
    auto item = [](QMenu* m, const QString& text, const QString& name) {
        QAction* a = m->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenu* file = menu(QStringLiteral("文件"), QStringLiteral("file"));
    item(file, QStringLiteral("保存选号结果"), QStringLiteral("save_picks"));
    QAction* search = bar->addAction(QStringLiteral("搜索"));
    search->setObjectName(QStringLiteral("search"));
    QMenu* indicators = menu(QStringLiteral("指标"), QStringLiteral("indicators"));
    item(indicators, QStringLiteral("趋势"), QStringLiteral("kdj_search"));
    item(indicators, QStringLiteral("BIAS"), QStringLiteral("BIAS_CLICK"));
    item(indicators, QStringLiteral("遗漏"), QStringLiteral("omission_menu"));
    item(indicators, QStringLiteral("特征"), QStringLiteral("tz"));
    QMenu* picks = menu(QStringLiteral("冷温热电脑选号"), QStringLiteral("picks"));
    item(picks, QStringLiteral("冷码推荐"), QStringLiteral("pick_cold"));
    item(picks, QStringLiteral("温码推荐"), QStringLiteral("pick_warm"));
    item(picks, QStringLiteral("热码推荐"), QStringLiteral("pick_hot"));
    QMenu* scans = menu(QStringLiteral("技术分析"), QStringLiteral("scans"));
    item(scans, QStringLiteral("KDJ多头排列"), QStringLiteral("scan_kdj"));
    item(scans, QStringLiteral("均线金叉"), QStringLiteral("scan_cross"));
    item(scans, QStringLiteral("均线与J线相交"), QStringLiteral("scan_average_j"));
    item(scans, QStringLiteral("近期周期为0"), QStringLiteral("scan_cycle"));
    item(scans, QStringLiteral("强弱1触底"), QStringLiteral("scan_strength"));
    item(scans, QStringLiteral("BIAS1为零"), QStringLiteral("scan_bias"));
    QAction* help = bar->addAction(QStringLiteral("说明"));
    help->setObjectName(QStringLiteral("help"));
}

// Shows the newest draw twice, first as drawNumberText() writes it and then as its running index.
QString Form25::caption() const
{
    return QStringLiteral("红球k线--第") + state_.drawNumberText(state_.last_draw_index) + QStringLiteral("期(总第")
           + QString::number(state_.last_draw_index) + QStringLiteral("期)") + QString(10, u' ') + kProductTitle + u' '
           + state_.version_text;
}

// Brings the window to its starting state, then draws once. Shared values and data_ are set first,
// because the members run by redraw() work from them.
void Form25::load()
{
    state_.first_draw_index = 1;  // qhxz
    const int L = state_.last_draw_index;
    const int S = state_.number_space_size;
    // One slot more than there are numbers, so a number can be its own index: 33 numbers give 34
    // slots. A negative size is treated as 0 and still leaves one slot.
    selection_flags_.assign(size_t(std::max(S, 0)) + 1, 0);
    heat_window_ = 11;
    selected_count_ = 0;
    hideReadout();
    Picture2->hide();
    Picture4->hide();
    Picture5->hide();
    RichTextBox2->hide();
    for (int i = 0; i < 3; ++i) {
        // The boxes count from 0 but the shared parameters from 1, hence the i + 1.
        Text1[size_t(i)]->setText(plainText(state_.rsi_periods[size_t(i + 1)]));
        Text2[size_t(i)]->setText(plainText(state_.kdj_params[size_t(i + 1)]));
    }
    setWindowTitle(caption());
    // Must be set before redraw(), which chooses the load's members by the panel mode.
    panel_mode_ = kPanelKdj;
    Picture1->hide();
    const KlineSpan start = loadSpan(L);
    state_.chart_window = start.chart_window;
    state_.chart_x_step = start.chart_x_step;
    cursor_draw_ = L;
    data_ = loadRedKline(state_);  // counts, strength values and ranks of the newest 101 draws
    // Asks for at least L + 1 rows so that draw L is a valid row, and never for fewer than the
    // table already has: 120 rows with L = 100 stay 120, with L = 150 they become 151.
    data_.ranks.fillTable(state_.number_at_rank, std::max(state_.number_at_rank.rows(), L + 1));
    state_.kline_accumulator = 0;
    current_number_ = state_.main_first_number;
    redraw(KlineCommand::Load);
}

void Form25::redraw(KlineCommand command)
{
    // The order is fetched once, before the first member runs, so the change of panel_mode_ below
    // does not alter the list being walked; it affects the members still to run and later redraws.
    for (KlineMember m : redrawOrder(command, panel_mode_)) {
        run(m);
        // The load turns to the omission panel once the averages are drawn.
        if (command == KlineCommand::Load && m == KlineMember::Three_line) panel_mode_ = kPanelOmission;
    }
    // Comes after the loop so that the readout gets points_ as the members left them.
    refreshReadout(points_);
}

// Maps a member of the redraw order to its method. There is no default, so a new KlineMember
// without a case would silently do nothing, though compilers can warn about it.
void Form25::run(KlineMember member)
{
    switch (member) {
    case KlineMember::xzqx: xzqx(); break;
    case KlineMember::Three_line: Three_line(); break;
    case KlineMember::RSI: RSI(); break;
    case KlineMember::RSI_TX: RSI_TX(); break;
    case KlineMember::KDJ: KDJ(); break;
    case KlineMember::KDJ_TX: KDJ_TX(); break;
    case KlineMember::BIAS: BIAS(); break;
    case KlineMember::BIAS_TX: BIAS_TX(); break;
    case KlineMember::Zqs_ps: Zqs_ps(); break;
    case KlineMember::ZQ_TX: ZQ_TX(); break;
    case KlineMember::Tz_tx: Tz_tx(); break;
    case KlineMember::xxbg: xxbg(); break;
    case KlineMember::Xqyc: Xqyc(); break;
    }
}

// The cache is keyed by number and chart window alone, so code that replaces data_ later must also
// clear seriesValid_. The reference is to series_ itself and its content changes at the next
// recomputation. curve() and averages() read series_ without this check, so they are current only
// after series() has run.
const RedNumberSeries& Form25::series()
{
    if (!seriesValid_ || series_.number != current_number_ || series_.chartWindow != state_.chart_window) {
        series_ = redNumberSeries(state_, data_, current_number_, state_.chart_window);
        seriesValid_ = true;
    }
    return series_;
}

}  // namespace xylp
