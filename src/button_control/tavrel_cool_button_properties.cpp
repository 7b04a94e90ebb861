// Properties of the hover button and their stored design.
#include "button_control/tavrel_cool_button.h"

#include <QApplication>
#include <QCursor>

namespace xylp {

namespace {

const QString kDefaultCaption = QStringLiteral("TavrelButton");

// Turns a null picture into an invalid value, which matches writeProperty's own default, so no
// entry is stored and loading gives a null picture again.
QVariant pictureValue(const QPixmap& p) { return p.isNull() ? QVariant() : QVariant(p); }

}  // namespace

void TavrelCoolButton::announce(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

QFont TavrelCoolButton::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void TavrelCoolButton::setCaptionTitle(const QString& caption)
{
    caption_text_ = caption;
    // The button's text (and with it the accessible name) is the caption as the user sees it;
    // "&" stays a plain character rather than a shortcut mark.
    QString shown = caption.trimmed();
    // Only this copy is trimmed and escaped: "Save & Exit" becomes "Save && Exit" here, while
    // drawCaption paints caption_text_ unchanged.
    setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    announce("CaptionTitle");
    refresh_button_look();
}

void TavrelCoolButton::setMouseIcon(const QPixmap& picture)
{
    mouse_icon_ = picture;
    // Without a picture the cursor goes back to the arrow the constructor set.
    if (picture.isNull()) setCursor(Qt::ArrowCursor);
    else setCursor(QCursor(picture));
    refresh_button_look();
    announce("MouseIcon");
}

void TavrelCoolButton::setPicture(const QPixmap& picture)
{
    background_ = picture;
    announce("Picture");
    refresh_button_look();
}

void TavrelCoolButton::setButtonBackColor(OleColor colour)
{
    back_color_ = colour;
    announce("ButtonBackColor");
    refresh_button_look();
}

void TavrelCoolButton::setButtonIcon(const QPixmap& picture)
{
    // Both slots must change together: hover_timer_tick copies image_restore_ back into the shown
    // slot, so an icon set only there would be lost when the pointer leaves. layout_caption also
    // needs both to place the caption beside the icon, at x = 16 + 5 = 21 for one 16 pixels wide.
    image_initial_ = picture;
    image_restore_ = picture;
    refresh_button_look();
    announce("ButtonIcon");
}

void TavrelCoolButton::setButtonIcon_MouseMove(const QPixmap& picture)
{
    image_mouseover_ = picture;
    refresh_button_look();
    announce("ButtonIcon_MouseMove");
}

void TavrelCoolButton::setUseBorders(bool on)
{
    use_borders_ = on;
    announce("UseBorders");
    refresh_button_look();
}

void TavrelCoolButton::setFONT(const QFont& f)
{
    setFont(f);  // redraws through the font-change notification
    announce("FONT");
}

void TavrelCoolButton::setButtonTextColor(OleColor colour)
{
    text_color_ = colour;
    // Holds only while the button is enabled; refresh_button_look puts the button shadow colour
    // here for a disabled one.
    fore_color_ = colour;
    refresh_button_look();
    announce("ButtonTextColor");
}

void TavrelCoolButton::set_default_properties()
{
    setCaptionTitle(kDefaultCaption);
    // Set directly, so unlike the caption and the font this raises no propertyChanged.
    use_borders_ = true;
    setFONT(ambientFont());
    text_color_ = OleColor(0);
}

void TavrelCoolButton::load_properties(const PropertyBag& bag)
{
    // While this is set, changeEvent does not announce Enabled, so setEnabled below does not
    // report a change by the user of the design.
    loading_ = true;
    setButtonIcon(bag.readProperty(QStringLiteral("ButtonIcon")).value<QPixmap>());
    setButtonIcon_MouseMove(bag.readProperty(QStringLiteral("ButtonIcon_MouseMove")).value<QPixmap>());
    // The defaults passed here must match those in save_properties, which leaves out values equal
    // to them.
    setCaptionTitle(bag.readProperty(QStringLiteral("CaptionTitle"), kDefaultCaption).toString());
    setMouseIcon(bag.readProperty(QStringLiteral("MouseIcon")).value<QPixmap>());
    setPicture(bag.readProperty(QStringLiteral("Picture")).value<QPixmap>());
    // Read as unsigned because the system flag is the top bit: the default 0x8000000F does not fit
    // a signed 32-bit int.
    back_color_ = OleColor(bag.readProperty(QStringLiteral("ButtonBackColor"), OleColor::kButtonFace).toUInt());
    use_borders_ = bag.readProperty(QStringLiteral("UseBorders"), true).toBool();
    setFont(bag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    // A design without "FONT" keeps the font read under "Font".
    const QVariant font2 = bag.readProperty(QStringLiteral("FONT"));
    // Names in the bag are case-sensitive, so this is a separate entry from "Font", and it wins
    // when both are present.
    if (font2.canConvert<QFont>()) setFONT(font2.value<QFont>());
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    text_color_ = OleColor(bag.readProperty(QStringLiteral("ButtonTextColor"), 0u).toUInt());
    fore_color_ = text_color_;
    loading_ = false;
    // The colours and the border flag were assigned without a redraw, and the text colour came
    // after setEnabled, so the face has to be drawn once more with the final values.
    refresh_button_look();
}

PropertyBag TavrelCoolButton::save_properties() const
{
    PropertyBag bag;
    // The normal icon: while the pointer is over the button the shown icon is the hover icon,
    // which must not replace the normal one in the design.
    bag.writeProperty(QStringLiteral("ButtonIcon"), pictureValue(image_restore_));
    bag.writeProperty(QStringLiteral("ButtonIcon_MouseMove"), pictureValue(image_mouseover_));
    bag.writeProperty(QStringLiteral("CaptionTitle"), caption_text_, kDefaultCaption);
    bag.writeProperty(QStringLiteral("MouseIcon"), pictureValue(mouse_icon_));
    bag.writeProperty(QStringLiteral("Picture"), pictureValue(background_));
    bag.writeProperty(QStringLiteral("ButtonBackColor"), back_color_.value(), OleColor::kButtonFace);
    bag.writeProperty(QStringLiteral("UseBorders"), use_borders_, true);
    // Left out when it equals the ambient font, so on loading this entry falls back to the font of
    // the parent at that time.
    bag.writeProperty(QStringLiteral("Font"), font(), ambientFont());
    // No default is given, so the font is stored even when it is the ambient one, and
    // load_properties then restores exactly this font.
    bag.writeProperty(QStringLiteral("FONT"), font());
    // Tests the button's own disabled mark rather than isEnabled(), which is also false when only
    // a parent is disabled; such a button is still stored as enabled.
    bag.writeProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
    bag.writeProperty(QStringLiteral("ButtonTextColor"), text_color_.value(), 0u);
    return bag;
}

}  // namespace xylp
