// The store fuzzer's corpus, and seeded mutations of it, replayed through the
// same check on every run: files of any bytes, odd rows and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/log.h"
#include "store_check.h"

namespace {

std::vector<std::string> corpus() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(ZK_FUZZ_STORE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out.push_back(text.str());
    }
    return out;
}

struct QuietLog : ::testing::Test {
    void SetUp() override { zk::Log::setEcho(false); }
    void TearDown() override { zk::Log::setEcho(true); }
};

}  // namespace

using StoreCorpus = QuietLog;

TEST_F(StoreCorpus, EveryInputHolds) {
    const auto inputs = corpus();
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& in : inputs) EXPECT_EQ(fuzz::storeCheck(in), "");
}

// A few hundred mutations as the fuzzer makes them: bytes changed, cut, copied.
TEST_F(StoreCorpus, MutationsOfItHold) {
    const auto inputs = corpus();
    std::mt19937 rng(20261225);
    for (int i = 0; i < 300; ++i) {
        std::string in = inputs[rng() % inputs.size()];
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits && in.size() > 1; ++e) {
            const size_t at = 1 + rng() % (in.size() - 1);
            switch (rng() % 3) {
                case 0: in[at] = static_cast<char>(rng()); break;
                case 1: in.resize(at); break;
                default: in.insert(at, in.substr(at, rng() % 64)); break;
            }
        }
        ASSERT_EQ(fuzz::storeCheck(in), "") << "mutation " << i;
    }
}
