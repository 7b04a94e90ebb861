/*
 * Converts between text and numbers, adapts paths to the libraries that open them, and supplies
 * the program's pseudo-random sequence and its palette. Both number readers share scanNumber and
 * judge a text by the count of characters it reports: the lenient one takes whatever leads the
 * text, the strict one wants the count to cover all of it. Printing goes through plainText, on
 * which blankText builds. Only the generator keeps state between calls, so the order of its draws
 * decides their values.
 */
#include "platform/conventions.h"

#include "platform/file_acts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef _WIN32
#include <windows.h>
#include <string>
#endif
#include <cmath>

namespace xylp {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// Scans a number from position i; returns the characters consumed (0 when none form a number).
// Blanks inside the number are skipped, as the lenient reading wants.
qsizetype scanNumber(const QString& t, qsizetype i, bool skipInnerBlanks, double* out)
{
    const qsizetype start = i;
    auto skip = [&] {
        while (skipInnerBlanks && i < t.size() && isBlank(t[i])) ++i;
    };
    QString digits;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        digits += t[i];
        ++i;
        skip();
    }
    bool any = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        digits += t[i++];
        any = true;
        skip();
    }
    // The fraction is scanned ahead with j, so a lone "." is not consumed, while "5." and ".5"
    // both are numbers. Blanks are skipped only in the whole part: the lenient reading of "1 2.5
    // 6" is 12.5.
    if (i < t.size() && t[i] == u'.') {
        qsizetype j = i + 1;
        QString frac;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) frac += t[j++];
        if (any || !frac.isEmpty()) {
            digits += u'.';
            digits += frac;
            i = j;
            any = any || !frac.isEmpty();
        }
    }
    if (!any) return 0;
    // An "e" counts only with a digit after it: "2e" consumes one character, which reads as 2
    // leniently and as nothing strictly.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) exp += t[j++];
        bool expDigits = false;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) {
            exp += t[j++];
            expDigits = true;
        }
        if (expDigits) {
            digits += exp;
            i = j;
        }
    }
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    *out = v;
    // Skipped blanks are part of this count, so it is a length in the source text, not the number
    // of digits.
    return i - start;
}

}  // namespace

double readLenient(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    double v = 0;
    return scanNumber(text, i, true, &v) > 0 ? v : 0.0;
}

std::optional<double> readStrict(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    double v = 0;
    // "12a" consumes 2 of 3 characters and is refused. The empty text has to be turned away
    // earlier, since 0 consumed would equal its size.
    if (scanNumber(t, 0, false, &v) != t.size()) return std::nullopt;
    return v;
}

long long roundHalfEven(double value)
{
    if (!std::isfinite(value)) return 0;
    // Floor keeps diff in 0 up to 1 for negative numbers too: -2.5 gives fl -3 and diff 0.5, and
    // as -3 is odd the result is -2.
    const double fl = std::floor(value);
    const double diff = value - fl;
    long long r = static_cast<long long>(fl);
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return (r % 2 == 0) ? r : r + 1;
}

QString plainText(double value)
{
    if (!std::isfinite(value)) return QString();
    if (value == 0) return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    // Very large and very small magnitudes take the exponent form "1E+16", "1E-05".
    return QString::number(value, 'g', 15).replace(u'e', u'E');
}

QString blankText(double value)
{
    const QString s = plainText(value);
    return value < 0 ? s : QStringLiteral(" ") + s;
}

QString twoDigit(int value)
{
    return value >= 0 && value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

QByteArray libraryPath(const QString& path)
{
#ifdef _WIN32
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QByteArray codePagePath(const QString& path)
{
#ifdef _WIN32
    const QString native = QDir::toNativeSeparators(path);
    const QByteArray bytes = native.toLocal8Bit();
    // Characters outside the code page are lost in the conversion, so the way back shows whether
    // the bytes still name the same path.
    if (QString::fromLocal8Bit(bytes) == native) return bytes;
    const QFileInfo info(native);
    const QString shortFolder = shortPathName(info.absolutePath());
    if (shortFolder.isEmpty()) return bytes;
    return (shortFolder + u'\\' + info.fileName()).toLocal8Bit();
#else
    return QFile::encodeName(path);
#endif
}

QString cleanFileName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            out += u'_';
        else
            out += c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("_"));
    return out;
}

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// A 24-bit linear congruential generator: small, fast and the same on every platform.
void ProgramRandom::reset() { state_ = 0x50000u; }

void ProgramRandom::reseedFromClock()
{
    const auto ms = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    state_ = (ms ^ (ms >> 11)) & 0xFFFFFFu;
}

double ProgramRandom::next()
{
    // Unsigned overflow does no harm: it wraps at 2^32, and the mask keeps only the low 24 bits.
    // Dividing by 2^24 then stays below 1.
    state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
    return double(state_) / double(0x1000000);
}

int ProgramRandom::nextInt(int low, int high)
{
    if (high < low) std::swap(low, high);
    // As next() stays below 1, 1..33 gives at most floor(32.99) + 1 = 33. Equal bounds still use
    // up one draw.
    return low + static_cast<int>(std::floor(next() * double(high - low + 1)));
}

Colour paletteColour(int index)
{
    static const Colour kPalette[16] = {
        rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),     rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0),   rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),     rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0),   rgb(255, 255, 255)};
    return index >= 0 && index < 16 ? kPalette[index] : kPalette[0];
}

}  // namespace xylp
