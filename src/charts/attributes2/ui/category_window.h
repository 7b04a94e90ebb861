// Form30 (分类走势): nine red and nine blue categories of numbers in boxes, kept in the category
// files, and for the category chosen the chart of its hits per draw over the newest 141 draws on a
// wide canvas that scrolls inside its viewport. Not a template chart window.
#pragma once

#include "charts/attributes2/category.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace xylp {

class PictureBox;

class Form30 : public QWidget {
    Q_OBJECT

public:
    explicit Form30(SharedState& state, QWidget* parent = nullptr);

    QString category_text() const { return category_text_; }
    const Series& category_hits() const { return category_hits_; }
    const CategoryChart& lastChart(bool blue) const { return blue ? blueChart_ : redChart_; }

    void dr();
    void ZS();    // the red chart of category_text
    void ZS_l();  // the blue chart of category_text
    void ShowBmp();

private:
    struct Side {
        QWidget* viewport = nullptr;  // Picture1 / Picture3
        PictureBox* canvas = nullptr; // Picture2 / Picture4
        QScrollBar* scroll = nullptr; // HScroll1 / HScroll2
        std::array<QLineEdit*, 9> boxes{};
        std::array<QRadioButton*, 9> options{};
    };
    void buildSide(Side& side, bool blue);
    void chooseCategory(bool blue, int k);
    void drawChart(bool blue);
    void save(bool blue);
    void defaults(bool blue);

    SharedState& state_;
    QTabWidget* SSTab1 = nullptr;
    QButtonGroup* options_ = nullptr;
    Side red_, blue_;
    QString category_text_;
    Series category_hits_;
    CategoryChart redChart_, blueChart_;
};

}  // namespace xylp
