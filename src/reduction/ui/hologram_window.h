// The hologram window: the list of all red combinations with paging, the draws' points, their
// plot with the drawing tools, and the picture of the plot. FrmInfo lists the combinations picked
// on the plot.
#pragma once

#include "core/shared_state.h"
#include "reduction/hologram.h"
#include "reduction/ui/ticket_page.h"

#include <QPointF>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QScrollBar;
class QToolBar;

namespace xylp {

class FlexGrid;
class Form33;
class FrmInfo;
class PictureBox;
class PlotMarkers;

class Form_z : public QWidget {
    Q_OBJECT

public:
    explicit Form_z(SharedState& state, QWidget* parent = nullptr);

    // Shows the reduction window (loading it when closed), for FrmInfo's "缩水".
    void setReductionOpener(std::function<Form33*()> opener);

    QString hologramFolder() const { return folder_; }
    long long listCount() const { return count_; }
    int tool_mode = 0;       // the active tool (toolbar position), 0 for none
    bool measuring = false;
    const HologramPlot& plot() const { return plot_; }
    PictureBox* picture() const { return Picture1; }
    FrmInfo* info();
    // A marker drawn over the plot: Shape1(0), Shape1(1), Line1, Line2.
    enum Marker { Shape1_0, Shape1_1, Line1, Line2 };
    bool markerVisible(Marker m) const;

    void enumerate_all_tickets();  // 1:开始排列号码
    void find_draw_points();       // 2:开奖号码对应找点
    void plot_draw_points();       // 3:显示图形, 全图显示, release of a zoom tool
    void savePicture();            // 4.生成图片
    void showPicture();            // 显示生成的图片
    void showList();               // 显示排列号码
    void showPointList();          // 显示号码对应信息

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void load();
    void Display();
    void showArea(QWidget* shown);
    void startChosen();
    void endChosen();
    void rangeLookups();
    int shownDraws() const;  // the value of Label4
    void toolClicked(int position);
    QPointF toPlot(const QPoint& pixel) const;
    void mousePressed(QPointF at);
    void mouseMoved(QPointF at, bool leftHeld);
    void mouseReleased(QPointF at);

    SharedState& state_;
    QString folder_;
    long long count_ = 0;
    ResultPaging paging_;
    HologramPlot plot_;
    QPointF press_;        // (x0, y0)
    QPointF dragEnd_;      // the pick tool's last drag position
    std::function<Form33*()> reductionOpener_;

    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 20> tools_{};  // positions 1..19
    QComboBox* Combo1 = nullptr;   // 开始期数
    QComboBox* Combo2 = nullptr;   // 结束期数
    QLabel* Label4 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* plotArea_ = nullptr;
    QFrame* Frame1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    PlotMarkers* markers_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    FrmInfo* info_ = nullptr;
    int range_start = 0;
    int range_end = 0;
};

}  // namespace xylp
