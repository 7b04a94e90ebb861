// Drawing and pointer behaviour of the hover button.
#include "button_control/tavrel_cool_button.h"

#include "button_control/edge_painter.h"
#include "button_control/twips.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <atomic>
#include <cmath>

namespace xylp {

using button_twips::intDiv;
using button_twips::kPerPixel;

namespace {

std::atomic<int> g_liveButtons{0};

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons bs)
{
    return ((bs & Qt::LeftButton) ? 1 : 0) | ((bs & Qt::RightButton) ? 2 : 0) |
           ((bs & Qt::MiddleButton) ? 4 : 0);
}

// Space, Enter or Return alone (Enter of the keypad too): the keys that press the button.
bool isPressKey(const QKeyEvent* e)
{
    const int k = e->key();
    return (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

}  // namespace

TavrelCoolButton::TavrelCoolButton(QWidget* parent) : QAbstractButton(parent)
{
    ++g_liveButtons;
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(1);
    connect(&timer1_, &QTimer::timeout, this, &TavrelCoolButton::hover_timer_tick);
    // Activation through the accessibility interface arrives as QAbstractButton::clicked.
    connect(this, &QAbstractButton::clicked, this, &TavrelCoolButton::CLICKED);
}

TavrelCoolButton::~TavrelCoolButton() { --g_liveButtons; }

int TavrelCoolButton::liveInstances() { return g_liveButtons.load(); }

void TavrelCoolButton::setPointerSource(PointerSource source) { pointer_source_ = std::move(source); }

void TavrelCoolButton::setAmbientUserMode(bool userMode)
{
    user_mode_ = userMode;
    refresh_button_look();
}

QSize TavrelCoolButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int cx = fm.horizontalAdvance(caption_text_);
    const QSize icon = image_initial_.isNull() ? QSize() : image_initial_.deviceIndependentSize().toSize();
    const int w = icon.isEmpty() ? cx + 12 : icon.width() + 5 + cx + 6;
    return {w, std::max(fm.height(), icon.height()) + 8};
}

// ---- drawing ----

QSize TavrelCoolButton::surfacePixels() const
{
    return (size() * devicePixelRatioF()).expandedTo(QSize(1, 1));
}

void TavrelCoolButton::clearSurface()
{
    if (surface_.size() != surfacePixels()) {
        surface_ = QImage(surfacePixels(), QImage::Format_ARGB32_Premultiplied);
        surface_.setDevicePixelRatio(devicePixelRatioF());
    }
    surface_.fill(back_color_.toColor(palette()));
    if (!background_.isNull()) {
        QPainter p(&surface_);
        p.drawPixmap(0, 0, background_);
    }
}

void TavrelCoolButton::drawCaption(int x, int y)
{
    if (caption_text_.isEmpty()) return;
    QPainter p(&surface_);
    p.setFont(font());
    p.setPen(fore_color_.toColor(palette()));
    p.drawText(QPoint(x, y + QFontMetrics(font()).ascent()), caption_text_);
}

QSizeF TavrelCoolButton::iconSlotTwips() const
{
    if (image_initial_.isNull()) return {0, 0};
    return image_initial_.deviceIndependentSize() * kPerPixel;
}

void TavrelCoolButton::moveIconSlot(float left, float top)
{
    icon_slot_left_ = left;
    icon_slot_top_ = top;
    update();
}

void TavrelCoolButton::centreIconSlot()
{
    const float h = float(height() * kPerPixel);
    moveIconSlot(45.0f, h / 2.0f - float(iconSlotTwips().height()) / 2.0f);
}

void TavrelCoolButton::layout_caption()
{
    // Captions are measured and drawn whole, in the surface's font.
    const QFontMetrics fm(font());
    const int cx = fm.horizontalAdvance(caption_text_);
    const int cy = fm.height();
    const double w = width() * kPerPixel;
    const double h = height() * kPerPixel;
    if (!image_initial_.isNull() && !image_restore_.isNull())
        caption_x_ = int(intDiv(iconSlotTwips().width(), kPerPixel) + 5);
    else
        caption_x_ = int(intDiv(double(intDiv(w, kPerPixel) - cx), 2));
    caption_y_ = int(intDiv(double(intDiv(h, kPerPixel) - cy), 2));
}

void TavrelCoolButton::refresh_button_look()
{
    fore_color_ = isEnabled() ? text_color_ : OleColor(OleColor::kButtonShadow);
    clearSurface();
    layout_caption();
    drawCaption(caption_x_, caption_y_);
    centreIconSlot();
    SUANKI_IMAGE_POZISYONU();
    if (!user_mode_) DRAWUP();
    update();
}

void TavrelCoolButton::SUANKI_IMAGE_POZISYONU()
{
    icon_left_ = icon_slot_left_;
    icon_top_ = icon_slot_top_;
}

void TavrelCoolButton::drawEdge(int edgeKind)
{
    if (!use_borders_) return;
    if (surface_.isNull()) clearSurface();
    QPainter p(&surface_);
    // The rectangle 0, 0 .. W / 15, H / 15 in pixels, W and H the size in twips.
    drawEdge3d(p, 0, 0, width(), height(), edgeKind, palette());
    p.end();
    update();
}

void TavrelCoolButton::DRAWUP() { drawEdge(kEdgeRaised); }

void TavrelCoolButton::DRAWDOWN() { drawEdge(kEdgeSunken); }

void TavrelCoolButton::draw_pressed_caption()
{
    clearSurface();
    drawCaption(caption_x_ + 1, caption_y_ + 1);
    moveIconSlot(icon_left_.value_or(0.0f) + 15.0f, float(icon_top_ + 15.0));
}

void TavrelCoolButton::paintEvent(QPaintEvent*)
{
    if (surface_.size() != surfacePixels()) refresh_button_look();
    QPainter p(this);
    p.drawImage(0, 0, surface_);
    if (!image_initial_.isNull()) {
        // A place between two pixels goes to the upper-left one, so the pressed look's shift of
        // 15 twips is always one pixel.
        const QPointF at(std::floor(icon_slot_left_ / kPerPixel), std::floor(icon_slot_top_ / kPerPixel));
        p.drawPixmap(at, image_initial_);
    }
    if (hasFocus()) {
        // The focus: the edge the pointer raises (a held button keeps its sunken one) and a dotted
        // frame inside it, in the caption's colour. Both go when the focus goes: neither is drawn
        // on the surface.
        if (use_borders_ && !pressed_) drawEdge3d(p, 0, 0, width(), height(), kEdgeRaised, palette());
        p.setPen(QPen(fore_color_.toColor(palette()), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(3, 3, width() - 7, height() - 7));
    }
}

void TavrelCoolButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    refresh_button_look();
}

void TavrelCoolButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!loading_) announce("Enabled");
        refresh_button_look();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        refresh_button_look();
        break;
    default:
        break;
    }
}

void TavrelCoolButton::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // A hidden button is not under the pointer: back to rest, so no leave timer keeps running
    // in a window that was closed while the pointer was over one of its buttons.
    if (!hovering_) return;
    hovering_ = false;
    image_initial_ = image_restore_;
    timer1_.stop();
    refresh_button_look();
}

// ---- keyboard ----

void TavrelCoolButton::keyPressEvent(QKeyEvent* e)
{
    if (!isPressKey(e)) {
        QWidget::keyPressEvent(e);  // not the button's: on to its window
        return;
    }
    e->accept();
    if (!e->isAutoRepeat()) emit CLICKED();  // the handler may close the button's window
}

void TavrelCoolButton::keyReleaseEvent(QKeyEvent* e)
{
    if (isPressKey(e)) e->accept();
    else QWidget::keyReleaseEvent(e);
}

// ---- pointer ----

bool TavrelCoolButton::pointerInside() const
{
    const QPoint global = pointer_source_ ? pointer_source_() : QCursor::pos();
    const QPointF p = mapFromGlobal(QPointF(global));
    // Inside is 0 <= x <= W / 15 and 0 <= y <= H / 15 (W, H in twips): the column just right of
    // the last pixel and the row just below it still count as inside.
    return p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
}

void TavrelCoolButton::pointer_moved(const PointerReport& r)
{
    if (!pointerInside() || hovering_) return;
    hovering_ = true;
    if (!image_mouseover_.isNull()) {
        image_initial_ = image_mouseover_;
        centreIconSlot();
        refresh_button_look();
    }
    if (pressed_) {
        draw_pressed_caption();
        DRAWDOWN();
    } else {
        DRAWUP();
    }
    timer1_.start();
    emit MouseMove(r.button, r.shift, r.x, r.y);
}

void TavrelCoolButton::hover_timer_tick()
{
    if (pointerInside()) return;
    hovering_ = false;
    image_initial_ = image_restore_;
    QPointer<TavrelCoolButton> self(this);
    emit OnMouseLeave();
    if (!self) return;  // the container closed the button in its handler
    refresh_button_look();
    timer1_.stop();
}

void TavrelCoolButton::button_pressed(const PointerReport& r)
{
    if (r.button == 1) {
        SUANKI_IMAGE_POZISYONU();
        draw_pressed_caption();
        pressed_ = true;
        DRAWDOWN();
    }
    emit MouseDown(r.button, r.shift, r.x, r.y);
}

void TavrelCoolButton::button_released(const PointerReport& r)
{
    pressed_ = false;
    if (!pointerInside() || !hovering_) return;
    QPointer<TavrelCoolButton> self(this);
    if (r.button == 1) {
        refresh_button_look();
        DRAWUP();
        emit CLICKED();
        if (!self) return;  // the container closed the button in its handler
    }
    emit MouseUp(r.button, r.shift, r.x, r.y);
}

void TavrelCoolButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF at = e->position() * kPerPixel;
    pointer_moved({buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(at.x()), float(at.y())});
}

void TavrelCoolButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    // The pointer also comes over the button without moving, when a window above it closes.
    // Some window systems then report a move and others only the entry: the entry is the report.
    const QPointF at = e->position() * kPerPixel;
    pointer_moved({buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(at.x()), float(at.y())});
}

void TavrelCoolButton::mousePressEvent(QMouseEvent* e)
{
    const int b = buttonCode(e->button());
    if (b == 0) return;
    const QPointF at = e->position() * kPerPixel;
    button_pressed({b, shiftCode(e->modifiers()), float(at.x()), float(at.y())});
}

void TavrelCoolButton::mouseReleaseEvent(QMouseEvent* e)
{
    const int b = buttonCode(e->button());
    if (b == 0) return;
    const QPointF at = e->position() * kPerPixel;
    button_released({b, shiftCode(e->modifiers()), float(at.x()), float(at.y())});
}

}  // namespace xylp
