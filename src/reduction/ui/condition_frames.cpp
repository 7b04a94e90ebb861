/*
 * Creates the eight tab frames and passes one condition set through them in list order. The frames
 * belong to the window, so frames_ only borrows them.
 */
#include "reduction/ui/condition_frames.h"

#include "reduction/ui/reduction_window.h"

#include <QFrame>
#include <QGridLayout>

namespace xylp {

// The cast is unchecked: conditionFrame(tab) must already have a QGridLayout as its layout.
ConditionFrame::ConditionFrame(Form33& window, int tab)
    : QObject(&window), window_(window), grid_(static_cast<QGridLayout*>(window.conditionFrame(tab)->layout()))
{
}

ConditionFrames::ConditionFrames(Form33& window) : QObject(&window)
{
    frames_ = {new LastDigitFrame(window),           new OmissionFrame(window), new ZoneFrame(window),
               new NeighbourDifferenceFrame(window), new RemainderFrame(window), new RoadFrame(window),
               new PositionFrame(window),            new HeatFrame(window)};
}

void ConditionFrames::read(ConditionSet& c) const
{
    for (const ConditionFrame* f : frames_) f->read(c);
}

}  // namespace xylp
