// A log kept in a list box: each line "> " and its text, the newest kept in view.
#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace xylp {

void appendLogLine(QListWidget* list, const QString& text);
QStringList logListLines(const QListWidget* list);

}  // namespace xylp
