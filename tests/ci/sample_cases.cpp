// A small GoogleTest program for the test of scripts/test (tests/ci/test_run_test.sh): two cases
// that pass, and a global environment that skips in its set-up when XYLP_SAMPLE_GLOBAL_SKIP is set
// (GoogleTest then reports both cases completed though neither ran).
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class SkippingSetUp : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("XYLP_SAMPLE_GLOBAL_SKIP")) GTEST_SKIP() << "the global set-up skips every case";
    }
};

TEST(Sample, Adds) { EXPECT_EQ(1 + 1, 2); }

TEST(Sample, Compares) { EXPECT_LT(1, 2); }

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SkippingSetUp);
    return RUN_ALL_TESTS();
}
