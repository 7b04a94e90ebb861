// PictureBox: a drawing surface with its own coordinates. Scale(x1, y1, x2, y2) names the values at
// the top-left and bottom-right corners, so y grows upward when y1 > y2. Everything drawn goes into
// a persistent image that repaints the widget, survives covering and resizing, and can be read back.
// The drawing state (pen width and style, colours, fill, font, text position) stays between drawings.
// A picture that takes the keyboard focus shows it with a focus frame on its rim, drawn over the
// image on the screen only.
#pragma once

#include "platform/conventions.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace xylp {

enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Transparent = 5, InsideSolid = 6 };

enum class FillStyle {
    Solid = 0, Transparent = 1, HorizontalLine = 2, VerticalLine = 3,
    UpwardDiagonal = 4, DownwardDiagonal = 5, Cross = 6, DiagonalCross = 7,
};

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Coordinates. Until Scale is called they are twips from the top-left corner.
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    QPoint toPixel(double x, double y) const;  // widget pixel of a point in scale units
    double pixelsPerUnitX() const;

    // Drawing state.
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }
    xylp::DrawStyle DrawStyle() const { return drawStyle_; }
    void setDrawStyle(xylp::DrawStyle style) { drawStyle_ = style; }
    Colour ForeColor() const { return foreColor_; }
    void setForeColor(Colour colour) { foreColor_ = colour; }
    Colour BackColor() const { return backColor_; }
    void setBackColor(Colour colour);  // also clears the picture to the new colour
    xylp::FillStyle FillStyle() const { return fillStyle_; }
    void setFillStyle(xylp::FillStyle style) { fillStyle_ = style; }
    Colour FillColor() const { return fillColor_; }
    void setFillColor(Colour colour) { fillColor_ = colour; }
    QString FontName() const { return textFont_.family(); }
    void setFontName(const QString& family) { textFont_.setFamily(family); }
    double FontSize() const { return textFont_.pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return textFont_.bold(); }
    void setFontBold(bool bold) { textFont_.setBold(bold); }
    // Kept for the windows that switch it; the picture is always drawn into its persistent image.
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    double CurrentX() const { return currentX_; }
    void setCurrentX(double x) { currentX_ = x; }
    double CurrentY() const { return currentY_; }
    void setCurrentY(double y) { currentY_ = y; }
    // How Print keeps a text at the bottom edge inside (keepInside): as a point's value, by default,
    // or as a caption.
    enum class Hang { FromPoint, AtEdge };
    Hang TextHang() const { return textHang_; }
    void setTextHang(Hang hang) { textHang_ = hang; }

    // Drawing, in scale units. Each leaves CurrentX/CurrentY at the point it ends on.
    void Cls();  // fills with BackColor; the text position goes back to (0, 0)
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, Colour colour);
    // A rectangle with corners (x1, y1) and (x2, y2): filled with the line colour when `filled`,
    // otherwise outlined and filled by FillStyle/FillColor.
    void Box(double x1, double y1, double x2, double y2, Colour colour, bool filled);
    // A circle of radius r, measured in horizontal units; filled by FillStyle/FillColor.
    void Circle(double x, double y, double r);
    void Circle(double x, double y, double r, Colour colour);
    void PSet(double x, double y);
    void PSet(double x, double y, Colour colour);
    // Text in ForeColor with its top-left corner at (CurrentX, CurrentY), kept whole inside the
    // picture as keepInside says with TextHang; the text position then moves to the start of the
    // next line below (CurrentX, CurrentY).
    void Print(const QString& text);
    // Print for texts that must not cover one another: a text whose ink would lie on the ink of one
    // printed since the last Cls stands at the first free place around its point instead (above it,
    // left of it, above and left of it, below it, below and left of it, then two lines up or down);
    // where none is free it stands where the least of its ink is covered, first where Print puts it.
    void PrintApart(const QString& text);
    // A text printed since the last Cls, where it stands and where its ink lies (pixels).
    struct PrintedText {
        QString text;
        QRect rect;
        QRect ink;
    };
    const std::vector<PrintedText>& printedTexts() const { return printed_; }
    double TextWidth(const QString& text) const;   // in horizontal units
    double TextHeight(const QString& text) const;  // in vertical units (negative when y grows up)

    // Where a text or label of `size` pixels whose top-left corner would stand at `at` goes so that
    // it stays whole inside the picture. A value label hangs from its point: when it would cross
    // the bottom edge it stands above the point instead (its foot at the point); a caption only
    // stops at the bottom edge. Either starts at the top edge when it would cross it, ends at the
    // right edge when it would cross it, and starts at the left edge when it would cross it. A text
    // larger than the picture starts at the picture's top or left edge.
    QPoint keepInside(QPoint at, QSize size, Hang hang = Hang::FromPoint) const;
    // Moves `label`, a child of the picture, so that its top-left corner stands at (x, y) in scale
    // units (or at the pixel `at`), or as near as keepInside allows: placeLabel for a point's
    // value label, placeCaption for a caption such as a scale label.
    void placeLabel(QWidget* label, double x, double y) const;
    void placeLabel(QWidget* label, QPoint at) const;
    void placeCaption(QWidget* label, double x, double y) const;

    // The picture as shown: the persistent image cut to the widget's size.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double mapX(double x) const;
    double mapY(double y) const;
    QPen pen(Colour colour) const;
    QBrush fillBrush() const;
    QImage& canvas() const;
    void print(const QString& text, bool apart);  // the image, grown to the widget's current size first

    mutable QImage image_;
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    int drawWidth_ = 1;
    xylp::DrawStyle drawStyle_ = xylp::DrawStyle::Solid;
    Colour foreColor_ = 0;
    Colour backColor_ = 0xffffff;
    xylp::FillStyle fillStyle_ = xylp::FillStyle::Transparent;
    Colour fillColor_ = 0;
    QFont textFont_;
    bool autoRedraw_ = false;
    double currentX_ = 0, currentY_ = 0;
    Hang textHang_ = Hang::FromPoint;
    std::vector<PrintedText> printed_;
};

}  // namespace xylp
