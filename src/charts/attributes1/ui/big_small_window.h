// Form26: the big/small window. The reds of each draw split into big (17..33) and small (1..16)
// numbers: a data list of seven columns, the big-count chart (tab 2), its distribution table
// (tab 3), the big-sum and small-sum charts in a picture of their own (tabs 4, 5), and the query
// on the ratio text ("4:2"). Tab 1 keeps the last chart tab's view_mode; `left` from an empty span
// goes to 2 draws.
#pragma once

#include "charts/attributes1/ui/red_class_window.h"

namespace xylp {

class Form26 : public RedClassWindow {
    Q_OBJECT

public:
    explicit Form26(SharedState& state, QWidget* parent = nullptr);

protected:
    void sjlbColumns() override;
    void drawChart(int chart) override;  // xxzs_Dh, TXxs_dsh, TXxs_xsh
    QWidget* chartView(int chart) const override;
    bool tabSetsViewMode(int tab) const override { return tab != 1; }

private:
    PictureBox* Picture3 = nullptr;  // the two sum charts, with the value labels Label19
    QLabel* seriesCaption = nullptr; // Label6 "大数"
};

}  // namespace xylp
