// UpDown: the pair of arrows that steps the number of the text box beside it. It shows no number of
// its own (the box does), so it fits the narrow place beside its box: a spin box squeezed there
// would show a sliver of its value. Its arrows, the arrow keys and PageUp/PageDown while it has the
// focus step its value, and valueChanged reports each step; it takes no typing.
#pragma once

#include <QSpinBox>

namespace xylp {

class UpDown : public QSpinBox {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace xylp
