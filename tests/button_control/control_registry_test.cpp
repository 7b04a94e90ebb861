// Registration of the control class and the library's unload check.
#include "button_control/control_registry.h"
#include "button_control/tavrel_cool_button.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {
namespace {

// A new registry has nothing registered: lookups answer a null pointer or a null id, and must do
// so again after unregisterServer().
TEST(ControlRegistry, RegisterMakesTheClassCreatableAndUnregisterRemovesIt)
{
    ControlRegistry registry;
    const QUuid id = TavrelControlIds::classId;
    EXPECT_EQ(registry.classObject(id), nullptr);
    EXPECT_TRUE(registry.classIdFromProgId(TavrelControlIds::progId).isNull());

    ASSERT_TRUE(registry.registerServer());
    EXPECT_EQ(registry.classIdFromProgId("Tavrel_Cool_Button.TavrelCoolButton"), id);
    EXPECT_TRUE(registry.isTypeLibraryRegistered(TavrelControlIds::typeLibrary));
    EXPECT_EQ(registry.classObject(TavrelControlIds::dispatchInterface), nullptr) << "only the class id";
    const ClassFactory* factory = registry.classObject(id);
    ASSERT_NE(factory, nullptr);
    QWidget host;
    // Declared after the host, so the button is deleted first and takes itself off its parent; the
    // host then has no child left to delete.
    std::unique_ptr<TavrelCoolButton> b(factory->createInstance(&host));
    EXPECT_EQ(b->CaptionTitle(), "TavrelButton");
    EXPECT_EQ(b->parentWidget(), &host);

    ASSERT_TRUE(registry.unregisterServer());
    EXPECT_EQ(registry.classObject(id), nullptr);
    EXPECT_TRUE(registry.classIdFromProgId(TavrelControlIds::progId).isNull());
    EXPECT_FALSE(registry.isTypeLibraryRegistered(TavrelControlIds::typeLibrary));
}

// The check is static and covers the whole process, so a button left alive by an earlier test
// fails the first assertion.
TEST(ControlRegistry, CanUnloadOnlyWithNoLiveButton)
{
    ASSERT_TRUE(ControlRegistry::canUnloadNow());
    {
        QWidget host;
        // The host owns this button and deletes it at the end of the block; the second has no
        // parent and goes with reset().
        new TavrelCoolButton(&host);
        auto second = std::make_unique<TavrelCoolButton>();
        EXPECT_FALSE(ControlRegistry::canUnloadNow());
        second.reset();
        EXPECT_FALSE(ControlRegistry::canUnloadNow()) << "the host's button is still alive";
    }
    EXPECT_TRUE(ControlRegistry::canUnloadNow());
}

TEST(ControlRegistry, InterfaceListsMembersAndEventsInOrder)
{
    const QMetaObject& mo = TavrelCoolButton::staticMetaObject;
    QStringList props;
    // Starting at the offset leaves out inherited properties. The meta-object keeps the order of
    // declaration, so moving a property within the class fails the test.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) props << mo.property(i).name();
    EXPECT_EQ(props, (QStringList{"CaptionTitle", "MouseIcon", "Picture", "ButtonBackColor", "ButtonIcon",
                                  "ButtonIcon_MouseMove", "UseBorders", "FONT", "Enabled", "ButtonTextColor"}));
    QStringList events;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        if (mo.method(i).methodType() == QMetaMethod::Signal) events << mo.method(i).name();
    // Only the first five signals are compared: more may follow them, but none may come between.
    EXPECT_EQ(events.mid(0, 5), (QStringList{"CLICKED", "OnMouseLeave", "MouseMove", "MouseDown", "MouseUp"}));
}

}  // namespace
}  // namespace xylp::test
