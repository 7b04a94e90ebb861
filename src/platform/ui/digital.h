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

signals:
    void digitalChanged(double value);

private:
    double digital_ = 0;
};

}  // namespace xylp
