// Runtime conventions shared by every window: reading numbers from text, rounding, the text forms
// of numbers, the empty value, the program-wide random source, the colour palette and twips.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace xylp {

// Reads the leading number of a text the lenient way: blanks are skipped, an optional sign, digits,
// a decimal part and an exponent are read, reading stops at the first other character. A text
// without a leading number (the empty text included) reads as 0.
double readLenient(const QString& text);

// Reads a text that must be one number as a whole (surrounding blanks allowed); nothing otherwise.
std::optional<double> readStrict(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long roundHalfEven(double value);

// Plain text of a number: whole numbers as digits ("7", "-3"), others in the shortest general
// decimal form of at most 15 significant digits ("0.5", "1.25", "1E+16"), never "-0".
QString plainText(double value);

// One blank followed by the digits for numbers >= 0 (" 7"); negative numbers keep their sign ("-7").
QString blankText(double value);

// Two digits with a leading zero: 7 -> "07", 33 -> "33".
QString twoDigit(int value);

// Replaces the characters a file name may not hold (path separators, reserved characters, control
// characters) and any ".." by "_", so user text never turns into a path of its own. Nothing else
// changes: the empty text stays empty, for the caller to join to the rest of its name.
QString cleanFileName(const QString& text);

// A path as windows, messages and logs show it to the user: with the platform's own separators
// ("C:\Users\me\temp\a.xlsx" on Windows, unchanged elsewhere). Every shown path goes through here.
QString shownPath(const QString& path);

// A path as SQLite takes it: UTF-8 on Windows, where it opens files through the wide-character
// calls, the file system's own encoding elsewhere.
QByteArray libraryPath(const QString& path);

// A path as a C library that opens files through the system's code page takes it (the workbook
// writer on Windows): the path itself where the code page holds it, else the short form of its
// folder with its name (the name must then be one the code page holds).
QByteArray codePagePath(const QString& path);

// A number that starts empty: it reads as 0 in arithmetic and comparisons but prints as "".
class OptNum {
public:
    OptNum() = default;
    OptNum(double v) : value_(v) {}  // NOLINT: implicit by design, like an assignment
    bool isEmpty() const { return !value_.has_value(); }
    double value() const { return value_.value_or(0.0); }
    operator double() const { return value(); }  // NOLINT
    QString text() const { return value_ ? plainText(*value_) : QString(); }
    void clear() { value_.reset(); }
    OptNum& operator+=(double d) { value_ = value() + d; return *this; }
    OptNum& operator-=(double d) { value_ = value() - d; return *this; }
    OptNum& operator++() { return *this += 1.0; }
    bool operator==(const OptNum& o) const { return value() == o.value(); }

private:
    std::optional<double> value_;
};

// The one uniform random source of the program. It starts from the same fixed seed at every start,
// so a fresh start repeats the same sequence; only an explicit reseed from the clock changes that.
class ProgramRandom {
public:
    ProgramRandom() { reset(); }
    void reset();                 // back to the fixed seed
    void reseedFromClock();
    double next();                // uniform in [0, 1)
    int nextInt(int low, int high);  // uniform whole number in low..high (both included)
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

// Colours are 0xRRGGBB; windows turn them into QColor with QColor::fromRgb.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b)
{
    return (Colour(r & 0xff) << 16) | (Colour(g & 0xff) << 8) | Colour(b & 0xff);
}
// The 16-colour console palette (0 black .. 15 white); out-of-range numbers give black.
Colour paletteColour(int index);

// Sizes and places are kept in twips; 15 twips make one pixel.
constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return int(roundHalfEven(twips / kTwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
// A rectangle placed in twips, in pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
inline QRect twipsRect(const QRect& twips) { return twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

}  // namespace xylp
