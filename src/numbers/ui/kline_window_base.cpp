#include "numbers/ui/kline_window_base.h"

#include "core/shared_state.h"
#include "numbers/ui/kline_controls.h"
#include "platform/ui/accessible_kinds.h"
#include "platform/ui/announce.h"
#include "platform/ui/digital.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/picture_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <functional>
#include <utility>

namespace xylp {

namespace {
const QString kChartName = QStringLiteral("K线图");

int keyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Enter: return 108;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (k) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_F1: return 112;
    default: return k >= Qt::Key_A && k <= Qt::Key_Z ? k : 0;
    }
}

// Controls that take the arrow keys for their own use: an option button moves among its group, a
// number of a pad among the pad's numbers, a list moves its current item.
bool takesArrowKeys(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->autoExclusive() || b->group() || !numberPadOf(b).isEmpty();
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w);
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}
}  // namespace

template <class Command>
auto KlineWindowBase::namedOnce(Command command)
{
    const QPointer<KlineWindowBase> self(this);  // the command may close the window for good
    const int spanBefore = shownSpanLength();
    ++renamingHeld_;
    const auto done = qScopeGuard([self, spanBefore] {
        if (!self) return;
        --self->renamingHeld_;
        // A command that changed the draws shown tells them, once, with the chart's new name.
        self->renameChart(self->shownSpanLength() != spanBefore ? self->shownSpan() : QString());
        // The focus comes to the chart once it has its new name.
        if (!self->renamingHeld_ && std::exchange(self->chartFocusWanted_, false)) self->Picture1->setFocus();
    });
    return command();
}

void KlineWindowBase::connectCommands()
{
    connect(upButton, &QToolButton::clicked, this, [this] { buttonCommand(&KlineWindowBase::up); });
    connect(downButton, &QToolButton::clicked, this, [this] { buttonCommand(&KlineWindowBase::down); });
    connect(leftButton, &QToolButton::clicked, this, [this] { buttonCommand(&KlineWindowBase::left); });
    connect(rightButton, &QToolButton::clicked, this, [this] { buttonCommand(&KlineWindowBase::right); });
}

void KlineWindowBase::buttonCommand(void (KlineWindowBase::*command)())
{
    const QPointer<KlineWindowBase> self(this);
    ++buttonCommands_;
    namedOnce([this, command] { (this->*command)(); });
    if (self) --buttonCommands_;
}

void KlineWindowBase::runCommand(const std::function<void()>& command)
{
    namedOnce(command);
}

void KlineWindowBase::focusChart()
{
    if (buttonCommands_) return;
    if (renamingHeld_) chartFocusWanted_ = true;  // given when the command under way has renamed the chart
    else Picture1->setFocus();
}

KlineWindowBase::KlineWindowBase(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowKeys(this, [this](QWidget* receiver, QKeyEvent* key) { return windowKey(receiver, key); });
}

bool KlineWindowBase::windowKey(QWidget* receiver, QKeyEvent* key)
{
    // The control the key was meant for: the focused one while the key passes up from it to its
    // frame and window, otherwise the one it is sent to.
    QWidget* to = receiver;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == to || to->isAncestorOf(focus))) to = focus;
    if (isArrowKey(key->key()) && takesArrowKeys(to)) return false;
    if (typedIntoTextBox(receiver, key)) return false;
    return namedOnce([this, key] { return keyDown(keyCodeOf(key)); });
}

void KlineWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    windowResized();
}

void KlineWindowBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) windowResized();
}

void KlineWindowBase::windowResized()
{
    if (isMinimized() || !isVisible()) return;
    if (isMaximized()) {
        if (maximisedDrawn_) return;
        maximisedDrawn_ = true;
        was_maximized_ = true;
    } else {
        if (!was_maximized_) return;
        was_maximized_ = false;
        maximisedDrawn_ = false;
    }
    hideReadout();
    resizeRedraw();
}

int KlineWindowBase::nextReadoutDraw(bool left, int first, int last)
{
    int d = last;
    if (!cursorAtNewest_) d = left ? cursor_draw_ - 1 : cursor_draw_ + 1;
    cursorAtNewest_ = false;
    cursor_draw_ = std::clamp(d, first, last);
    return cursor_draw_;
}

void KlineWindowBase::buildCharts(QWidget* parent, const KlineChartPlaces& at)
{
    const Colour white = rgb(255, 255, 255), cyan = rgb(0, 255, 255);
    Picture6 = make<QFrame>(parent, QStringLiteral("Picture6"), at.picture6);
    Picture1 = make<PictureBox>(Picture6, QStringLiteral("Picture1"), at.picture1);
    Picture1->setBackColor(rgb(0, 0, 0));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    markAsChart(Picture1);
    // The chart takes the focus (its arrow keys move the cursor and the zoom): a screen reader names
    // it, and hears its number once the window names it by its number display.
    Picture1->setAccessibleName(kChartName);
    Label1 = chartLabel(Picture1, QStringLiteral("Label1"), white, songti(9, true));
    Label3 = chartLabel(Picture1, QStringLiteral("Label3"), rgb(255, 0, 255), songti(12, true));
    Label4 = chartLabel(Picture1, QStringLiteral("Label4"), rgb(255, 0, 255), songti(12, true));
    Label22 = chartLabel(Picture1, QStringLiteral("Label22"), rgb(0, 100, 255), songti(9));
    Label23 = chartLabel(Picture1, QStringLiteral("Label23"), rgb(200, 100, 0), songti(9));
    Label24 = chartLabel(Picture1, QStringLiteral("Label24"), rgb(200, 200, 200), songti(9));
    Label26 = chartLabel(Picture1, QStringLiteral("Label26"), rgb(255, 0, 0), songti(10.5, true));
    Label27 = chartLabel(Picture1, QStringLiteral("Label27"), white, songti(10.5, true));
    Line2[1] = cursorLine(Picture1, QStringLiteral("Line2_1"));

    Picture3 = make<PictureBox>(Picture6, QStringLiteral("Picture3"), at.picture3);
    Picture3->setBackColor(rgb(0, 0, 0));
    markAsChart(Picture3);
    Label19 = chartLabel(Picture3, QStringLiteral("Label19"), white, songti(9));
    Label19->setToolTip(QStringLiteral("RSI为强弱指标"));
    Label20 = chartLabel(Picture3, QStringLiteral("Label20"), rgb(0, 255, 0), songti(9));
    Label18 = chartLabel(Picture3, QStringLiteral("Label18"), rgb(255, 255, 0), songti(9));
    Label17 = chartLabel(Picture3, QStringLiteral("Label17"), rgb(255, 0, 255), songti(9));
    const char* strengthScale[] = {"0", "20", "50", "80", "100"};
    for (int i = 0; i < 5; ++i) {
        strengthScaleLabels[size_t(i)] =
            chartLabel(Picture3, QStringLiteral("Label%1").arg(12 + i), cyan, songti(9), QString::fromLatin1(strengthScale[i]));
    }
    Line2[2] = cursorLine(Picture3, QStringLiteral("Line2_2"));

    Picture2 = make<PictureBox>(Picture6, QStringLiteral("Picture2"), at.picture2);
    Picture2->setBackColor(rgb(0, 0, 0));
    markAsChart(Picture2);
    Label21 = chartLabel(Picture2, QStringLiteral("Label21"), white, songti(9));
    Label5 = chartLabel(Picture2, QStringLiteral("Label5"), rgb(255, 255, 0), songti(9));
    Label2 = chartLabel(Picture2, QStringLiteral("Label2"), rgb(255, 0, 255), songti(9));
    Label6 = chartLabel(Picture2, QStringLiteral("Label6"), rgb(0, 255, 0), songti(9));
    Label7 = chartLabel(Picture2, QStringLiteral("Label7"), cyan, songti(9), QStringLiteral("100"));
    Label9 = chartLabel(Picture2, QStringLiteral("Label9"), cyan, songti(9), QStringLiteral("80"));
    Label10_0 = chartLabel(Picture2, QStringLiteral("Label10_0"), cyan, songti(9), QStringLiteral("50"));
    Label11 = chartLabel(Picture2, QStringLiteral("Label11"), cyan, songti(9), QStringLiteral("20"));
    Label8 = chartLabel(Picture2, QStringLiteral("Label8"), cyan, songti(9), QStringLiteral("0"));
    Line2[3] = cursorLine(Picture2, QStringLiteral("Line2_3"));
}

void KlineWindowBase::nameChartByNumber(const Digital* display, const QLabel* caption, const SharedState& state)
{
    numberDisplay_ = display;
    numberCaption_ = caption;
    shownFrom_ = &state;
    connect(display, &Digital::digitalChanged, this, [this] { renameChart(); });
    renameChart();
}

QString KlineWindowBase::chartName() const
{
    QString what = numberCaption_->text().trimmed();  // "号码:"
    while (what.endsWith(u':') || what.endsWith(u'：')) what.chop(1);
    QStringList parts{kChartName, what, numberDisplay_->shownText()};
    if (readoutX_) {
        for (const QLabel* shown : {Label27, Label26, Label24, Label23, Label22, Label20, Label18, Label17}) {
            const QString text = shown->text().simplified();
            if (!text.isEmpty()) parts << text;
        }
    }
    return parts.join(u' ');
}

int KlineWindowBase::shownSpanLength() const { return shownFrom_ ? shownFrom_->chart_window : -1; }

QString KlineWindowBase::shownSpan() const
{
    const int last = shownFrom_->last_draw_index, first = std::max(last - shownFrom_->chart_window, 0);
    return QStringLiteral("显示%1期 %2至%3期")
        .arg(last - first + 1)
        .arg(shownFrom_->drawNumberText(first), shownFrom_->drawNumberText(last));
}

void KlineWindowBase::renameChart(const QString& newSpan)
{
    if (renamingHeld_ || !numberDisplay_) return;
    const QString name = chartName();
    // The chart tells what changed while it has the focus, or when a command is about to give it.
    const bool chartTells = chartFocusWanted_ || focusWidget() == Picture1;
    // The platform is told of every new name, whether or not the chart has the focus: a screen reader
    // keeps the names it was told, and one that was not told would name the chart by its old number
    // when the focus comes to it. A reader speaks the change only while it is on the chart.
    if (ownName(Picture1) != name || (chartTells && !newSpan.isEmpty()))
        setOwnName(Picture1, name, chartTells ? newSpan : QString());
    const QString number = numberDisplay_->shownText();
    const bool newNumber = number != toldNumber_;
    toldNumber_ = number;
    if (chartTells) return;
    // Another control that has the focus (the button the focus comes back to after 搜索, an arrow
    // button) tells the new number with the chart's name after its own, as the chart would, and the
    // draws now shown.
    QStringList told;
    if (newNumber) told << name;
    if (!newSpan.isEmpty()) told << newSpan;
    if (!told.isEmpty()) announceResult(this, told.join(u' '), Picture1);
}

void KlineWindowBase::readOut(int draw)
{
    showReadout(draw);
    renameChart();
}

StrengthPanel KlineWindowBase::strengthPanel() const
{
    return {Picture3, Label19, Label20, Label18, Label17, strengthScaleLabels};
}

OmissionPanel KlineWindowBase::omissionPanel()
{
    return {Picture2, Label21, Label5, Label2, Label6, Label7, Label8, {Label9, Label11, Label10_0}, &valueLabels_};
}

void KlineWindowBase::escapeView(SharedState& state)
{
    cursor_draw_ = state.last_draw_index;
    restartReadout();
    hideReadout();
    const KlineSpan s = resetStep({state.chart_window, state.chart_x_step}, state.last_draw_index);
    state.chart_window = s.chart_window;
    state.chart_x_step = s.chart_x_step;
}

void KlineWindowBase::hideReadout()
{
    for (int i = 1; i <= 3; ++i) Line2[size_t(i)]->hide();
    Label26->hide();
    Label27->hide();
    readoutX_.reset();
    renameChart();
}

void KlineWindowBase::showCursorLines(double x)
{
    showCursorLine(Line2[1], Picture1, x);
    showCursorLine(Line2[2], Picture3, x);
    showCursorLine(Line2[3], Picture2, x);
    readoutX_ = x;
}

void KlineWindowBase::refreshReadout(const KlinePoints& points)
{
    if (!readoutX_) return;
    const int d = points.draw_at_x(*readoutX_);
    if (d == 0) {
        hideReadout();
        return;
    }
    cursor_draw_ = d;
    readOut(d);
}

}  // namespace xylp
