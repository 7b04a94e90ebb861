// What both K-line windows are built on: the three chart boxes in their container (main chart
// Picture1, strength panel Picture3, lower panel Picture2) with the labels, cursor lines and
// per-draw value labels they carry under their usual names. Each window places the boxes, builds
// the rest of its controls and draws its own charts; the strength and omission panels are drawn
// the same way for both (kline_panels.h).
#pragma once

#include "numbers/ui/kline_panels.h"
#include "platform/ui/value_labels.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QToolButton;

namespace xylp {

class Digital;
class PictureBox;
struct SharedState;

// Places in twips: the container within its parent, the three boxes within the container.
struct KlineChartPlaces {
    QRect picture6, picture1, picture3, picture2;
};

class KlineWindowBase : public QWidget {
    Q_OBJECT

public:
    QFrame* Picture6 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr;
    QLabel *Label26 = nullptr, *Label27 = nullptr;
    std::array<QFrame*, 5> Line2{};  // [1..3]: the cursor lines of Picture1, Picture3, Picture2
    PictureBox* Picture3 = nullptr;
    QLabel *Label19 = nullptr, *Label20 = nullptr, *Label18 = nullptr, *Label17 = nullptr;
    std::array<QLabel*, 5> strengthScaleLabels{};  // Label12..Label16
    PictureBox* Picture2 = nullptr;
    QLabel *Label21 = nullptr, *Label5 = nullptr, *Label2 = nullptr, *Label6 = nullptr;
    QLabel *Label7 = nullptr, *Label9 = nullptr, *Label10_0 = nullptr, *Label11 = nullptr, *Label8 = nullptr;

    // The arrow buttons under the charts and their commands: the number up and down, the span one
    // draw shorter (left) and longer (right).
    QToolButton *leftButton = nullptr, *rightButton = nullptr, *upButton = nullptr, *downButton = nullptr;
    virtual void up() = 0;
    virtual void down() = 0;
    virtual void left() = 0;
    virtual void right() = 0;

    int cursor_draw() const { return cursor_draw_; }
    // The window's key handler on key codes (letters by their capital, PageUp 33, the keypad's
    // keys 96..111, shift ignored); true when the key has a command. The window sees every key
    // before its controls, except the arrow keys while an option button, a number of a pad or a
    // list has the focus (they move among its options, numbers or items), Space and both Enter
    // keys while a button has it (they press the button), letters with Ctrl, Alt or Meta (Ctrl+A
    // selects all in a text box) and letters typed into a text box; a key without a command goes on
    // to the control.
    virtual bool keyDown(int code) = 0;

protected:
    explicit KlineWindowBase(QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Connects the arrow buttons to their commands; a window connects its own controls after.
    virtual void connectCommands();
    // The redraw of the resize rule: when the window is maximised, and when it is back at normal
    // size after the load or after being maximised.
    virtual void resizeRedraw() = 0;
    // The draw the read-out shows at the next press: the newest point after a redraw, then one
    // point left or right, held within first..last.
    int nextReadoutDraw(bool left, int first, int last);
    // The window's keys, offered by the program's key conventions: true when keyDown took it.
    bool windowKey(QWidget* receiver, QKeyEvent* key);
    // After a redraw the next press starts again at the newest point.
    void restartReadout() { cursorAtNewest_ = true; }
    // The read-out of a draw: the cursor lines at its x, the draw number and numbers beside them
    // and the values of that draw in the legends.
    virtual void showReadout(int draw) = 0;
    // Shows the three cursor lines at x of the charts' scale, where the read-out now stands.
    void showCursorLines(double x);
    // After the charts were drawn again: a read-out on screen is drawn afresh for the draw whose
    // point now lies under the cursor line, or removed with the line when no point does.
    void refreshReadout(const KlinePoints& points);
    void buildCharts(QWidget* parent, const KlineChartPlaces& places);
    // The chart that takes the focus (Picture1) says which number it charts and what its read-out
    // shows: its name is "K线图", the caption of the number display and the number the display
    // shows ("K线图 号码 12"), then, while the cursor stands on a draw, the read-out's texts (the
    // draw, its balls, the averages and strengths written for it). The name follows the display and
    // the read-out, so that a screen reader on the chart hears each key's new number or draw once:
    // a key or an arrow button's command renames the chart once, when it is done.
    // Whenever the number changes, the platform hears the chart's new name, focused or not; a control
    // other than the chart that has the focus tells it after its own name (announce.h).
    void nameChartByNumber(const Digital* display, const QLabel* caption, const SharedState& state);
    // Runs a command of the window's menu bar (搜索 ...) as a key's: the chart is renamed once, when
    // it is done.
    void runCommand(const std::function<void()>& command);
    // Shows the read-out of `draw` (showReadout) and tells it by the chart's name.
    void readOut(int draw);
    StrengthPanel strengthPanel() const;
    OmissionPanel omissionPanel();
    // Gives the chart the focus after a command, as the window's keys do, once the command has
    // renamed the chart (the focus comes to it by its new name); an arrow button's command leaves the
    // focus on the button.
    void focusChart();
    // Hides the cursor lines and the read-out labels.
    void hideReadout();
    // What Esc does in both windows before its redraw: the read-out goes and starts again at the
    // newest draw, and the span goes back to its first step.
    void escapeView(SharedState& state);

    ValueLabels valueLabels_;
    int cursor_draw_ = 0;

private:
    void windowResized();
    QString chartName() const;
    // What the chart shows of the history: how many draws, from which to which ("显示51期 2026101至2026151期").
    QString shownSpan() const;
    int shownSpanLength() const;  // chart_window (-1 before the chart is named)
    // Gives the chart its name as it now reads, unless a command is under way (it renames it once
    // when done), and tells `newSpan` (the draws a command changed the chart to show) after it: by
    // the chart when it has the focus or is about to, otherwise by the control that has it.
    void renameChart(const QString& newSpan = QString());
    // Runs a key's or a button's command, and renames the chart once when it is done.
    template <class Command>
    auto namedOnce(Command command);
    // Runs an arrow button's command (up .. right): the focus stays where it is, and the button tells
    // what the chart now shows: the new number, or the new span (renameChart).
    void buttonCommand(void (KlineWindowBase::*command)());
    const Digital* numberDisplay_ = nullptr;
    const QLabel* numberCaption_ = nullptr;
    const SharedState* shownFrom_ = nullptr;  // the span and the draws charted
    QString toldNumber_;                       // the number the chart's name told last
    int renamingHeld_ = 0;
    bool chartFocusWanted_ = false;  // the chart takes the focus when the command under way is done
    int buttonCommands_ = 0;  // arrow buttons' commands under way
    bool was_maximized_ = true;
    bool maximisedDrawn_ = false;
    bool cursorAtNewest_ = true;
    std::optional<double> readoutX_;  // where the cursor line stands while it is shown
};

}  // namespace xylp
