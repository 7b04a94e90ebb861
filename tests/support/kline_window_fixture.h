// A K-line window (Form25 or BlueKlineWindow) shown offscreen on a history written as the draw
// file of a temporary program folder and loaded through the real loader, with a temporary
// settings store.
#pragma once

#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "support/temp_program.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {

template <class Window>
class KlineWindowFixture : public ::testing::Test {
protected:
    // copyShipped: the folder holds the shipped files too.
    explicit KlineWindowFixture(bool copyShipped = false) : folder(copyShipped)
    {
        state.settings = SettingsStore(folder.file(QStringLiteral("config")));
    }
    // Loads every line and opens the window on them.
    void open(const QStringList& lines)
    {
        loadHistory(state, folder, lines);
        window = std::make_unique<Window>(state);
        window->show();
    }

    TempProgramFolder folder;
    SharedState state;
    std::unique_ptr<Window> window;
};

}  // namespace xylp::test
