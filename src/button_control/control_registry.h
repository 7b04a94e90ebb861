// The control library's registration and class-factory services: registering the control class
// under its class identifier and programmatic identifier together with its type library,
// removing them again, handing out the class factory for a registered class identifier, and
// telling whether the library can be unloaded (no control alive).
#pragma once

#include "button_control/property_bag.h"
#include "button_control/tavrel_export.h"

#include <QHash>
#include <QString>
#include <QUuid>

class QWidget;

namespace xylp {

class TavrelCoolButton;

// Identity of the library and its one control class; the same fixed values in the library and
// in every container.
struct TAVRELCOOLBUTTON_EXPORT TavrelControlIds {
    static const QUuid typeLibrary;
    static const QUuid classId;
    static const QUuid dispatchInterface;   // _TavrelCoolButton
    static const QUuid eventInterface;      // __TavrelCoolButton
    static const QString typeLibraryName;   // "Tavrel_Cool_Button"
    static const QString typeLibraryHelp;   // "Tavrel's Cool Button Control Version1.2"
    static const QString typeLibraryVersion;  // "1.0"
    static const QString className;         // "TavrelCoolButton"
    static const QString progId;            // "Tavrel_Cool_Button.TavrelCoolButton"
    static const QString projectDescription;  // "TavrelCoolButtonControl V1.2"
};

// Makes the control class's instances.
class TAVRELCOOLBUTTON_EXPORT ClassFactory {
public:
    QUuid classId() const { return TavrelControlIds::classId; }
    // A new button under parent with its properties: from the stored design when one is given
    // (load_properties), otherwise the defaults of a button new in a design.
    TavrelCoolButton* createInstance(QWidget* parent, const PropertyBag* design = nullptr) const;
};

class TAVRELCOOLBUTTON_EXPORT ControlRegistry {
public:
    // The registry of this process (what the host program uses).
    static ControlRegistry& process();

    bool registerServer();    // class id, programmatic id and type library; true on success
    bool unregisterServer();  // removes what registerServer added; true on success

    bool isRegistered(const QUuid& classId) const;
    bool isTypeLibraryRegistered(const QUuid& typeLibraryId) const;
    QUuid classIdFromProgId(const QString& progId) const;  // null when not registered

    // The class factory for a registered class identifier, nullptr for any other.
    const ClassFactory* classObject(const QUuid& classId) const;

    // True when no control of the library is alive.
    static bool canUnloadNow();

private:
    QHash<QUuid, QString> classes_;  // class id -> programmatic id
    QHash<QString, QUuid> progIds_;
    QHash<QUuid, QString> typeLibraries_;  // type library id -> "name version"
};

}  // namespace xylp
