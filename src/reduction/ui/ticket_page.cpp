#include "reduction/ui/ticket_page.h"

#include "platform/ui/flex_grid.h"
#include "reduction/result_pager.h"
#include "reduction/ticket_file.h"

#include <QLineEdit>
#include <QPushButton>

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

void connectPaging(QPushButton* previous, QPushButton* next, QPushButton* jump, QLineEdit* pageBox,
                   ResultPager& pager, std::function<long long()> count, std::function<void()> display)
{
    QObject::connect(previous, &QPushButton::clicked, pageBox, [&pager, pageBox, display] {
        pager.previous();
        pageBox->setText(QString::number(pager.currentPage()));
        display();
    });
    QObject::connect(next, &QPushButton::clicked, pageBox, [&pager, pageBox, display] {
        if (!pager.next()) return;
        pageBox->setText(QString::number(pager.currentPage()));
        display();
    });
    QObject::connect(jump, &QPushButton::clicked, pageBox, [&pager, pageBox, count = std::move(count), display] {
        if (pager.jumpTo(pageBox->text(), count())) display();
    });
}

}  // namespace xylp
