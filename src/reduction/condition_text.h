// Condition texts of the dialog-fed conditions (分组, 尾数, 相生相克, 和值特征, 定位, 号距): items each
// followed by ";". The list dialogs keep one item per line, write the joined text into their box
// of the reduction window and keep lists in condition-list files (*.fzl, *.fsk): one GBK line
// with CR LF. Here also the item builders of the pad dialogs and the banker text.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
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

// The whole numbers from..to, each followed by `separator` (trailing) or joined by it.
QString numberRun(int from, int to, QChar separator, bool trailing);
// Sum feature: "B>" or "C>", the name, "|", "Y"/"n" per box (reds 1..6, blue), ":", the values
// lowest..highest joined by ",".
QString sumFeatureItem(bool keep, const QString& name, const std::vector<bool>& mask, int lowest, int highest);
// Distance: "B>" or "C>", "nnnnnn" with "Y" at positions p1 and p2 (1..6), "|", the distances
// lowest..highest each followed by ",".
QString distanceItem(bool keep, int p1, int p2, int lowest, int highest);
// Positional: "B>" or "C>", the digits of the chosen positions, "位定位号码|", then per position
// 1..6 its list ("*" for a position not chosen), each followed by "/".
QString positionalItem(bool keep, const std::vector<std::optional<QString>>& lists);

}  // namespace xylp
