/*
 * Keeps an in-process record of one button control in the manner of COM registration.
 * registerServer fills the tables that the lookups read, and classObject hands out the one shared
 * factory, which builds the buttons.
 */
#include "button_control/control_registry.h"

#include "button_control/tavrel_cool_button.h"

namespace xylp {

const QUuid TavrelControlIds::typeLibrary{QStringLiteral("{eddec795-3c3a-4ff1-8a87-105a35db71a9}")};
const QUuid TavrelControlIds::classId{QStringLiteral("{997d7ef0-703f-4317-b7bb-a2cee8a470d4}")};
const QUuid TavrelControlIds::dispatchInterface{QStringLiteral("{96c9336c-1093-4c0a-a279-2cfec9187247}")};
const QUuid TavrelControlIds::eventInterface{QStringLiteral("{01438e69-93fc-4252-85f3-1e99b726b1d4}")};
const QString TavrelControlIds::typeLibraryName = QStringLiteral("Tavrel_Cool_Button");
const QString TavrelControlIds::typeLibraryHelp = QStringLiteral("Tavrel's Cool Button Control Version1.2");
const QString TavrelControlIds::typeLibraryVersion = QStringLiteral("1.0");
const QString TavrelControlIds::className = QStringLiteral("TavrelCoolButton");
const QString TavrelControlIds::progId = QStringLiteral("Tavrel_Cool_Button.TavrelCoolButton");
const QString TavrelControlIds::projectDescription = QStringLiteral("TavrelCoolButtonControl V1.2");

namespace {
// Stateless use through const pointers lets one instance serve each classObject call; callers must
// not delete it.
const ClassFactory g_factory;
}

TavrelCoolButton* ClassFactory::createInstance(QWidget* parent, const PropertyBag* design) const
{
    // The button is initialised exactly one way: from the saved design when there is one,
    // otherwise with defaults. A given parent owns it by Qt's rules; with none, the caller does.
    auto* button = new TavrelCoolButton(parent);
    if (design) button->load_properties(*design);
    else button->set_default_properties();
    return button;
}

ControlRegistry& ControlRegistry::process()
{
    // Built on the first call and shared by the whole process from then on.
    static ControlRegistry registry;
    return registry;
}

bool ControlRegistry::registerServer()
{
    // The class and program identifiers are stored in both directions, so unregisterServer has to
    // remove both entries to keep the two tables in step.
    classes_.insert(TavrelControlIds::classId, TavrelControlIds::progId);
    progIds_.insert(TavrelControlIds::progId, TavrelControlIds::classId);
    typeLibraries_.insert(TavrelControlIds::typeLibrary,
                          TavrelControlIds::typeLibraryName + u' ' + TavrelControlIds::typeLibraryVersion);
    return true;
}

bool ControlRegistry::unregisterServer()
{
    classes_.remove(TavrelControlIds::classId);
    progIds_.remove(TavrelControlIds::progId);
    typeLibraries_.remove(TavrelControlIds::typeLibrary);
    return true;
}

bool ControlRegistry::isRegistered(const QUuid& classId) const { return classes_.contains(classId); }

bool ControlRegistry::isTypeLibraryRegistered(const QUuid& typeLibraryId) const
{
    return typeLibraries_.contains(typeLibraryId);
}

// An unknown program identifier gives a null QUuid.
QUuid ControlRegistry::classIdFromProgId(const QString& progId) const { return progIds_.value(progId); }

const ClassFactory* ControlRegistry::classObject(const QUuid& classId) const
{
    // Both tests count: before registerServer or after unregisterServer even the right identifier
    // gives null, and so does a registered one that is not this factory's.
    return isRegistered(classId) && classId == g_factory.classId() ? &g_factory : nullptr;
}

// Looks at living buttons only; whether the class is registered plays no part.
bool ControlRegistry::canUnloadNow() { return TavrelCoolButton::liveInstances() == 0; }

}  // namespace xylp
