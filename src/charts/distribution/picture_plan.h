// A picture drawing as data: the scale of the picture and an ordered list of lines, boxes, circles
// and texts, each carrying every attribute it is drawn with (colour, width, style, fill, font), so
// a drawing never depends on what was drawn before it. The distribution windows compute their
// charts and tables as such plans; the windows paint them into their picture boxes.
#pragma once

#include "core/conventions.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace xylp {

inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kRed = rgb(255, 0, 0);
inline constexpr Colour kBlue = rgb(0, 0, 255);
inline constexpr Colour kRuleGrey = rgb(200, 200, 200);

struct PlanLine {
    double x1, y1, x2, y2;
    Colour colour = kBlack;
    int width = 1;
    bool dotted = false;
};

// A box filled with its colour.
struct PlanBox {
    double x1, y1, x2, y2;
    Colour colour = kBlack;
};

// A circle whose radius is in horizontal units; filled with `fill` when it has one.
struct PlanCircle {
    double x, y, r;
    Colour colour = kBlack;
    int width = 1;
    std::optional<Colour> fill;
};

// A text placed by its top-left corner: a point's value, or a caption (which stops at the picture's
// foot rather than rising above its place).
struct PlanText {
    double x, y;
    QString text;
    Colour colour = kBlack;
    double points = 9;
    bool bold = false;
    bool caption = false;
};

using PlanItem = std::variant<PlanLine, PlanBox, PlanCircle, PlanText>;

struct PicturePlan {
    // The values at the picture's top-left and bottom-right corners.
    double left = 0, top = 0, right = 1, bottom = 1;
    Colour back = kWhite;
    std::vector<PlanItem> items;  // in drawing order

    void line(double x1, double y1, double x2, double y2, Colour colour, int width = 1, bool dotted = false)
    {
        items.emplace_back(PlanLine{x1, y1, x2, y2, colour, width, dotted});
    }
    void box(double x1, double y1, double x2, double y2, Colour colour)
    {
        items.emplace_back(PlanBox{x1, y1, x2, y2, colour});
    }
    void circle(double x, double y, double r, Colour colour, int width, std::optional<Colour> fill = std::nullopt)
    {
        items.emplace_back(PlanCircle{x, y, r, colour, width, fill});
    }
    void text(double x, double y, const QString& t, Colour colour, double points, bool bold = false)
    {
        items.emplace_back(PlanText{x, y, t, colour, points, bold});
    }
    void caption(double x, double y, const QString& t, Colour colour, double points)
    {
        items.emplace_back(PlanText{x, y, t, colour, points, false, true});
    }

    // Every item of one kind, in drawing order (for readers and tests).
    template <class T>
    std::vector<T> all() const
    {
        std::vector<T> out;
        for (const PlanItem& i : items)
            if (const T* t = std::get_if<T>(&i)) out.push_back(*t);
        return out;
    }
};

}  // namespace xylp
