// The output window: the current tickets as a text report or a spreadsheet, each opened with the
// desktop's program for it when written.
#pragma once

#include "core/shared_state.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QProgressBar;

namespace xylp {

class frmDocPreview : public QWidget {
    Q_OBJECT

public:
    explicit frmDocPreview(SharedState& state, QWidget* parent = nullptr);

    // The red numbers ticked on the reduction window's pad (the program hands in the reader).
    void setRedPad(std::function<std::vector<int>()> tickedReds) { tickedReds_ = std::move(tickedReds); }
    // Rows of one spreadsheet sheet (tests lower it).
    void setRowsPerSheet(long long rows) { rowsPerSheet_ = rows; }

    void write_ticket_text();   // 输出到文本文件
    void write_ticket_excel();  // 输出到Excel

private:
    SharedState& state_;
    std::function<std::vector<int>()> tickedReds_;
    long long rowsPerSheet_ = 1048576;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace xylp
