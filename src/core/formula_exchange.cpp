/*
 * Turns a formula entry into one line of fields separated by "$", and turns such a line back into
 * the parts of a formula. Reading runs from readExchangeFile, which bounds the size and decodes
 * the bytes, to parseExchangeLine, which checks the fields in order and stops at the first bad
 * one. Writing runs from writeExchangeFile to exchangeLine, which tests the texts for separators
 * before it joins them. Failures come back as a message for the user, in ExchangeRead::error or
 * through the error pointer.
 */
#include "core/formula_exchange.h"

#include "core/conventions.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xylp {

namespace {

// The highest index written is 9, so a smaller count would put f[9] beyond the list.
constexpr int kFieldCount = 10;

bool holdsLineEnd(const QString& t) { return t.contains(u'\r') || t.contains(u'\n'); }

// One character of a digit setting: a position or a count 1..9.
bool isSettingDigit(const QString& c) { return c.size() == 1 && c[0] >= u'1' && c[0] <= u'9'; }

// Why the digit setting of field 2 cannot be used, or nothing. Characters the field lacks stay
// unchecked (a short field gives only the parts it holds).
std::optional<QString> digitSettingFault(const DigitSetting& d)
{
    // The mode is the first character, so an empty mode means the whole field is empty.
    if (d.mode.isEmpty()) return std::nullopt;
    if (d.mode != u"1" && d.mode != u"2") return QStringLiteral("取位方式“%1”不是1或2").arg(d.mode);
    if (d.mode == u"1" && !d.second.isEmpty() && d.second != u"P" && d.second != u"N")
        return QStringLiteral("取位方向“%1”不是P或N").arg(d.second);
    if (d.mode == u"2" && !d.second.isEmpty() && !isSettingDigit(d.second))
        return QStringLiteral("起始位置“%1”不是1至9").arg(d.second);
    // The third character is a count in mode 1 and an end position in mode 2; the range is the
    // same and only the label in the message differs.
    if (!d.third.isEmpty() && !isSettingDigit(d.third))
        return QStringLiteral("%1“%2”不是1至9").arg(d.mode == u"1" ? QStringLiteral("取位个数") : QStringLiteral("结束位置"), d.third);
    return std::nullopt;
}

}  // namespace

ExchangeRead parseExchangeLine(const QString& line)
{
    ExchangeRead read;
    // The split keeps empty fields, so the indexes stay fixed, and it gives at least one element,
    // so f[0] exists even for an empty line.
    const QStringList f = line.split(u'$');
    auto present = [&](int i) { return i < f.size(); };
    // Clears what was already filled in, so a refused line leaves no half-read formula with the
    // caller.
    auto refuse = [&](const QString& field, const QString& why) {
        read.error = QStringLiteral("%1不对（%2），没有导入。").arg(field, why);
        read.formula = {};
        return read;
    };

    const auto text = unscramble_formula_text(f[0]);
    if (!text) {
        read.error = QStringLiteral("文件中的公式不是本软件导出的公式，无法导入。");
        return read;
    }
    ImportedFormula& m = read.formula;
    m.text = *text;
    if (present(2)) {
        const QString d = f[2];
        // mid() past the end gives an empty text: "1P" becomes mode "1", second "P" and an empty
        // third.
        m.digits = DigitSetting{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1)};
        if (d.size() > 3) return refuse(QStringLiteral("取位设置"), QStringLiteral("“%1”多于三个字符").arg(d));
        if (const auto fault = digitSettingFault(*m.digits)) return refuse(QStringLiteral("取位设置"), *fault);
    }
    if (present(4)) {
        const std::optional<double> type = readStrict(f[4]);
        if (!type || (*type != 1 && *type != 2 && *type != 3))
            return refuse(QStringLiteral("杀号类型"), QStringLiteral("“%1”不是1、2或3").arg(f[4]));
        m.killType = int(*type);
    }
    // The sub-type is rewritten as the plain text of a number, while the sort value and the
    // lottery type are taken as they stand.
    if (present(5)) m.killSubtype = plainText(readLenient(f[5]));
    if (present(6)) m.sortValue = f[6];
    if (present(7) && !f[7].isEmpty()) {  // an empty table replaces nothing
        const QStringList items = f[7].split(u',');
        for (int k = 1; k <= 33 && k <= items.size(); ++k) {
            const QString& item = items[k - 1];
            // The item's place decides how many leading digits are its number: item 1 "15" gives
            // "5", item 12 "1207" gives "07", and an item holding just its number gives an empty
            // replacement.
            const QString digits = QString::number(k);
            if (!item.startsWith(digits))
                return refuse(QStringLiteral("置换表"), QStringLiteral("第%1项“%2”不以%1开头").arg(k).arg(item));
            m.replacements[k] = item.mid(digits.size());
        }
    }
    if (present(9)) m.lotteryType = f[9];
    read.ok = true;
    return read;
}

ExchangeRead readExchangeFile(const QString& path)
{
    const QFileInfo info(path);
    auto refuse = [&](const QString& why) {
        ExchangeRead read;
        read.error = QStringLiteral("文件“%1”%2").arg(info.fileName(), why);
        return read;
    };
    // A pipe or a device could give bytes without end: only a regular file is opened.
    if (info.exists() && !info.isFile()) return refuse(QStringLiteral("不是普通文件，没有导入。"));
    if (info.isFile() && info.size() > kMaxExchangeFileBytes)
        return refuse(QStringLiteral("有%1字节，公式文件不会大于1 MB，没有导入。").arg(info.size()));
    // A failed open leaves the bytes empty and the cause in file.error(), so the test below covers
    // opening and reading alike.
    QFile file(path);
    // Whatever was opened, no more than the bound and one byte more (which shows a larger file).
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(kMaxExchangeFileBytes + 1) : QByteArray();
    if (file.error() != QFileDevice::NoError) {
        ExchangeRead read;
        read.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return read;
    }
    // Exactly 1048576 bytes still pass; this catches a file whose reported size was smaller than
    // what it delivered.
    if (bytes.size() > kMaxExchangeFileBytes) return refuse(QStringLiteral("大于1 MB，公式文件不会这样大，没有导入。"));
    // Only the first line holds the formula.
    const QStringList lines = TextFile::splitLines(TextFile::decodeFile(bytes));
    ExchangeRead read = parseExchangeLine(lines.value(0));
    if (!read.ok) read.error = QStringLiteral("文件“%1”：%2").arg(info.fileName(), read.error);
    return read;
}

std::optional<QString> exchangeLine(const FormulaEntry& e, const QString& lotteryType, QString* error)
{
    auto refuse = [&](const QString& why) -> std::optional<QString> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto scrambled = scramble_formula_text(e.text);
    if (!scrambled)
        return refuse(QStringLiteral("公式中含有不能导出的字符（只能使用英文字母、数字、运算符和括号，不能使用“$”）。"));
    // One character each keeps field 2 at three characters, which is how the reader splits it; a
    // count of "10" would give "1P10", which the reader refuses.
    for (const QString* part : {&e.digits.mode, &e.digits.second, &e.digits.third}) {
        if (part->size() != 1)
            return refuse(QStringLiteral("取位设置的每一项须是一个字符（位数或位置不能大于9），无法导出。"));
    }
    for (const QString* t : {&e.killSubtype, &e.sortValue, &lotteryType}) {
        if (t->contains(u'$') || holdsLineEnd(*t)) return refuse(QStringLiteral("公式设置中含有“$”或换行，无法导出。"));
    }
    // The table is split at commas when read, so a comma inside a text would shift the items after
    // it.
    for (int k = 1; k <= 33; ++k) {
        const QString& t = e.replacements[size_t(k)];
        if (t.contains(u',') || t.contains(u'$') || holdsLineEnd(t))
            return refuse(QStringLiteral("置换结果%1中含有“,”、“$”或换行，无法导出。").arg(k));
    }
    QStringList f(kFieldCount);
    f[0] = *scrambled;
    f[2] = e.digits.mode + e.digits.second + e.digits.third;
    f[4] = QString::number(e.killType);
    f[5] = e.killSubtype;
    f[6] = e.sortValue;
    f[7] = replacementTableText(e.replacements);
    f[9] = lotteryType;
    return f.join(u'$');
}

bool writeExchangeFile(const QString& path, const FormulaEntry& entry, const QString& lotteryType, QString* error)
{
    const auto line = exchangeLine(entry, lotteryType, error);
    // A refused entry stops here, before the file is touched.
    return line && TextFile::writeLines(path, {*line}, error);
}

QString suggestedExportFileName(const FormulaEntry& entry)
{
    return cleanFileName(entry.text + QStringLiteral(".txt"));
}

}  // namespace xylp
