/*
 * Keeps formulas in a database table through one recordset, converting between plain and shifted
 * text as records are read and written. An opening call must succeed first; until then reads give
 * nothing and writes answer with the stored opening error. Searches walk from the first record and
 * stop at the first match, so later duplicates stay untouched and no call depends on where an
 * earlier one left the current record. Writes begin with addNew or edit and share one field
 * writer, whose last step is the update.
 */
#include "core/formula_library.h"

#include "core/databases.h"
#include "core/shared_state.h"
#include "platform/database.h"

namespace xylp {

namespace {

// Printable ASCII 0x20..0x7E without "$": 94 characters.
constexpr char16_t kFirst = 0x20, kLast = 0x7E, kDollar = u'$';
constexpr int kAlphabetSize = (kLast - kFirst + 1) - 1;

// Closes the gap left by the excluded character: "#" (0x23) has index 3 and "%" (0x25) index 4.
// The result is -1 for a character outside the alphabet, which makes shifted give up the whole
// text.
int alphabetIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u < kFirst || u > kLast || u == kDollar) return -1;
    return u < kDollar ? u - kFirst : u - kFirst - 1;
}

QChar alphabetChar(int index)
{
    const int u = kFirst + index;
    return QChar(char16_t(u < kDollar ? u : u + 1));
}

std::optional<QString> shifted(const QString& text, int shift)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int i = alphabetIndex(c);
        if (i < 0) return std::nullopt;
        // The remainder of a negative number is negative in C++, so the size is added before a
        // second remainder. Unscrambling a blank gives 0 - 13 = -13, then 81, which is "r";
        // scrambling "r" gives 81 + 13 = 94, then 0, the blank again.
        out += alphabetChar(((i + shift) % kAlphabetSize + kAlphabetSize) % kAlphabetSize);
    }
    return out;
}

// Fields of a formula record.
const QString kText = QStringLiteral("GongShi");
const QString kName = QStringLiteral("GongShiName");
const QString kDigits = QStringLiteral("QuShuSheZhi");
const QString kKillType = QStringLiteral("ZhuLeiXing");
const QString kSubtype = QStringLiteral("ZhiLeiXing");
const QString kSort = QStringLiteral("SortResult");
const QString kNormalisation = QStringLiteral("PrevOrLaterNum");
const QString kDropDecimals = QStringLiteral("DelXiaoShu");
const QString kReplace = QStringLiteral("ResultReplace");
const QString kLotteryType = QStringLiteral("CaiPiaoLeiXing");
constexpr int kTextPosition = 1;  // the formula text stands second in both tables

QString killTypeText(int killType) { return QString::number(killType); }

const QString kNotStorable = QStringLiteral("公式中含有不能保存的字符（只能使用英文字母、数字、运算符和括号，不能使用“$”）。");

}  // namespace

std::optional<QString> scramble_formula_text(const QString& plain) { return shifted(plain, kFormulaTextShift); }
std::optional<QString> unscramble_formula_text(const QString& scrambled) { return shifted(scrambled, -kFormulaTextShift); }
bool isStorableFormulaText(const QString& text) { return scramble_formula_text(text).has_value(); }

QString digitSettingTableForm(const DigitSetting& s)
{
    if (s.mode == u"1") return s.mode + s.second + s.third;
    // The comma keeps the two positions apart: without it 1 and 12 would read the same as 11 and
    // 2.
    if (s.mode == u"2") return s.mode + s.second + u',' + s.third;
    return QString();
}

QString replacementTableText(const ReplacementTexts& texts)
{
    QStringList items;
    for (int k = 1; k <= 33; ++k) items << QString::number(k) + texts[size_t(k)];
    return items.join(u',');
}

ReplacementTexts identityReplacements()
{
    ReplacementTexts t;
    for (int k = 0; k <= 33; ++k) t[size_t(k)] = QString::number(k);
    return t;
}

FormulaLibrary::FormulaLibrary(SharedState& state) : state_(state) {}
// Defined here because the header only forward-declares Database and Recordset, and destroying the
// unique_ptr members needs the complete types.
FormulaLibrary::~FormulaLibrary() = default;

bool FormulaLibrary::isOpen() const { return records_ && records_->isOpen(); }
QString FormulaLibrary::table() const { return isOpen() ? records_->table() : QString(); }

bool FormulaLibrary::openOver(const QString& table, bool typed, QString* error)
{
    // The old recordset goes before db_ is replaced, as it was made from that database. It also
    // means that a failed reopening leaves the library closed rather than over the former table.
    records_.reset();
    db_ = openParamDb(state_.dataFolder(), state_.db_password, &error_);
    if (db_) {
        records_ = typed ? db_->openRecordset(table, {{kLotteryType, state_.lottery_type_name}})
                         : db_->openRecordset(table);
        if (!records_) error_ = db_->lastError();
    }
    if (!isOpen()) {
        records_.reset();
        if (error) *error = error_;
        return false;
    }
    error_.clear();
    return true;
}

bool FormulaLibrary::open(QString* error)
{
    if (openOver(kFormulaTable, false, error)) return true;
    // The second attempt overwrites error_, so the first cause is kept aside: when both fail, the
    // caller hears why the main table did not open.
    const QString first = error_;
    if (openOver(kTypedFormulaTable, true, nullptr)) return true;
    error_ = first;
    if (error) *error = first;
    return false;
}

bool FormulaLibrary::openTyped(QString* error) { return openOver(kTypedFormulaTable, true, error); }

QStringList FormulaLibrary::formulaTexts()
{
    QStringList out;
    if (!isOpen()) return out;
    for (records_->moveFirst(); !records_->isEOF(); records_->moveNext()) {
        if (auto plain = unscramble_formula_text(records_->field(kTextPosition).toString())) out << *plain;
    }
    return out;
}

std::optional<FoundFormula> FormulaLibrary::find(const QString& text, int killType)
{
    if (!isOpen()) return std::nullopt;
    for (records_->moveFirst(); !records_->isEOF(); records_->moveNext()) {
        const auto plain = unscramble_formula_text(records_->field(kTextPosition).toString());
        if (!plain || *plain != text || records_->field(kKillType).toString() != killTypeText(killType)) continue;
        FoundFormula found{*plain, records_->field(kName).toString(), std::nullopt};
        const QVariant n = records_->field(kNormalisation);
        bool ok = false;
        const int number = n.toInt(&ok);
        // A null or non-numeric field leaves normalisation empty, which is distinct from a stored
        // 0.
        if (!n.isNull() && ok) found.normalisation = number;
        return found;
    }
    return std::nullopt;
}

// Needs a record already begun with addNew or edit. The && chain stops at the first field that
// fails, so update is not reached and the callers can read the cause before they cancel.
bool FormulaLibrary::writeFields(const FormulaEntry& e, const QString& scrambled, bool modifying)
{
    // Every field is set; a field that cannot take its value fails the whole write.
    bool ok = records_->setField(kText, scrambled) && records_->setField(kName, e.name);
    const QString digits = digitSettingTableForm(e.digits);
    if (!digits.isEmpty()) ok = ok && records_->setField(kDigits, digits);
    ok = ok && records_->setField(kKillType, killTypeText(e.killType)) && records_->setField(kSubtype, e.killSubtype) &&
         records_->setField(kSort, e.sortValue) && records_->setField(kLotteryType, state_.lottery_type_name);
    if (e.normalisation) ok = ok && records_->setField(kNormalisation, *e.normalisation);
    // A new record gets neither of these two fields, even when the entry carries values for them;
    // only modify writes them.
    if (modifying) {
        ok = ok && records_->setField(kDropDecimals, e.dropDecimals ? QStringLiteral("T") : QStringLiteral("F")) &&
             records_->setField(kReplace, replacementTableText(e.replacements));
    }
    return ok && records_->update();
}

LibraryResult FormulaLibrary::notOpen() const
{
    return {LibraryOutcome::Failed, QStringLiteral("公式库没有打开，公式没有保存：") + error_};
}

LibraryResult FormulaLibrary::add(const FormulaEntry& entry)
{
    if (!isOpen()) return notOpen();
    // Blanks at the ends are kept here, while modify trims them. No equal formula is looked for,
    // so adding twice gives two records.
    const auto scrambled = scramble_formula_text(entry.text);
    if (!scrambled) return {LibraryOutcome::Refused, kNotStorable};
    if (!records_->addNew() || !writeFields(entry, *scrambled, false)) {
        // Read before cancelUpdate, since a further call on the recordset could replace the error.
        const QString cause = records_->lastError();
        records_->cancelUpdate();
        return {LibraryOutcome::Failed, QStringLiteral("公式没有保存：") + cause};
    }
    records_->requery();
    return {LibraryOutcome::Done, QString()};
}

LibraryResult FormulaLibrary::modify(const QString& picked, const FormulaEntry& entry)
{
    if (!isOpen()) return notOpen();
    const auto scrambled = scramble_formula_text(entry.text.trimmed());
    if (!scrambled) return {LibraryOutcome::Refused, kNotStorable};
    for (records_->moveFirst(); !records_->isEOF(); records_->moveNext()) {
        const auto plain = unscramble_formula_text(records_->field(kTextPosition).toString());
        // The entry's kill type and sub-type are search keys as well as values to write, so a
        // modification cannot move a record to another type; it can change the text, the name and
        // the remaining settings.
        if (!plain || *plain != picked || records_->field(kKillType).toString() != killTypeText(entry.killType) ||
            records_->field(kSubtype).toString() != entry.killSubtype)
            continue;
        if (!records_->edit() || !writeFields(entry, *scrambled, true)) {
            const QString cause = records_->lastError();
            records_->cancelUpdate();
            return {LibraryOutcome::Failed, QStringLiteral("公式没有修改：") + cause};
        }
        return {LibraryOutcome::Done, QStringLiteral("修改成功！")};
    }
    return {LibraryOutcome::NotFound,
            QStringLiteral("公式库中没有找到所选的公式（公式、杀号类型须与保存时相同），没有修改。")};
}

LibraryResult FormulaLibrary::remove(const FormulaEntry& entry)
{
    if (!isOpen()) return notOpen();
    const auto scrambled = scramble_formula_text(entry.text);
    if (!scrambled) return {LibraryOutcome::NotFound, QString()};
    for (records_->moveFirst(); !records_->isEOF(); records_->moveNext()) {
        // Comparing scrambled forms is enough because the shift is one-to-one, and it saves
        // unscrambling each record.
        if (records_->field(kTextPosition).toString() != *scrambled ||
            records_->field(kKillType).toString() != killTypeText(entry.killType))
            continue;
        if (!records_->deleteCurrent())
            return {LibraryOutcome::Failed, QStringLiteral("公式没有删除：") + records_->lastError()};
        records_->requery();
        return {LibraryOutcome::Done, QStringLiteral("删除成功！")};
    }
    return {LibraryOutcome::NotFound, QString()};
}

}  // namespace xylp
