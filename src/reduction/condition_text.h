// Condition texts of the dialog-fed conditions (分组, 尾数, 相生相克, 和值特征, 定位, 号距): items each
// followed by ";". The list dialogs keep one item per line, write the joined text into their box
// of the reduction window and keep lists in condition-list files (*.fzl, *.fsk): one GBK line
// with CR LF. Here also the item builders of the pad dialogs and the banker text.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

// Pieces of a text split at a separator, where an empty text has no piece at all ("S|" has no
// number, ":1-2" lists nothing) while every other text keeps its empty pieces.
QStringList splitPieces(const QString& text, QChar separator);

// The non-empty pieces of a condition text split at ";", in order.
QStringList splitConditionText(const QString& text);
// The lines each followed by ";"; an empty list gives the empty text.
QString joinConditionText(const QStringList& lines);

// A condition-list file: reads its first line (empty when the file is empty); writes the lines
// joined as one line ended by CR LF, replacing the file safely. False with a message naming the
// file and the cause.
bool readConditionListFile(const QString& path, QString* firstLine, QString* error);
bool writeConditionListFile(const QString& path, const QStringList& lines, QString* error);

// Items of the pad dialogs: the marked captions ascending, single blanks between them.
// Group and last digit: captions, ":", lower, "-", upper ("01 02 03:1-2", "0 3 7:1-2").
QString countItem(const QStringList& captions, const QString& lower, const QString& upper);
// Generate/restrain: "S|" (相生) or "K|" (相克) and the captions ("S|01 02").
QString generateRestrainItem(bool generate, const QStringList& captions);
// The banker box: the numbers ascending as two digits, single blanks, no blank at the ends.
QString bankerText(std::vector<int> numbers);

}  // namespace xylp
