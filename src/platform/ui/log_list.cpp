/*
 * Writes to a list box and reads it back from its items, so the lines returned still begin with ">
 * ".
 */
#include "platform/ui/log_list.h"

#include <QListWidget>

namespace xylp {

void appendLogLine(QListWidget* list, const QString& text)
{
    list->addItem(QStringLiteral("> ") + text);
    list->scrollToItem(list->item(list->count() - 1));
}

QStringList logListLines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

}  // namespace xylp
