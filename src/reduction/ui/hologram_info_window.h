// FrmInfo: the combinations picked on the hologram plot, with export and hand-over to the
// reduction window.
#pragma once

#include "core/shared_state.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListView;

namespace xylp {

class Form33;
class HologramEntryModel;

class FrmInfo : public QWidget {
    Q_OBJECT

public:
    FrmInfo(SharedState& state, QWidget* parent = nullptr);

    void setReductionOpener(std::function<Form33*()> opener) { reductionOpener_ = std::move(opener); }
    // Lists the combinations of these ranks; Label1 shows the count.
    void setEntries(std::vector<std::int32_t> ranks);
    const std::vector<std::int32_t>& entries() const;
    QString exportPath() const;  // Temp_data.txt in the program folder

    void export_list_text();        // 导出
    void send_list_to_reduction();  // 缩水

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SharedState& state_;
    std::function<Form33*()> reductionOpener_;
    HologramEntryModel* model_ = nullptr;
    QListView* List1 = nullptr;
    QLabel* Label1 = nullptr;
};

}  // namespace xylp
