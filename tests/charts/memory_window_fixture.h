// A fixture for a window built offscreen over a draw history held in memory: the test fills
// `state`, opens the window over it, and reaches its controls by name.
#pragma once

#include "core/shared_state.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {

template <class W>
class MemoryWindowFixture : public ::testing::Test {
protected:
    W& openOverState()
    {
        window = std::make_unique<W>(state);
        window->show();
        return *window;
    }
    template <class T>
    T* child(const char* name)
    {
        T* c = window->template findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    SharedState state;
    std::unique_ptr<W> window;
};

}  // namespace xylp::test
