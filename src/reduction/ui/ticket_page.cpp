#include "reduction/ui/ticket_page.h"

#include "platform/ui/flex_grid.h"
#include "reduction/result_pager.h"
#include "reduction/ticket_file.h"

namespace xylp {

void showTicketPage(FlexGrid* grid, TicketFileReader& reader, ResultPager& pager, int rows)
{
    const long long first = pager.firstRecord();
    const bool open = reader.isOpen();
    reader.seekRecord(first);
    QByteArrayView text;
    for (int r = 1; r <= rows; ++r) {
        grid->setTextMatrix(r, 0, QString::number(first + r - 1));
        grid->setTextMatrix(r, 1, open && reader.next(&text) ? decodeTicketText(text) : QString());
    }
    pager.shown(rows);
}

}  // namespace xylp
