/*
 * Fills a grid with one page of tickets and runs the paging controls under it. A button click
 * moves the pager, and the display callback then draws the page; showTicketPage does that from the
 * pager's first record on. ResultPaging gets the list length through a count callback, so it holds
 * no copy that could go stale. build must run before start, countLine or tellCount, because these
 * use labels that are null until then.
 */
#include "reduction/ui/ticket_page.h"

#include "platform/ui/accessible_kinds.h"
#include "platform/ui/announce.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/named_widget.h"
#include "reduction/ticket_file.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace xylp {

// Rows start at 1, so the grid's row 0 is left alone. With a first record of 101 and 20 rows,
// column 0 runs from 101 to 120, and it is numbered even where no ticket is left to read.
void showTicketPage(FlexGrid* grid, TicketFileReader& reader, ResultPager& pager, int rows)
{
    const long long first = pager.firstRecord();
    const bool open = reader.isOpen();
    reader.seekRecord(first);
    QByteArrayView text;
    for (int r = 1; r <= rows; ++r) {
        grid->setTextMatrix(r, 0, QString::number(first + r - 1));
        // The test of open comes first so that next is not called on a closed reader. Writing an
        // empty string also clears a ticket left from the page shown before.
        grid->setTextMatrix(r, 1, open && reader.next(&text) ? decodeTicketText(text) : QString());
    }
    pager.shown(rows);
}

QPushButton* narrowButton(const QString& name, const QString& caption)
{
    auto* b = named(new QPushButton(caption), name);
    const QStyle* style = b->style();
    const int edges = 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) +
                           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b));
    // Taking the smaller of the two widths means the minimum never exceeds the style's own size
    // hint.
    b->setMinimumWidth(std::min(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(caption) + edges));
    return b;
}

void ResultPaging::build(Layout layout, const QString& pagesText, std::function<long long()> count,
                         std::function<void()> display)
{
    count_ = std::move(count);
    countRow_ = new QHBoxLayout;
    countRow_->addWidget(new QLabel(QStringLiteral("共产生:")));
    Label7 = named(new QLabel(QStringLiteral("0")), QStringLiteral("Label7"));
    quietLabel(Label7);
    countRow_->addWidget(Label7);
    countRow_->addWidget(new QLabel(QStringLiteral("注")));
    countRow_->addStretch();

    auto* previous = narrowButton(QStringLiteral("上页"), QStringLiteral("<<上页"));
    auto* next = narrowButton(QStringLiteral("下页"), QStringLiteral("下页>>"));
    auto* jump = narrowButton(QStringLiteral("转到"), QStringLiteral("跳到第"));
    jump->setAccessibleName(QStringLiteral("跳到第几页"));  // 跳到第 [n] 页: its caption runs on into the box
    Text38 = named(new QLineEdit(QStringLiteral("1")), QStringLiteral("Text38"));
    Text38->setMaximumWidth(60);
    Text38->setAccessibleName(QStringLiteral("跳到页码"));  // 跳到第 [n] 页
    Label12 = named(new QLabel(pagesText), QStringLiteral("Label12"));
    quietLabel(Label12);  // the run that changes it tells its count (tellCount)
    const auto addPageBox = [this](QHBoxLayout* row) {
        row->addWidget(Text38);
        row->addWidget(new QLabel(QStringLiteral("页/")));
        row->addWidget(Label12);
    };
    if (layout == Layout::OneRow) {
        auto* row = new QHBoxLayout;
        for (QWidget* b : {previous, next, jump}) row->addWidget(b);
        addPageBox(row);
        row->addStretch();
        pageControls_ = row;
    } else {
        auto* grid = new QGridLayout;
        grid->addWidget(previous, 0, 0);
        grid->addWidget(next, 0, 1);
        grid->addWidget(jump, 1, 0);
        auto* pageBox = new QHBoxLayout;
        addPageBox(pageBox);
        grid->addLayout(pageBox, 1, 1);
        pageControls_ = grid;
    }

    // The box is the context object of the connections, so Qt drops them when it is destroyed. The
    // lambdas also hold this, so the ResultPaging must stay alive and in place as long as the
    // buttons can be clicked.
    QLineEdit* box = Text38;
    QObject::connect(previous, &QPushButton::clicked, box, [this, box, display] {
        pager_.previous();
        box->setText(QString::number(pager_.currentPage()));
        display();
    });
    QObject::connect(next, &QPushButton::clicked, box, [this, box, display] {
        // With no further page, neither the box nor the grid is touched.
        if (!pager_.next()) return;
        box->setText(QString::number(pager_.currentPage()));
        display();
    });
    QObject::connect(jump, &QPushButton::clicked, box, [this, box, display] {
        if (pager_.jumpTo(box->text(), count_())) display();
    });
}

// The pager has to start first, since pageCount is read from it afterwards. display is not called
// here, so drawing page 1 is left to the caller.
void ResultPaging::start()
{
    pager_.start(count_());
    Text38->setText(QStringLiteral("1"));
    Label12->setText(QStringLiteral("%1页").arg(pager_.pageCount()));
    Label7->setText(QString::number(count_()));
}

// Built from the label rather than from count_, so the spoken number matches the visible one even
// if the list has changed since start.
QString ResultPaging::countLine() const { return QStringLiteral("共产生: %1 注").arg(Label7->text()); }

void ResultPaging::tellCount(QWidget* window) const { announceResult(window, countLine()); }

}  // namespace xylp
