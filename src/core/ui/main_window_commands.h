// The main window's commands: its two toolbars and its menu bar, in their order, with the window
// each command shows.
#pragma once

#include "button_control/ole_color.h"

#include <QString>
#include <vector>

namespace xylp {

struct ToolbarCommand {
    QString control;  // objectName of the button
    QString caption;
    OleColor colour;  // of the caption
    QString window;   // the window it shows; empty: no command
    bool visible = true;
};

const std::vector<ToolbarCommand>& topToolbarCommands();     // Toolbar2, left to right
const std::vector<ToolbarCommand>& bottomToolbarCommands();  // Toolbar1, left to right

// What a menu command does.
enum class MenuAction { None, Quit, Upgrade, VendorPage, ShowWindow, Submenu };

struct MenuCommand {
    QString control;  // objectName of the menu or action
    QString caption;
    MenuAction action = MenuAction::None;
    QString target;   // the vendor page's path or the window's name
    bool visible = true;
    std::vector<MenuCommand> items;  // a submenu's commands
};

const std::vector<MenuCommand>& menuBarCommands();  // left to right

// Vendor pages opened from the menus.
inline const QString kVendorSoftwarePage = QStringLiteral("/soft1/index_soft.asp");
inline const QString kVendorRecommendPage = QStringLiteral("/awfc/ssq/produce_web.asp");
inline const QString kVendorCalculatorPage = QStringLiteral("/FX/ssq.htm");
inline const QString kVendorHelpPage = QStringLiteral("/ssq_soft/help_ssq.html");

}  // namespace xylp
