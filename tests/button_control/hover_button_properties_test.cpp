// Properties of the hover button, their notifications and the stored design.
#include "button_harness.h"

#include <QAccessible>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Checks how the button's properties start, are stored and are announced. Values go from the
// setters through save_properties() into a PropertyBag, then to bytes and back, and a second
// harness builds a button from the result. Properties equal to their defaults are left out of the
// bag, so reading has to supply the same defaults again. The remaining tests cover the change
// signal, the swap to the hover icon and the accessible name.
const QStringList kAllKeys = {"ButtonIcon", "ButtonIcon_MouseMove", "CaptionTitle", "MouseIcon", "Picture",
                              "ButtonBackColor", "UseBorders", "Font", "FONT", "Enabled", "ButtonTextColor"};

// Serves both as stored value and as expected value, so the font comparisons cover family, size
// and weight together. The size is a double because 10.5 points is used below.
QFont songTi(double points) 
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

TEST(HoverButtonProperties, NewButtonInADesignHasTheDefaults)
{
    ButtonHarness h;
    // Has to come before set_default_properties() below, which takes its font from this host.
    h.host().setFont(songTi(12));
    const TavrelCoolButton& b = h.button();
    EXPECT_EQ(b.CaptionTitle(), "TavrelButton");
    EXPECT_TRUE(b.UseBorders());
    EXPECT_EQ(b.ButtonTextColor(), OleColor(0));
    EXPECT_EQ(b.ButtonBackColor(), OleColor(OleColor::kButtonFace));
    EXPECT_TRUE(b.isEnabled());
    EXPECT_TRUE(b.ButtonIcon().isNull());
    EXPECT_TRUE(b.ButtonIcon_MouseMove().isNull());
    EXPECT_TRUE(b.Picture().isNull());
    EXPECT_TRUE(b.MouseIcon().isNull());

    TavrelCoolButton created(&h.host());  // creation state, before the container gives properties
    EXPECT_EQ(created.CaptionTitle(), "");
    EXPECT_FALSE(created.UseBorders());
    // Until this call the caption is empty and borders are off, unlike the harness button above,
    // which already has "TavrelButton" and borders.
    created.set_default_properties();
    EXPECT_EQ(created.FONT(), songTi(12)) << "the container's font";
    EXPECT_EQ(created.save_properties().keys(), QStringList{"FONT"}) << "only the non-default font key";
}

TEST(HoverButtonProperties, StoredDesignRoundTripsEveryKeyInOrder)
{
    ButtonHarness h;
    TavrelCoolButton& b = h.button();
    // Every value set here differs from its default; one left at the default would be omitted and
    // its key would be missing from the comparison with kAllKeys.
    b.setButtonIcon(filled(16, 16, Qt::green));
    b.setButtonIcon_MouseMove(filled(16, 16, Qt::blue));
    // The trailing spaces are part of the caption and have to survive storage.
    b.setCaptionTitle(QStringLiteral("数据管理       "));
    b.setMouseIcon(filled(32, 32, Qt::red));
    b.setPicture(filled(8, 4, Qt::yellow));
    b.setButtonBackColor(OleColor::rgb(1, 2, 3));
    b.setUseBorders(false);
    // This single setter accounts for both the "Font" and the "FONT" key in the saved bag.
    b.setFONT(songTi(9));
    b.setEnabled(false);
    b.setButtonTextColor(OleColor::rgb(192, 0, 0));

    const PropertyBag saved = b.save_properties();
    ASSERT_EQ(saved.keys(), kAllKeys);
    const auto reread = PropertyBag::fromBytes(saved.toBytes());
    ASSERT_TRUE(reread.has_value());

    ButtonHarness copy(QSize(100, 30), &*reread);
    const TavrelCoolButton& c = copy.button();
    // QPixmap has no equality operator, so icons are compared as images, pixel by pixel.
    EXPECT_EQ(c.ButtonIcon().toImage(), b.ButtonIcon().toImage());
    EXPECT_EQ(c.ButtonIcon_MouseMove().toImage(), b.ButtonIcon_MouseMove().toImage());
    EXPECT_EQ(c.CaptionTitle(), b.CaptionTitle());
    EXPECT_EQ(c.MouseIcon().toImage(), b.MouseIcon().toImage());
    EXPECT_EQ(c.Picture().toImage(), b.Picture().toImage());
    EXPECT_EQ(c.ButtonBackColor(), OleColor::rgb(1, 2, 3));
    EXPECT_FALSE(c.UseBorders());
    EXPECT_EQ(c.FONT(), songTi(9));
    EXPECT_FALSE(c.isEnabled());
    EXPECT_EQ(c.ButtonTextColor(), OleColor::rgb(192, 0, 0));
    // Saving the copy again shows that loading lost no property and kept the key order.
    EXPECT_EQ(c.save_properties().keys(), kAllKeys);
}

TEST(HoverButtonProperties, DesignsReadWithTheirDefaults)
{
    const QFont top = songTi(10.5);
    PropertyBag toolbar;  // what the main window keeps for a toolbar button
    toolbar.writeProperty("CaptionTitle", QStringLiteral("数据管理       "));
    toolbar.writeProperty("Font", top);
    toolbar.writeProperty("FONT", top);
    toolbar.writeProperty("ButtonTextColor", OleColor::rgb(192, 0, 0).value());
    ButtonHarness t(QSize(100, 30), &toolbar);
    EXPECT_EQ(t.button().ButtonBackColor(), OleColor(OleColor::kButtonFace));
    EXPECT_TRUE(t.button().UseBorders()) << "missing UseBorders reads as true";
    EXPECT_TRUE(t.button().isEnabled());
    EXPECT_EQ(t.button().FONT(), top);
    EXPECT_EQ(t.button().ButtonTextColor(), OleColor::rgb(192, 0, 0));

    PropertyBag iconOnly;  // the reduction window's icon buttons
    iconOnly.writeProperty("ButtonIcon", filled(20, 20, Qt::green));
    // The empty caption differs from the default given as third argument, so it is stored and
    // reads back as empty. Leaving the key out would give "TavrelButton", as the noBorders case
    // shows.
    iconOnly.writeProperty("CaptionTitle", QString(), QStringLiteral("TavrelButton"));
    iconOnly.writeProperty("Font", top);
    iconOnly.writeProperty("FONT", top);
    ButtonHarness i(QSize(25, 25), &iconOnly);
    EXPECT_EQ(i.button().CaptionTitle(), "");
    EXPECT_EQ(i.button().ButtonIcon().size(), QSize(20, 20));
    // In twips, at 15 to a pixel. The y value is half of the 5 spare pixels (25 - 20), 2.5 * 15 =
    // 37.5; x lies half a pixel further along than the same sum would give.
    EXPECT_EQ(i.button().iconPosition(), QPointF(45, 37.5));

    PropertyBag noBorders;
    // The third argument is the default, so false is written here while true would be skipped.
    noBorders.writeProperty("UseBorders", false, true);
    EXPECT_EQ(noBorders.keys(), QStringList{"UseBorders"});
    ButtonHarness n(QSize(50, 20), &noBorders);
    EXPECT_FALSE(n.button().UseBorders());
    EXPECT_EQ(n.button().CaptionTitle(), "TavrelButton");

    PropertyBag onlyFont;  // "Font" without "FONT" keeps the font read under "Font"
    onlyFont.writeProperty("Font", top);
    ButtonHarness f(QSize(50, 20), &onlyFont);
    EXPECT_EQ(f.button().FONT(), top);
}

TEST(HoverButtonProperties, BagOmitsDefaultsAndRefusesForeignBytes)
{
    PropertyBag bag;
    bag.writeProperty("CaptionTitle", QStringLiteral("TavrelButton"), QStringLiteral("TavrelButton"));
    bag.writeProperty("ButtonBackColor", OleColor::kButtonFace, OleColor::kButtonFace);
    bag.writeProperty("ButtonTextColor", 0u, 0u);
    // No default is passed, and a null pixmap is still left out.
    bag.writeProperty("ButtonIcon", QPixmap());
    bag.writeProperty("Enabled", true, true);
    EXPECT_TRUE(bag.isEmpty());
    bag.writeProperty("Enabled", false, true);
    EXPECT_EQ(bag.readProperty("Enabled", true), QVariant(false));
    // A key that is absent returns the caller's fallback, here 7.
    EXPECT_EQ(bag.readProperty("Missing", 7), QVariant(7));

    const QByteArray bytes = bag.toBytes();
    EXPECT_TRUE(PropertyBag::fromBytes(bytes).has_value());
    // The bytes must match a bag exactly: one byte short is refused, and so is one byte too many
    // in the last check.
    EXPECT_FALSE(PropertyBag::fromBytes(bytes.left(bytes.size() - 1)).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(QByteArray("not a design")).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(bytes + "x").has_value());
}

TEST(HoverButtonProperties, EveryWriterAnnouncesItsProperty)
{
    ButtonHarness h;
    TavrelCoolButton& b = h.button();
    // Each writer passes a value other than the current one, so the test does not depend on what
    // setting an equal value does. Enabled goes off before ButtonTextColor is written, so the last
    // entry also shows that a disabled button still announces changes.
    const std::vector<std::pair<QString, std::function<void()>>> writers = {
        {"CaptionTitle", [&] { b.setCaptionTitle("x"); }},
        {"MouseIcon", [&] { b.setMouseIcon(filled(8, 8, Qt::red)); }},
        {"Picture", [&] { b.setPicture(filled(8, 8, Qt::red)); }},
        {"ButtonBackColor", [&] { b.setButtonBackColor(OleColor::rgb(1, 1, 1)); }},
        {"ButtonIcon", [&] { b.setButtonIcon(filled(8, 8, Qt::red)); }},
        {"ButtonIcon_MouseMove", [&] { b.setButtonIcon_MouseMove(filled(8, 8, Qt::red)); }},
        {"UseBorders", [&] { b.setUseBorders(false); }},
        {"FONT", [&] { b.setFONT(songTi(20)); }},
        {"Enabled", [&] { b.setEnabled(false); }},
        {"ButtonTextColor", [&] { b.setButtonTextColor(OleColor::rgb(0, 0, 255)); }},
    };
    for (const auto& [name, write] : writers) {
        // A fresh spy for each writer starts its count at zero, so one signal per write is exact.
        // FONT too announces once, although it is stored under two keys.
        QSignalSpy spy(&b, &TavrelCoolButton::propertyChanged);
        write();
        ASSERT_EQ(spy.count(), 1) << name.toStdString();
        EXPECT_EQ(spy.at(0).at(0).toString(), name);
    }
}

TEST(HoverButtonProperties, HoverIconIsShownOnlyWhileOverAndNeverSavedAsTheNormalIcon)
{
    ButtonHarness h;
    TavrelCoolButton& b = h.button();
    const QPixmap normal = filled(16, 16, Qt::green), hover = filled(16, 16, Qt::blue);
    b.setButtonIcon(normal);
    // Taken before the hover icon is set, as the reference for an unchanged face.
    const QImage before = h.face();
    b.setButtonIcon_MouseMove(hover);
    EXPECT_EQ(h.face(), before) << "a new hover icon waits for the next entry";
    EXPECT_EQ(b.ButtonIcon().toImage(), normal.toImage());

    h.move(h.inside());
    EXPECT_EQ(b.ButtonIcon().toImage(), hover.toImage());
    const PropertyBag saved = b.save_properties();
    // While the pointer is over the button, ButtonIcon() returns the hover icon, so saving must
    // not go through that getter's value. Otherwise a design saved mid-hover would lose its normal
    // icon.
    EXPECT_EQ(saved.readProperty("ButtonIcon").value<QPixmap>().toImage(), normal.toImage());

    h.pointAt(h.outside());
    h.tick();
    EXPECT_EQ(b.ButtonIcon().toImage(), normal.toImage());
}

TEST(HoverButtonProperties, CaptionIsTheAccessibleName)
{
    ButtonHarness h;
    TavrelCoolButton& b = h.button();
    // The samples cover trailing spaces, which the accessible name drops, and an ampersand, which
    // it must keep as text and not treat as a shortcut mark.
    for (const QString& caption : {QStringLiteral("数据管理       "), QStringLiteral("201(阵容)"), QStringLiteral("A&B")}) {
        b.setCaptionTitle(caption);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&b);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), caption.trimmed());
        EXPECT_EQ(a->role(), QAccessible::Button);
    }
}

}  // namespace
}  // namespace xylp::test
