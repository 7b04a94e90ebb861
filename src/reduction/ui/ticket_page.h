// One page of a ticket list in a two-column grid ("注号", "投注结果"): the record numbers and
// tickets from the pager's first record on.
#pragma once

namespace xylp {

class FlexGrid;
class ResultPager;
class TicketFileReader;

// Fills rows 1..rows of the grid from the reader (a reader that is not open leaves the ticket
// cells empty) and tells the pager the rows are shown.
void showTicketPage(FlexGrid* grid, TicketFileReader& reader, ResultPager& pager, int rows);

}  // namespace xylp
