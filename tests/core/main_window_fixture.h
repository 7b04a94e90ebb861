// The main window's test fixture, shared by its test files.
#pragma once

#include "core/databases.h"
#include "core/shared_state.h"
#include "core/ui/main_window.h"
#include "core/vendor.h"
#include "platform/settings_store.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "support/temp_program.h"

#include "core/ui/window_registry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace xylp::test {

inline const QString kUpgradeQuestion = QStringLiteral("发现新版本，是否现在升级。如果不升级将无法继续使用当前版本！");

// A program folder with the shipped files and both databases, a temporary settings store, scripted
// message boxes and shell launches, and the main window built on them.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : folder(true)
    {
        state.settings = SettingsStore(settingsRoot.path());
        state.program_folder = folder.path();
        state.db_password = ensureDatabasePassword(state.settings);
        ensureDatabases(state.dataFolder(), state.db_password);
        state.settings.setValue(kSettingsApp, kSettingsSection, kVendorAddressKey, QStringLiteral("http://v.example"));
    }

    Form1& make(bool online = false)
    {
        Form1::Services services;
        services.isOnline = [online] { return online; };
        services.endProgram = [this] { ++ended; };
        form = std::make_unique<Form1>(state, services);
        return *form;
    }

    Form1& load(bool online = false)
    {
        make(online);
        loaded = form->Form_Load();
        return *form;
    }

    // Adds a plain window under a name and counts how often it is made.
    void addWindow(const QString& name)
    {
        form->windows().add(name, [this, name](WindowContext&) {
            ++created[name];
            auto* w = new QWidget;
            w->setWindowTitle(name);
            return w;
        });
    }

    // Calls `check` with the main window ("Form1"), then with every window the program can open,
    // each shown in turn and closed after its check.
    void forEveryWindow(const std::function<void(const QString& name, QWidget* w)>& check)
    {
        check(QStringLiteral("Form1"), form.get());
        for (const QString& name : form->windows().availableNames()) {
            QWidget* w = form->windows().show(name);
            ASSERT_TRUE(w) << name.toStdString();
            QTest::qWait(20);
            check(name, w);
            w->close();
            QTest::qWait(10);
        }
    }

    TempProgramFolder folder;
    QTemporaryDir settingsRoot;
    SharedState state;
    MsgBox::Script boxes;
    Shell::Script shell;
    int ended = 0;
    bool loaded = false;
    std::map<QString, int> created;
    std::unique_ptr<Form1> form;
};

}  // namespace xylp::test
