// The combination analysis window: how often pairs, triples or quadruples of reds were drawn
// together over the analysis window.
#pragma once

#include "core/shared_state.h"

#include <QWidget>

class QListWidget;
class QRadioButton;

namespace xylp {

class Form8 : public QWidget {
    Q_OBJECT

public:
    explicit Form8(SharedState& state, QWidget* parent = nullptr);

    void analyse();  // 分析组合

private:
    SharedState& state_;
    QListWidget* List1 = nullptr;
    QRadioButton* options_[3] = {};
};

}  // namespace xylp
