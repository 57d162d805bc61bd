// ZK_ASSERT: on in the builds the suite runs, and a broken invariant stops
// the program at the mistake with its condition and place.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"
#include "platform/zk_assert.h"

using namespace zk;

namespace {
int g_evaluations = 0;
bool countedTrue() {
    ++g_evaluations;
    return true;
}
}  // namespace

TEST(InvariantCheck, IsOnInTheTestAndSanitizerBuilds) {
#if !(defined(ZK_ASSERTS) && ZK_ASSERTS)
    FAIL() << "ZK_ASSERTS is off: the suite would not see a broken invariant";
#endif
    g_evaluations = 0;
    ZK_ASSERT(countedTrue());
    EXPECT_EQ(g_evaluations, 1) << "the condition runs once";
}

TEST(InvariantCheck, AFailedCheckAbortsNamingTheConditionAndPlace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int teams = 4;
    EXPECT_DEATH(ZK_ASSERT(teams < 4), "invariant_check_test\\.cpp:[0-9]+: invariant failed: teams < 4");
}

// The platform's own invariants, each the mistake a caller can make.
TEST(InvariantCheck, ThePlatformStopsAtACallersMistake) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            HeadlessEngine e;
            Scene s("t");
            GameObject* a = s.createObject("a");
            a->setParent(a);
        },
        "invariant failed: parent != this");
    EXPECT_DEATH(
        {
            HeadlessEngine e;
            Scene s("t");
            GameObject* a = s.createObject("a");
            GameObject* b = s.createObject("b", a);
            a->setParent(b);
        },
        "isChildOf");
    EXPECT_DEATH(
        {
            HeadlessEngine first;
            HeadlessEngine second;
        },
        "one engine at a time");
}
