// Digital: the seven-segment number display of the chart windows' query bars. Windows assign the
// number to show to the property `digital`.
#pragma once

#include <QLCDNumber>

namespace xylp {

class Digital : public QLCDNumber {
    Q_OBJECT
    Q_PROPERTY(double digital READ digital WRITE setDigital NOTIFY digitalChanged)

public:
    explicit Digital(QWidget* parent = nullptr);

    double digital() const { return digital_; }
    void setDigital(double value);
    // The number as the display shows it ("12").
    QString shownText() const { return shown_; }

signals:
    void digitalChanged(double value);

protected:
    // The digits fill the display's height, right-aligned, with segments a quarter of a digit's
    // width thick, so even a single "0" in a low display reads at a glance.
    void paintEvent(QPaintEvent* event) override;

private:
    double digital_ = 0;
    QString shown_;
};

}  // namespace xylp
