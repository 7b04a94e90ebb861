// The draw table: fields 0..7 (draw number, six reds in file order, blue) by draw columns
// 0..capacity-1. Column d (1..draw_count) is the d-th loaded draw, oldest first. Every cell keeps
// its numeric value and the text it was split from; an empty cell reads as 0 and as "".
#pragma once

#include <QString>
#include <vector>

namespace xylp {

class DrawTable {
public:
    static constexpr int kFields = 8;  // 0 draw number, 1..6 reds, 7 blue

    // Discards every cell and makes columns 0..columns-1, all empty.
    void allocate(int columns);
    int columns() const { return columns_; }

    void set(int field, int draw, double value, const QString& text);

    // Out-of-range reads yield the empty value (0 and "").
    double value(int field, int draw) const;
    // The value as a whole number (fraction dropped); a value no int can hold reads as 0.
    int number(int field, int draw) const;
    QString text(int field, int draw) const;
    bool isEmpty(int field, int draw) const;
    bool inRange(int field, int draw) const
    {
        return field >= 0 && field < kFields && draw >= 0 && draw < columns_;
    }

private:
    struct Cell {
        double value = 0;
        QString text;
        bool filled = false;
    };
    const Cell* cell(int field, int draw) const;

    int columns_ = 0;
    std::vector<Cell> cells_;  // field-major: cells_[field * columns_ + draw]
};

}  // namespace xylp
