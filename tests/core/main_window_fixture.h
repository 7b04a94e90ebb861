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

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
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
        state.db_password = ensureDatabasePassword(state.settings, state.dataFolder());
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

    // Starts the program anew on a draw file of these lines, its main window shown.
    Form1& showOn(const QStringList& drawLines)
    {
        form.reset();
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), drawLines);
        load();
        form->show();
        QTest::qWait(20);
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

    // Tries each choice a window offers once, as a user would: every page of each tab strip shown
    // and, on every page, each option button shown and enabled chosen, each check box ticked and
    // cleared again, each entry of each combo box chosen (and then the entry it had, so that a
    // list of draws leaves the analysis window where it was). `step` (when given) runs after each
    // choice, with a description of it. Push buttons are left alone: they start work of their own.
    static void walkOptions(QWidget* window, const std::function<void(const QString& step)>& step = {})
    {
        const auto settle = [&](const QString& what) {
            QApplication::processEvents();
            if (step) step(what);
        };
        const auto choose = [&](const QPointer<QComboBox>& c, int i, const QString& page) {
            const QString what = page + c->objectName() + QStringLiteral(" entry %1").arg(i);
            c->setCurrentIndex(i);
            emit c->activated(i);
            if (c) emit c->textActivated(c->itemText(i));
            settle(what);
        };
        const auto walkPage = [&](const QString& page) {
            for (const QPointer<QAbstractButton>& b : pointers(window->findChildren<QAbstractButton*>())) {
                if (!b || !b->isVisible() || !b->isEnabled()) continue;
                const QString what = page + b->objectName() + QStringLiteral(" \"") + b->text() + u'"';
                if (qobject_cast<QRadioButton*>(b.data())) {
                    if (b->isChecked()) continue;
                    b->click();
                    settle(what);
                } else if (qobject_cast<QCheckBox*>(b.data())) {
                    b->click();
                    settle(what + QStringLiteral(" ticked"));
                    if (b && b->isVisible() && b->isEnabled()) {
                        b->click();
                        settle(what + QStringLiteral(" cleared"));
                    }
                }
            }
            for (const QPointer<QComboBox>& c : pointers(window->findChildren<QComboBox*>())) {
                if (!c || !c->isVisible() || !c->isEnabled()) continue;
                const int chosen = c->currentIndex();
                for (int i = 0; c && i < c->count(); ++i) choose(c, i, page);
                if (c && chosen >= 0) choose(c, chosen, page);  // back to the entry it had
            }
        };
        walkPage(QString());
        for (const QPointer<QTabBar>& bar : pointers(window->findChildren<QTabBar*>())) {
            for (int i = 0; bar && bar->isVisible() && i < bar->count(); ++i) {
                if (!bar->isTabEnabled(i) || i == bar->currentIndex()) continue;
                bar->setCurrentIndex(i);
                const QString page = QStringLiteral("tab \"%1\": ").arg(bar->tabText(i));
                settle(page);
                walkPage(page);
            }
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

private:
    template <class T>
    static std::vector<QPointer<T>> pointers(const QList<T*>& widgets)
    {
        return std::vector<QPointer<T>>(widgets.begin(), widgets.end());
    }
};

}  // namespace xylp::test
