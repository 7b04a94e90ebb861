// One number of a condition dialog's pad: a bordered label two digits wide that a click marks
// (magenta back colour) or unmarks (the button face). It is a checkable button drawn as a label,
// so its number is its accessible name and a disabled label takes no click. In a pad it takes the
// keyboard (Space marks or unmarks it) and draws the focus as a dotted frame.
#pragma once

#include <QAbstractButton>

namespace xylp {

class PadLabel : public QAbstractButton {
    Q_OBJECT
public:
    PadLabel(const QString& caption, QWidget* parent = nullptr);

    bool marked() const { return isChecked(); }
    void setMarked(bool on) { setChecked(on); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace xylp
