// LinkWindow: the windows of links within a draw, built from one class: Form16 (consecutive
// numbers, difference 1) and Form3 (interval pairs, difference 2). The data list shows each draw's
// linked numbers, their total and the number of links; tab 2 charts the total, tab 3 the number
// of links (writing its 缩水条件 pair), tab 4 is the number grid. 查询 counts the draws holding a
// pair of neighbouring numbers; Text2 follows Text1 plus the difference.
#pragma once

#include "charts/attributes2/link_statistics.h"
#include "charts/template/ui/chart_window.h"

namespace xylp {

struct LinkWindowSpec {
    ChartWindowSpec frame;
    int difference = 1;
    QString condition;          // the pair tab 3 writes ("连号组数")
    QString numbersHeader;      // the linked numbers' column ("号码")
    int numbersWidth = 2000;
    QString countHeader;        // the link count's column ("连号组数")
    bool runColumns = true;     // 二连 .. 五连 shown
    QStringList chartNotes;     // Label11 on tabs 2 and 3 (none: no Label11)
    QString footnote;           // Label10
    QRect queryFrame;           // Frame1 in twips
    QRect tabStrip;             // TabStrip1 in twips
    int viewOffset = 350;       // views below the tab strip's top
    QRect sideTable;            // MSFlexGrid2 in twips
    QRect moveFrame;            // Frame3 in twips
    QRect footnoteArea;         // Label10 in twips
    bool closeButton = true;    // 关闭
    bool keyPreview = true;     // A and D also while a control has the focus
};

class LinkWindow : public ChartWindow {
    Q_OBJECT

public:
    const LinkSeries& links() const { return links_; }

    void TXxs() override;  // the total of linked numbers
    void lhgszs();         // the number of links
    void xb() override;
    void fbt() override;
    void run_query() override;

protected:
    LinkWindow(SharedState& state, const LinkWindowSpec& setup, QWidget* parent);

    void compute() override;
    void Setgrid() override;
    void sjlb() override;
    void sjlbColumns() override;
    void showTab(int mode) override;
    void redrawChart() override;
    QString conditionFor(int mode) const override;
    ChartBounds fcBounds(const Series& series) const override;
    void formKeyDown(int key) override;

private:
    void buildLinkControls();
    // The line chart of `series`; equal bounds are scaled flatTop..flatBottom.
    void drawLinkChart(const Series& series, double flatTop, double flatBottom);

    LinkWindowSpec linkSpec_;
    LinkSeries links_;
    QLineEdit* Text2 = nullptr;
};

// 连号分析.
class Form16 : public LinkWindow {
    Q_OBJECT

public:
    explicit Form16(SharedState& state, QWidget* parent = nullptr);
};

// 间隔码分析.
class Form3 : public LinkWindow {
    Q_OBJECT

public:
    explicit Form3(SharedState& state, QWidget* parent = nullptr);
};

}  // namespace xylp
