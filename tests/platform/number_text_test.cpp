// The one number reader of the tools and the app's options: strict, bounded,
// and its messages name the range wanted.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/number_text.h"

TEST(NumberText, WholeNumbersAreWrittenOutInFullAndInRange) {
    // Text that is malformed and text that is out of range both read as nullopt. With the range -3
    // to 4294967295, "-3" and "4294967295" are accepted as the inclusive ends, while "-5" and
    // "4294967296" are well formed but outside.
    const struct {
        const char* text;
        std::optional<int64_t> read;
    } cases[] = {
        {"12", 12},          {"-3", -3},       {"+7", 7},           {"0", 0},
        {"4294967295", 4294967295LL},          {"4294967296", std::nullopt},
        {"5abc", std::nullopt}, {"1e3", std::nullopt}, {"1.0", std::nullopt}, {"0x10", std::nullopt},
        {" 7", std::nullopt}, {"7 ", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
        {"nan", std::nullopt}, {"1000000000000000000000", std::nullopt}, {"-5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::readWhole(c.text, -3, 4294967295LL), c.read) << '"' << c.text << '"';
}

TEST(NumberText, RealNumbersAreFiniteWrittenOutInFullAndInRange) {
    // Three refusals here concern size, not spelling: "1e999" overflows a double, "1e300" is
    // finite but above 1000, and "-4" is below -3.
    const struct {
        const char* text;
        std::optional<double> read;
    } cases[] = {
        {"0.25", 0.25}, {"-3", -3},  {"1e-3", 1e-3}, {".5", 0.5},          {"5.", 5},            {"+2E2", 200},
        {"nan", std::nullopt}, {"NaN", std::nullopt}, {"inf", std::nullopt}, {"-infinity", std::nullopt},
        {"1e999", std::nullopt}, {"0,25", std::nullopt}, {"5abc", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"0x1p3", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
        {"1e", std::nullopt}, {"1e+", std::nullopt}, {"1e300", std::nullopt}, {"-4", std::nullopt},
    };
    // Compared exactly, without a tolerance: the reader must give the same double as the literal
    // in the table.
    for (const auto& c : cases) EXPECT_EQ(zk::readReal(c.text, -3, 1000), c.read) << '"' << c.text << '"';
}

TEST(NumberText, TheMessagesNameTheRangeAndTheText) {
    // The message is the option's name, the range wanted and then the rejected text in quotes.
    EXPECT_EQ(zk::wholeProblem("--msaa", "1e3", 1, 16), "--msaa needs a whole number from 1 to 16, not \"1e3\"");
    // Past 32 bits on every build, a 32-bit one too.
    EXPECT_EQ(zk::wholeWanted(0, 4294967295LL), "a whole number from 0 to 4294967295");
    // The extremes of the type must print in full, including the minimum, whose magnitude has no
    // positive int64_t.
    EXPECT_EQ(zk::wholeWanted(INT64_MIN, INT64_MAX),
              "a whole number from -9223372036854775808 to 9223372036854775807");
    EXPECT_EQ(zk::realProblem("--time-scale", "nan", 0.25, 10), "--time-scale needs a number from 0.25 to 10, not \"nan\"");
    // Bounds of real numbers print in short form, with an exponent where they are very small or
    // large.
    EXPECT_EQ(zk::realWanted(1e-6, 1e300), "a number from 1e-06 to 1e+300");
    // The limit of 100 covers the whole message, name and range included, so most of the 500
    // characters must go.
    const std::string junk(500, 'x');
    EXPECT_LT(zk::realProblem("wait", junk, 0, 1).size(), 100u) << "a screenful of junk is cut short";
}
