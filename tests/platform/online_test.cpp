// The online test answers at once and the same way when asked again.
#include "platform/ui/online.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(Online, AnswersWithoutWaitingOnTheNetwork)
{
    QElapsedTimer clock;
    clock.start();
    const bool first = isOnline();
    EXPECT_EQ(isOnline(), first);
    EXPECT_LT(clock.elapsed(), 5000) << "a start-up question must not hang the program";
}

}  // namespace
}  // namespace xylp
