/*
 * Shows a red and a blue tab, each with nine editable number lists, and charts how the chosen list
 * was hit on a wide canvas moved by a scroll bar. The constructor builds both sides, dr replaces
 * the designed lists by saved ones, and chooseCategory draws. From there the box's text goes into
 * category_text_, through categoryHits into category_hits_, and through categoryChart to the
 * canvas. Both sides share these two members, so they describe the side drawn last. Editing a box
 * redraws nothing by itself.
 */
#include "charts/attributes2/ui/category_window.h"

#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QSignalBlocker>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace xylp {

namespace {

constexpr int kCanvasTwips = 80000;
constexpr int kScrollMax = 32767;
constexpr int kCategoryViewportHeight = 4800;

// Option names by tab and category: red 分类1..9 and blue 分类1..9.
const std::array<int, 9> kRedOptions = {1, 2, 3, 7, 8, 9, 10, 11, 12};
// Position k belongs to category k + 1, so the first blue category is Option4; the numbers serve
// only as object names.
const std::array<int, 9> kBlueOptions = {4, 5, 6, 13, 14, 15, 16, 17, 18};

}  // namespace

Form30::Form30(SharedState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      state_(state)
{
    setObjectName(QStringLiteral("Form30"));
    setWindowTitle(QStringLiteral("分类走势"));
    setFixedSize(twipsToPixels(12975), twipsToPixels(8295));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(rect());
    // With one group across both pages, checking an option on one tab unchecks the one on the
    // other.
    options_ = new QButtonGroup(this);  // the eighteen options form one group
    buildSide(red_, false);
    buildSide(blue_, true);

    // The boxes must exist before dr fills them, and must be filled before a category is drawn.
    // Red is chosen last, so its option stays checked and the shared members hold the red data.
    dr();
    chooseCategory(true, 0);
    chooseCategory(false, 0);
}

void Form30::buildSide(Side& side, bool blue)
{
    auto* page = new QWidget;
    SSTab1->addTab(page, blue ? QStringLiteral("蓝球走势图") : QStringLiteral("红球走势图"));
    const int width = 12975 - 2 * 120 - 60;
    side.viewport = new QWidget(page);
    side.viewport->setObjectName(blue ? QStringLiteral("Picture3") : QStringLiteral("Picture1"));
    side.viewport->setGeometry(twipsRect(60, 60, width, kCategoryViewportHeight));
    side.canvas = new PictureBox(side.viewport);
    side.canvas->setObjectName(blue ? QStringLiteral("Picture4") : QStringLiteral("Picture2"));
    side.canvas->setGeometry(twipsRect(0, 0, kCanvasTwips, kCategoryViewportHeight));
    side.canvas->setBackColor(rgb(255, 255, 255));
    side.scroll = new QScrollBar(Qt::Horizontal, page);
    side.scroll->setObjectName(blue ? QStringLiteral("HScroll2") : QStringLiteral("HScroll1"));
    side.scroll->setGeometry(twipsRect(60, 60 + kCategoryViewportHeight, width, 255));
    side.scroll->setRange(0, kScrollMax);
    PictureBox* canvas = side.canvas;
    // One scroll unit is one twip: value 4000 puts the canvas 4000 twips left of the viewport's
    // edge. The pointer is captured by value because side is only a parameter here.
    connect(side.scroll, &QScrollBar::valueChanged, this, [canvas](int v) { canvas->move(-twipsToPixels(v), 0); });

    const CategoryTexts& design = designCategories(blue);
    const auto& names = blue ? kBlueOptions : kRedOptions;
    for (int k = 0; k < 9; ++k) {
        // Three columns of three, filled downwards: k = 5 is column 1, row 2, so left is 4000 and
        // top 6260.
        const int left = 100 + (k / 3) * 3900, top = 5300 + (k % 3) * 480;
        auto* o = new QRadioButton(QStringLiteral("分类%1").arg(k + 1), page);
        o->setObjectName(QStringLiteral("Option%1").arg(names[size_t(k)]));
        // The option's caption is short; the box beside it gets the room its longest list needs.
        o->setGeometry(twipsRect(left, top, 800, 400));
        options_->addButton(o);
        // blue and k are copied into the handler, which runs long after this loop has ended.
        onOptionChange(o, this, [this, blue, k] { chooseCategory(blue, k); });
        auto* box = new QLineEdit(design[size_t(k)], page);
        box->setObjectName(QStringLiteral("Text%1_%2").arg(blue ? 2 : 1).arg(k));
        box->setAccessibleName((blue ? QStringLiteral("蓝球") : QStringLiteral("红球")) + o->text());  // the numbers of the class
        box->setGeometry(twipsRect(left + 800, top, 3000, 400));
        side.options[size_t(k)] = o;
        side.boxes[size_t(k)] = box;
    }
    auto* saveButton = new QPushButton(QStringLiteral("保存"), page);
    saveButton->setObjectName(blue ? QStringLiteral("保存蓝") : QStringLiteral("保存"));
    saveButton->setGeometry(twipsRect(11800, 5300, 900, 400));
    connect(saveButton, &QPushButton::clicked, this, [this, blue] { save(blue); });
    auto* defaultButton = new QPushButton(QStringLiteral("默认"), page);
    defaultButton->setObjectName(blue ? QStringLiteral("默认蓝") : QStringLiteral("默认"));
    defaultButton->setGeometry(twipsRect(11800, 5900, 900, 400));
    connect(defaultButton, &QPushButton::clicked, this, [this, blue] { defaults(blue); });
}

void Form30::dr()
{
    for (bool blue : {false, true}) {
        Side& side = blue ? blue_ : red_;
        CategoryTexts texts;
        // The current box texts are the starting values handed to readCategories.
        for (int k = 0; k < 9; ++k) texts[size_t(k)] = side.boxes[size_t(k)]->text();
        // When reading fails, that side keeps its designed lists and the other side is still
        // tried.
        if (!readCategories(categoryFile(state_, blue), texts)) continue;
        for (int k = 0; k < 9; ++k) side.boxes[size_t(k)]->setText(texts[size_t(k)]);
    }
}

// Marks the option, takes its list and draws. The text is read at this moment, so edits made since
// the last choice take effect here, and category_text_ must be set before ZS or ZS_l, which pass
// on only the colour.
void Form30::chooseCategory(bool blue, int k)
{
    Side& side = blue ? blue_ : red_;
    {
        const QSignalBlocker shownOnly(side.options[size_t(k)]);  // shown; the handler is running
        side.options[size_t(k)]->setChecked(true);
    }
    category_text_ = side.boxes[size_t(k)]->text().trimmed();
    if (blue) ZS_l();
    else ZS();
}

// Resets both sides, so drawing one tab also sends the other tab's scroll bar back to the start.
// The steps come to 4000 and 8000 twips.
void Form30::ShowBmp()
{
    for (Side* side : {&red_, &blue_}) {
        side->canvas->move(0, 0);
        side->scroll->setVisible(true);
        side->scroll->setValue(0);
        side->scroll->setSingleStep(kCanvasTwips / 20);
        side->scroll->setPageStep(kCanvasTwips / 10);
    }
}

void Form30::ZS() { drawChart(false); }

void Form30::ZS_l() { drawChart(true); }

void Form30::drawChart(bool blue)
{
    Side& side = blue ? blue_ : red_;
    ShowBmp();
    // Has to follow ShowBmp, which sets the bar to 0. The change of value also moves the canvas
    // through the connected handler, so the chart opens at the far end of the scroll range.
    side.scroll->setValue(kScrollMax);
    category_hits_ = categoryHits(state_, category_text_, blue);
    const CategoryChart chart =
        categoryChart(category_hits_, state_.first_draw_index, state_.last_draw_index, blue, state_.numbers_per_draw);
    (blue ? blueChart_ : redChart_) = chart;

    PictureBox* pic = side.canvas;
    // Hidden until everything is drawn, so the chart appears in one piece.
    pic->hide();
    pic->Cls();
    pic->setAutoRedraw(true);
    // The loop over the points leaves the width at 2, so each drawing sets it back for the thin
    // dotted level lines.
    pic->setDrawWidth(1);
    pic->setDrawStyle(DrawStyle::Dot);
    pic->setForeColor(rgb(0, 0, 0));
    // The second corner lies below the first in value, so y grows upwards; ending at -0.5 leaves
    // room under level 0. The 800 units across 80000 twips make one unit 100 twips wide.
    pic->Scale(0, chart.top, 800, -0.5);
    pic->setBackColor(rgb(255, 255, 255));
    for (double y : chart.levels) pic->Line(1, y, 800, y, rgb(0, 0, 0));
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setFontBold(true);
    pic->setFontSize(12);
    const auto print = [pic](double x, double y, int value) {
        pic->setForeColor(rgb(0, 0, 0));
        pic->setCurrentX(x);
        pic->setCurrentY(y);
        pic->Print(QString::number(value));
    };
    for (size_t i = 0; i < chart.points.size(); ++i) {
        const auto& p = chart.points[i];
        pic->setDrawWidth(2);
        pic->setFillStyle(FillStyle::Solid);
        pic->setFillColor(rgb(0, 0, 255));
        pic->Circle(p.x, p.y, 0.5, rgb(0, 0, 255));
        // Filling is switched off again after each circle, so it applies to the circles alone.
        pic->setFillStyle(FillStyle::Transparent);
        // The label is the point's height as a whole number, placed 1.5 units to the left of its
        // centre.
        print(p.x - 1.5, p.y, int(p.y));
        // Segments are read with the index of the points, so the chart must hold at least one
        // segment per point.
        const auto& s = chart.segments[i];
        pic->Line(s.x1, s.y1, s.x2, s.y2, rgb(255, 0, 0));
    }
    // The newest value is optional and gets a label only, without circle or line.
    if (chart.newest) print(chart.newest->x, chart.newest->y, int(chart.newest->y));
    pic->show();
}

// Writes all nine boxes exactly as typed, untrimmed, whereas chooseCategory trims its copy. On
// failure the message includes the error text and the boxes stay as they are; the chart is not
// redrawn in either case.
void Form30::save(bool blue)
{
    const Side& side = blue ? blue_ : red_;
    CategoryTexts texts;
    for (int k = 0; k < 9; ++k) texts[size_t(k)] = side.boxes[size_t(k)]->text();
    QString error;
    if (!writeCategories(categoryFile(state_, blue), texts, &error))
        MsgBox::show(this, QStringLiteral("分类没有保存：") + error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning);
}

void Form30::defaults(bool blue)
{
    const Side& side = blue ? blue_ : red_;
    const CategoryTexts& d = defaultCategories(blue);
    for (int k = 0; k < 8; ++k) side.boxes[size_t(k)]->setText(d[size_t(k)]);
}

}  // namespace xylp
