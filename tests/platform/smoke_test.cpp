/*
 * Three steps of a fresh headless engine give frame count three.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"

TEST(Engine, RunsFrames) {
    zk::HeadlessEngine e;
    e.step(3);
    EXPECT_EQ(e.time().frameCount, 3);
}
