/*
 * Fills the reduction window's common-condition grid with one row per entry of commonRowDesigns()
 * and reads those rows back into a CommonFilterConditions. The constructor stores each row's
 * widgets under the row's index, and read() relies on that same index. Bounds are handed on as
 * typed, neither parsed nor checked here.
 */
#include "reduction/ui/common_filter_frame.h"

#include "platform/ui/control_names.h"
#include "reduction/common_filter.h"
#include "reduction/ui/reduction_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace xylp {

namespace {
// Columns of a row in the frame's grid, left of the trend button.
constexpr int kBoxColumn = 0, kCommonBoxSpan = 4;
constexpr int kLowerColumn = 4, kUpperColumn = 8, kBoundSpan = 4;

QLineEdit* boundBox(const char* name, const char* text)
{
    auto* box = new QLineEdit(QString::fromUtf8(text));
    box->setObjectName(QString::fromUtf8(name));
    return box;
}
}  // namespace

CommonFilterFrame::CommonFilterFrame(Form33& window) : QObject(&window), window_(window)
{
    // May come back null if the window has no such box yet; read() then reports the whole set as
    // disabled.
    master_ = window.findChild<QCheckBox*>(QStringLiteral("基本缩号条件"));
    QGridLayout* grid = window.commonConditionGrid();
    for (int i = 0; i < kCommonRows; ++i) {
        const CommonRowDesign& d = commonRowDesigns()[size_t(i)];
        const int row = i + 1;  // row 0 holds the master box
        auto* box = new QCheckBox(QString::fromUtf8(d.caption));
        box->setObjectName(QString::fromUtf8(d.box));
        boxes_[size_t(i)] = box;
        grid->addWidget(box, row, kBoxColumn, 1, kCommonBoxSpan);
        lower_[size_t(i)] = boundBox(d.lowerBox, d.lowerDefault);
        if (d.upperBox) {
            upper_[size_t(i)] = boundBox(d.upperBox, d.upperDefault);
            grid->addWidget(lower_[size_t(i)], row, kLowerColumn, 1, kBoundSpan);
            grid->addWidget(upper_[size_t(i)], row, kUpperColumn, 1, kBoundSpan);
        } else {
            // Without an upper box the lower one covers both bounds' columns: 8 + 4 - 4 = 8
            // columns from column 4.
            grid->addWidget(lower_[size_t(i)], row, kLowerColumn, 1, kUpperColumn + kBoundSpan - kLowerColumn);
        }
        // The row's trend button is read with the row's caption.
        if (QLayoutItem* trend = grid->itemAtPosition(row, Form33::kTrendColumn); trend && trend->widget()) {
            QString caption = withoutMnemonic(box->text());
            // One trailing colon, ASCII or full-width, is cut so that the name reads as one
            // phrase.
            if (caption.endsWith(u':') || caption.endsWith(u'：')) caption.chop(1);
            trend->widget()->setAccessibleName(caption + QStringLiteral("走势"));  // 和值走势
        }
    }
}

CommonFilterConditions CommonFilterFrame::read() const
{
    CommonFilterConditions c;
    c.enabled = master_ && master_->checkState() == Qt::Checked;
    for (int i = 0; i < kCommonRows; ++i) {
        auto& row = c.rows[size_t(i)];
        row.ticked = boxes_[size_t(i)]->checkState() == Qt::Checked;
        row.lower = lower_[size_t(i)]->text();
        // A row without an upper box keeps its default upper value.
        if (upper_[size_t(i)]) row.upper = upper_[size_t(i)]->text();
    }
    // newest_draw is read from index 1: newestDraw[0] takes newest_draw[1], newestDraw[5] takes
    // newest_draw[6].
    for (int i = 0; i < 6; ++i) c.newestDraw[size_t(i)] = window_.newest_draw[size_t(i + 1)];
    return c;
}

}  // namespace xylp
