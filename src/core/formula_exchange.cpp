#include "core/formula_exchange.h"

#include "core/conventions.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace xylp {

namespace {

constexpr int kFieldCount = 10;

bool holdsLineEnd(const QString& t) { return t.contains(u'\r') || t.contains(u'\n'); }

}  // namespace

ExchangeRead parseExchangeLine(const QString& line)
{
    ExchangeRead read;
    const QStringList f = line.split(u'$');
    auto present = [&](int i) { return i < f.size(); };

    const auto text = unscramble_formula_text(f[0]);
    if (!text) {
        read.error = QStringLiteral("文件中的公式不是本软件导出的公式，无法导入。");
        return read;
    }
    ImportedFormula& m = read.formula;
    m.text = *text;
    if (present(2)) {
        const QString d = f[2];
        m.digits = DigitSetting{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1)};
    }
    if (present(4)) m.killType = int(roundHalfEven(readLenient(f[4])));
    if (present(5)) m.killSubtype = plainText(readLenient(f[5]));
    if (present(6)) m.sortValue = f[6];
    if (present(7)) {
        const QStringList items = f[7].split(u',');
        for (int k = 1; k <= 33 && k <= items.size(); ++k) {
            const QString& item = items[k - 1];
            const QString digits = QString::number(k);
            m.replacements[k] = item.startsWith(digits) ? item.mid(digits.size()) : item;
        }
    }
    if (present(9)) m.lotteryType = f[9];
    read.ok = true;
    return read;
}

ExchangeRead readExchangeFile(const QString& path)
{
    QStringList lines;
    QString error;
    if (!TextFile::readLines(path, &lines, &error)) {
        ExchangeRead read;
        read.error = error;
        return read;
    }
    ExchangeRead read = parseExchangeLine(lines.value(0));
    if (!read.ok) read.error = QStringLiteral("文件“%1”：%2").arg(QFileInfo(path).fileName(), read.error);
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
    for (const QString* part : {&e.digits.mode, &e.digits.second, &e.digits.third}) {
        if (part->size() != 1)
            return refuse(QStringLiteral("取位设置的每一项须是一个字符（位数或位置不能大于9），无法导出。"));
    }
    for (const QString* t : {&e.killSubtype, &e.sortValue, &lotteryType}) {
        if (t->contains(u'$') || holdsLineEnd(*t)) return refuse(QStringLiteral("公式设置中含有“$”或换行，无法导出。"));
    }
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
    return line && TextFile::writeLines(path, {*line}, error);
}

QString suggestedExportFileName(const FormulaEntry& entry)
{
    return cleanFileName(entry.text + QStringLiteral(".txt"));
}

}  // namespace xylp
