// One page of a ticket list in a two-column grid ("注号", "投注结果"): the record numbers and
// tickets from the pager's first record on.
#pragma once

#include <functional>

class QLineEdit;
class QPushButton;

namespace xylp {

class FlexGrid;
class ResultPager;
class TicketFileReader;

// Fills rows 1..rows of the grid from the reader (a reader that is not open leaves the ticket
// cells empty) and tells the pager the rows are shown.
void showTicketPage(FlexGrid* grid, TicketFileReader& reader, ResultPager& pager, int rows);

// The paging buttons "<<上页", "下页>>" and "跳到第" with the page box: each turns the pager and
// calls display when a page is to be shown; the first two put the new page number in the box.
// count gives the records of the list as it stands when "跳到第" is clicked.
void connectPaging(QPushButton* previous, QPushButton* next, QPushButton* jump, QLineEdit* pageBox,
                   ResultPager& pager, std::function<long long()> count, std::function<void()> display);

}  // namespace xylp
