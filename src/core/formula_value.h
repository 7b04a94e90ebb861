// One value of the formula language. Every value is a text; a value computed as a number keeps
// the number its text reads as, so operators need not print and re-read it.
#pragma once

#include <QString>
#include <optional>

namespace xylp {

class FormulaValue {
public:
    FormulaValue() = default;  // the empty text

    // A computed number; a value that is not finite (overflow, no real result) is the empty text.
    static FormulaValue number(double value);
    static FormulaValue text(const QString& text);

    bool isEmpty() const { return kind_ == Kind::Text && text_.isEmpty(); }
    bool isNumber() const { return kind_ == Kind::Number; }

    // Lenient reading: the leading number of the text, 0 when there is none.
    double lenient() const;
    // Strict reading: the whole text must be one number.
    std::optional<double> strict() const;
    // The text: numbers in their general decimal form ("5", "-3", "0.5", "1E+16").
    QString toText() const;

private:
    enum class Kind { Text, Number };
    Kind kind_ = Kind::Text;
    double number_ = 0;  // for numbers: the value as its text reads (15 significant digits)
    QString text_;
};

}  // namespace xylp
