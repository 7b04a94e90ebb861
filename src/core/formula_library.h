// The formula library: the user's kill formulas with the settings that turn a result into kill
// numbers, kept as records of the tables `GongShi` and `公式` of fnc.db. Formula texts are stored
// scrambled: every character is shifted a fixed number of places around the alphabet formulas use.
//
// Entry points (the formula workbench):
// - FormulaLibrary::open at load (the whole `GongShi` table), openTyped after an import (the
//   records of `公式` of the current lottery type);
// - add / modify / remove / find / formulaTexts on the open library.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace xylp {

class Database;
class Recordset;
struct SharedState;

// The alphabet of stored formula texts: printable ASCII without "$" (the field separator of the
// exchange file). Scrambling shifts each character kFormulaTextShift places around it, so a
// scrambled text has as many characters as the plain one and differs from it in every character.
inline constexpr int kFormulaTextShift = 13;

// Nothing when the text holds a character outside the alphabet (such a text cannot be stored).
std::optional<QString> scramble_formula_text(const QString& plain);
std::optional<QString> unscramble_formula_text(const QString& scrambled);
bool isStorableFormulaText(const QString& text);

// The digit-taking setting: mode "1" (take parts: second "P" first or "N" last, third the count)
// or mode "2" (take characters: second the first position, third the last position).
struct DigitSetting {
    QString mode = QStringLiteral("1");
    QString second = QStringLiteral("P");
    QString third = QStringLiteral("1");
    bool operator==(const DigitSetting&) const = default;
};

// The table form written to `QuShuSheZhi`: "1P1", "23,6"; empty for any other mode.
QString digitSettingTableForm(const DigitSetting& setting);

// Replacement texts of results 0..33 (the library keeps 1..33).
using ReplacementTexts = std::array<QString, 34>;
// The replacement table text: "1" + text 1 + "," + "2" + text 2 + ... + "33" + text 33.
QString replacementTableText(const ReplacementTexts& texts);
// Each text as it stands when result k is replaced by itself.
ReplacementTexts identityReplacements();

// One formula as the workbench edits it.
struct FormulaEntry {
    QString text;
    QString name = QStringLiteral("未命名");
    DigitSetting digits;
    int killType = 1;          // 1 red numbers, 2 the blue number, 3 last digits of the reds
    QString killSubtype;       // empty unless imported
    QString sortValue = QStringLiteral("0");
    std::optional<int> normalisation = 0;  // 0..5, the option chosen for out-of-range results
    bool dropDecimals = false;
    ReplacementTexts replacements = identityReplacements();
};

// What picking a formula in the list brings back.
struct FoundFormula {
    QString text;
    QString name;
    std::optional<int> normalisation;
};

enum class LibraryOutcome { Done, NotFound, Refused, Failed };
struct LibraryResult {
    LibraryOutcome outcome = LibraryOutcome::Failed;
    QString message;  // what the user is told (empty: nothing to tell)
    bool done() const { return outcome == LibraryOutcome::Done; }
};

class FormulaLibrary {
public:
    explicit FormulaLibrary(SharedState& state);
    ~FormulaLibrary();
    FormulaLibrary(const FormulaLibrary&) = delete;
    FormulaLibrary& operator=(const FormulaLibrary&) = delete;

    // Opens fnc.db and the library over `GongShi`; when that table cannot be read, over the
    // records of `公式` of the current lottery type. False, with *error set, when neither opens.
    bool open(QString* error = nullptr);
    // Reopens the library over the records of `公式` whose type is state.lottery_type_name.
    bool openTyped(QString* error = nullptr);
    bool isOpen() const;
    QString table() const;          // the table the library is over, empty when not open
    QString lastError() const { return error_; }

    // The plain texts of every formula in stored order (texts that cannot be read back are left out).
    QStringList formulaTexts();

    // The first record whose plain text equals the text and whose kill type is the given one.
    std::optional<FoundFormula> find(const QString& text, int killType);

    // Appends the entry as a new record (it carries the current lottery type, so it stays in a
    // library opened over that type).
    LibraryResult add(const FormulaEntry& entry);
    // Rewrites the first record whose plain text equals `picked` and whose kill type and sub-type
    // are the entry's; the formula text is stored without blanks at its ends.
    LibraryResult modify(const QString& picked, const FormulaEntry& entry);
    // Deletes the first record whose stored text is the entry's text scrambled (blanks included)
    // and whose kill type is the entry's.
    LibraryResult remove(const FormulaEntry& entry);

private:
    bool openOver(const QString& table, bool typed, QString* error);
    bool writeFields(const FormulaEntry& entry, const QString& scrambled, bool modifying);
    LibraryResult notOpen() const;

    SharedState& state_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Recordset> records_;
    QString error_;
};

}  // namespace xylp
