/*
 * Checks both range overloads of the seeded generator: integers leave out the upper bound, reals
 * stay within both, and equal seeds replay equal values.
 */
#include <gtest/gtest.h>

#include "platform/random.h"

TEST(Random, IntegerRangeExcludesTheUpperBoundAndHitsEveryValue) {
    zk::Random r(7);
    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) {
        int v = r.range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++seen[v - 1];
    }
    // 6000 draws over six values average 1000 each; 850 leaves room for chance.
    for (int c : seen) EXPECT_GT(c, 850);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, RealRangeIncludesBothBoundsAndReplaysFromASeed) {
    zk::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        float v = a.range(0.6f, 2.3f);
        ASSERT_GE(v, 0.6f);
        ASSERT_LE(v, 2.3f);
        ASSERT_EQ(v, b.range(0.6f, 2.3f));
    }
    EXPECT_EQ(a.range(1.5f, 1.5f), 1.5f);
}
