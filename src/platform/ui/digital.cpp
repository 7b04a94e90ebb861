#include "platform/ui/digital.h"

#include "platform/conventions.h"

namespace xylp {

Digital::Digital(QWidget* parent) : QLCDNumber(parent)
{
    setSegmentStyle(QLCDNumber::Filled);
    setDigitCount(4);
    setDigital(0);
}

void Digital::setDigital(double value)
{
    const QString text = plainText(value);
    // Widen for long numbers rather than showing the overflow mark.
    if (text.size() > digitCount()) setDigitCount(int(text.size()));
    display(text);
    if (value != digital_) {
        digital_ = value;
        emit digitalChanged(value);
    }
}

}  // namespace xylp
