// The formula exchange file: one formula on the first line of a text file, ten fields separated
// by "$": 0 the scrambled formula text, 2 the digit setting (three characters, "1P1" or "236"),
// 4 the kill type, 5 the sub-type, 6 the sort value, 7 the replacement table text, 9 the lottery
// type name; fields 1, 3 and 8 are written empty and never read.
#pragma once

#include "core/formula_library.h"

#include <QString>
#include <map>
#include <optional>

namespace xylp {

// What an exchange file holds; a part is missing when its field is not in the file.
struct ImportedFormula {
    QString text;
    std::optional<DigitSetting> digits;
    std::optional<int> killType;
    std::optional<QString> killSubtype;
    std::optional<QString> sortValue;
    std::map<int, QString> replacements;  // result 1..33 -> its text, for the items the file holds
    std::optional<QString> lotteryType;
};

struct ExchangeRead {
    bool ok = false;
    QString error;  // names the file and the cause
    ImportedFormula formula;
};

// Parses the first line of an exchange file. A field the file holds with a value outside its range
// refuses the whole line with a message naming the field: a digit setting whose mode is not "1" or
// "2", whose direction is not "P" or "N", or whose count or positions are not 1..9; a kill type
// other than 1, 2 or 3; a replacement item that does not begin with its result number.
ExchangeRead parseExchangeLine(const QString& line);
// An exchange file holds one line: a larger file is refused unread.
inline constexpr qint64 kMaxExchangeFileBytes = qint64(1) << 20;
// Reads the file's first line only and parses it (an empty file reads as an empty first line).
ExchangeRead readExchangeFile(const QString& path);

// The line written for an entry, or nothing with *error saying why the entry does not fit the
// format (a digit-setting entry that is not one character, a text holding "$" or a line end, a
// replacement text holding ",").
std::optional<QString> exchangeLine(const FormulaEntry& entry, const QString& lotteryType, QString* error = nullptr);
// Writes the exchange file (replacing it); false with *error naming the file and the cause.
bool writeExchangeFile(const QString& path, const FormulaEntry& entry, const QString& lotteryType,
                       QString* error = nullptr);

// The name the export suggests for an entry: its text made a valid file name, then ".txt".
QString suggestedExportFileName(const FormulaEntry& entry);

}  // namespace xylp
