// Form18: the odd/even window. The reds of each draw split into odd and even: a data list of ten
// columns (odd and even numbers, ratio, parity pattern, their recurrences, the two sums), the
// odd-count chart (tab 2), the position table (tab 3), the odd-sum and even-sum charts (tabs 4, 5),
// the chart of one position's parity from the option buttons, and the query on the ratio text.
// Span moves act on every tab; fc bounds the whole analysis window while the charted span starts
// 40 draws or fewer after draw 0.
#pragma once

#include "charts/attributes1/odd_even.h"
#include "charts/attributes1/ui/red_class_window.h"

#include <array>

class QRadioButton;

namespace xylp {

class Form18 : public RedClassWindow {
    Q_OBJECT

public:
    explicit Form18(SharedState& state, QWidget* parent = nullptr);

    const ParityDetails& parity() const { return parity_; }
    // `jsgs_aw`: the chart of whether the red of `position` (1..6) is odd; no bounds are written.
    void jsgs_aw(int position);

protected:
    void compute() override;
    void sjlbColumns() override;
    void fbt() override;
    void drawChart(int chart) override;  // xxzs_jx, Js_sum, Os_sum
    int boundsSpan() const override { return oddEvenBoundsSpan(view_window_, state_.last_draw_index); }

private:
    ParityDetails parity_;
    QFrame* optionFrame = nullptr;  // Frame2
    std::array<QRadioButton*, 6> Option1{};
    QLabel* seriesCaption = nullptr;  // Label6 on the chart
};

}  // namespace xylp
