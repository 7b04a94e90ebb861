// TavrelCoolButton: a flat push button with a caption and an optional icon. While the pointer is
// over it the face shows the hover icon and a raised edge; while the left button is held on it
// the caption and icon shift one pixel inside a sunken edge; a release over it raises CLICKED.
// Leaving is noticed by polling the pointer position with a 1 ms timer while the pointer is over
// the button. The caption is the button's text, so it is also its accessible name.
// The keyboard reaches it too: Tab and Shift+Tab stop at an enabled button (a click does not take
// the focus), which then shows the raised edge and a dotted focus frame inside it; Space or Enter
// raises CLICKED, as a left-button release over it does, and no other event.
#pragma once

#include "button_control/ole_color.h"
#include "button_control/property_bag.h"
#include "button_control/tavrel_export.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

namespace xylp {

class TAVRELCOOLBUTTON_EXPORT TavrelCoolButton : public QAbstractButton {
    Q_OBJECT
    // Members of the control's interface, in interface order.
    Q_PROPERTY(QString CaptionTitle READ CaptionTitle WRITE setCaptionTitle)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(xylp::OleColor ButtonBackColor READ ButtonBackColor WRITE setButtonBackColor)
    Q_PROPERTY(QPixmap ButtonIcon READ ButtonIcon WRITE setButtonIcon)
    Q_PROPERTY(QPixmap ButtonIcon_MouseMove READ ButtonIcon_MouseMove WRITE setButtonIcon_MouseMove)
    Q_PROPERTY(bool UseBorders READ UseBorders WRITE setUseBorders)
    Q_PROPERTY(QFont FONT READ FONT WRITE setFONT)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(xylp::OleColor ButtonTextColor READ ButtonTextColor WRITE setButtonTextColor)

public:
    // Where the pointer is, in global (screen) pixels. The default asks the window system.
    using PointerSource = std::function<QPoint()>;

    // A button in its creation state: empty caption, no edges, black text, button-face back
    // colour, enabled, no pictures. The container then gives it its properties with
    // set_default_properties (new in a design) or load_properties (stored design).
    explicit TavrelCoolButton(QWidget* parent = nullptr);
    ~TavrelCoolButton() override;

    // Number of buttons alive in this process.
    static int liveInstances();

    // Methods of the interface.
    Q_INVOKABLE void SUANKI_IMAGE_POZISYONU();  // remembers the shown icon's position
    Q_INVOKABLE void DRAWUP();                  // raised edge (when UseBorders)
    Q_INVOKABLE void DRAWDOWN();                // sunken edge (when UseBorders)

    // Properties. Each writer announces the change (propertyChanged) and redraws the face.
    QString CaptionTitle() const { return caption_text_; }
    void setCaptionTitle(const QString& caption);
    QPixmap MouseIcon() const { return mouse_icon_; }
    void setMouseIcon(const QPixmap& picture);
    QPixmap Picture() const { return background_; }
    void setPicture(const QPixmap& picture);
    OleColor ButtonBackColor() const { return back_color_; }
    void setButtonBackColor(OleColor colour);
    QPixmap ButtonIcon() const { return image_initial_; }  // the icon shown at this moment
    void setButtonIcon(const QPixmap& picture);
    QPixmap ButtonIcon_MouseMove() const { return image_mouseover_; }
    void setButtonIcon_MouseMove(const QPixmap& picture);  // shown from the next entry on
    bool UseBorders() const { return use_borders_; }
    void setUseBorders(bool on);
    QFont FONT() const { return font(); }
    void setFONT(const QFont& f);
    // Enabled is the widget's own enabled flag: QWidget::setEnabled announces and redraws.
    OleColor ButtonTextColor() const { return text_color_; }
    void setButtonTextColor(OleColor colour);

    // Stored design.
    void set_default_properties();
    void load_properties(const PropertyBag& bag);
    PropertyBag save_properties() const;

    // The container's ambient values: its font, and whether it runs (true) or shows a design
    // surface (false), where every redraw adds the raised edge.
    QFont ambientFont() const;
    bool ambientUserMode() const { return user_mode_; }
    void setAmbientUserMode(bool userMode);

    void setPointerSource(PointerSource source);

    // Instance state, for the container and tests.
    bool hovering() const { return hovering_; }
    bool isPressed() const { return pressed_; }
    QPoint captionPosition() const { return {caption_x_, caption_y_}; }      // pixels
    QPointF iconPosition() const { return {icon_slot_left_, icon_slot_top_}; }  // twips
    bool hoverTimerActive() const { return timer1_.isActive(); }
    QSize sizeHint() const override;

public slots:
    // One tick of the leave timer.
    void hover_timer_tick();

signals:
    // Events, in interface order. Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 ctrl,
    // 4 alt; X and Y in twips of the button.
    void CLICKED();
    void OnMouseLeave();
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    // The property-changed notification to the container (marks its design as changed).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct PointerReport {
        int button = 0;
        int shift = 0;
        float x = 0;
        float y = 0;
    };

    void refresh_button_look();
    void layout_caption();
    void draw_pressed_caption();
    void pointer_moved(const PointerReport& r);
    void button_pressed(const PointerReport& r);
    void button_released(const PointerReport& r);

    bool pointerInside() const;
    QSize surfacePixels() const;
    void drawEdge(int edgeKind);
    void clearSurface();
    void drawCaption(int x, int y);
    void moveIconSlot(float left, float top);
    void centreIconSlot();
    QSizeF iconSlotTwips() const;
    void announce(const char* name);

    // Instance state.
    QString caption_text_;
    bool use_borders_ = false;
    OleColor text_color_;
    bool hovering_ = false;
    bool pressed_ = false;
    int caption_x_ = 0;
    int caption_y_ = 0;
    std::optional<float> icon_left_;
    double icon_top_ = 0;

    // The surface: back colour, fore colour, background picture, pointer picture and the
    // persistent drawing.
    OleColor back_color_{OleColor::kButtonFace};
    OleColor fore_color_;
    QPixmap background_;
    QPixmap mouse_icon_;
    QImage surface_;

    // Picture slots: the shown icon with its place in twips, the normal and the hover icon.
    QPixmap image_initial_;
    float icon_slot_left_ = 0;
    float icon_slot_top_ = 0;
    QPixmap image_restore_;
    QPixmap image_mouseover_;

    QTimer timer1_;
    bool user_mode_ = true;
    bool loading_ = false;
    PointerSource pointer_source_;
};

}  // namespace xylp
