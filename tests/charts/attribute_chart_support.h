// Helpers of the second family's window tests: sample histories and counting shown labels.
#pragma once

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

namespace xylp::test {

// n draws; draw i holds (step·i + gap·k) mod 33 + 1 for k = 0..5, sorted (distinct while gap·k
// mod 33 differ for k = 0..5).
inline std::vector<std::array<int, 6>> rotatingDraws(int n, int step, int gap)
{
    std::vector<std::array<int, 6>> out;
    for (int i = 1; i <= n; ++i) {
        std::array<int, 6> r{};
        for (int k = 0; k < 6; ++k) r[size_t(k)] = (step * i + gap * k) % 33 + 1;
        std::sort(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

// How many labels whose name starts with `prefix` are shown.
inline int visibleLabels(QWidget& w, const QString& prefix)
{
    int n = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->objectName().startsWith(prefix) && l->isVisible()) ++n;
    }
    return n;
}

}  // namespace xylp::test
