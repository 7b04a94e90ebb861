// Two kinds of control a screen reader should meet as what they are, which Qt cannot tell from the
// widget's class. A chart (a picture the program draws, such as a K-line chart) is an image with a
// name, not a bare container that some readers pass over. A label whose text changes unasked (a
// clock, the values written on a chart as its cursor moves) is read whenever a reader asks for it
// but announces none of its changes: Qt tells the platform of every new text of a label, and a
// reader would hear the clock each second and every value of a chart at each key. What changes
// for the user is announced once, by the control that has the focus (announce.h).
#pragma once

class QLabel;
class QWidget;

namespace xylp {

// The widget is a chart: its role is Chart, its name its accessible name.
void markAsChart(QWidget* chart);

// The label's changes of text are not announced; its name is always its current text.
void quietLabel(QLabel* label);

}  // namespace xylp
