// One page of a ticket list in a two-column grid ("注号", "投注结果"): the record numbers and
// tickets from the pager's first record on; the count and paging controls under the list.
#pragma once

#include "reduction/result_pager.h"

#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace xylp {

class FlexGrid;
class TicketFileReader;

// Fills rows 1..rows of the grid from the reader (a reader that is not open leaves the ticket
// cells empty) and tells the pager the rows are shown.
void showTicketPage(FlexGrid* grid, TicketFileReader& reader, ResultPager& pager, int rows);

// A button that may be as narrow as its caption: the style's usual minimum width for captioned
// buttons would make the pads and the page row wider than a 1280-pixel screen allows.
QPushButton* narrowButton(const QString& name, const QString& caption);

// The count and the paging of a result list: "共产生: n 注" (Label7), the buttons "<<上页" (上页),
// "下页>>" (下页) and "跳到第" (转到) with the page box (Text38), "页/" and the page count
// (Label12). Each button turns the pager and calls display when a page is to be shown; the first
// two put the new page number in the box; "跳到第" reads the records of the list as count gives
// them then.
class ResultPaging {
public:
    // The buttons and the page box in one row, or two buttons over the third and the box.
    enum class Layout { OneRow, TwoRows };
    // Makes the controls; the window's layouts take them. The page count shows pagesText until
    // the first list.
    void build(Layout layout, const QString& pagesText, std::function<long long()> count, std::function<void()> display);
    QHBoxLayout* countRow() const { return countRow_; }
    QLayout* pageControls() const { return pageControls_; }

    ResultPager& pager() { return pager_; }
    // The count's label (Label7).
    QLabel* countLabel() const { return Label7; }
    // Page 1 of the list as it stands: the pager starts over, the box shows 1, the labels the
    // count and the pages.
    void start();
    // At the end of a run that made or filtered the list: a screen reader is told once of the count
    // the line shows ("共产生: n 注"), by the control of `window` that has the focus. The count's
    // and the pages' labels tell none of their changes themselves (the run writes them more than once).
    void tellCount(QWidget* window) const;
    // The count line as it is told: "共产生: n 注".
    QString countLine() const;

private:
    ResultPager pager_;
    std::function<long long()> count_;
    QLabel* Label7 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Text38 = nullptr;
    QHBoxLayout* countRow_ = nullptr;
    QLayout* pageControls_ = nullptr;
};

}  // namespace xylp
