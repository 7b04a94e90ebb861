// Tests that need something of the machine (a tool, a kernel capability) skip where it is missing,
// except under CI: scripts/test sets XYLP_CI=1, and there every test runs, so a missing tool or
// capability fails the test, naming it.
#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace xylp::test {

inline bool underCi() { return qEnvironmentVariable("XYLP_CI") == QLatin1String("1"); }

// Whether this Windows program runs under Wine (its ntdll names its version).
bool underWine();

}  // namespace xylp::test

// In a test body: when `present` is false, fails under CI and skips elsewhere, with `missing`
// (anything a stream takes) as the message.
#define XYLP_NEEDS(present, missing)                                                           \
    if (present) {                                                                            \
    } else if (::xylp::test::underCi())                                                       \
        GTEST_FAIL() << "missing under CI (XYLP_CI=1): " << missing;                          \
    else                                                                                      \
        GTEST_SKIP() << "missing: " << missing

// In a test body of a promise Wine cannot show: its files have no access lists of their own (Wine
// derives them from the Unix file modes), so a restricted access list is not seen there.
#define XYLP_NEEDS_FILE_ACCESS_LISTS()                                                         \
    if (::xylp::test::underWine()) GTEST_SKIP() << "Wine keeps no access lists of files"
