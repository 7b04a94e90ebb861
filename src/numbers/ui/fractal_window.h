// form32, the fractal-shape statistics window: the history grid of every draw's numbers by shape
// and the next draw's hits per shape, the current grid of the newest draw's shapes with their
// forecast and recommended numbers, and the help text. Everything is computed once, at load.
#pragma once

#include "core/shared_state.h"
#include "numbers/fractal_shapes.h"

#include <QWidget>

class QLabel;

namespace xylp {

class FlexGrid;

class form32 : public QWidget {
    Q_OBJECT

public:
    explicit form32(SharedState& state, QWidget* parent = nullptr);

    const FractalTables& tables() const { return tables_; }

    FlexGrid* MSHFlexGrid1 = nullptr;  // history
    FlexGrid* MSHFlexGrid3 = nullptr;  // the newest draw
    QLabel* Label1 = nullptr;

private:
    void buildControls();
    void load();
    void fillHistory();  // the grid of `FXtj`
    void Zh_zs();        // the current grid

    SharedState& state_;
    FractalTables tables_;
};

}  // namespace xylp
