// A store nobody keeps gets a fresh folder of its own; when none can be made
// the caller is told why, and the headless engine keeps its store in memory,
// never in another folder (the player's, or the shared temporary one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "platform/temporary_dir.h"

namespace {

/// Sets TMPDIR for the life of the object.
class TmpDir {
public:
    explicit TmpDir(const char* value) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        setenv("TMPDIR", value, 1);
    }
    ~TmpDir() {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST(TemporaryDir, AFreshFolderEachTime) {
    std::string why;
    const std::string a = zk::makeTemporaryDir("zarnok-t", why), b = zk::makeTemporaryDir("zarnok-t", why);
    ASSERT_FALSE(a.empty()) << why;
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(TemporaryDir, AnUnusableTemporaryFolderIsAReasonAndTheStoreStaysInMemory) {
    const struct {
        const char* tmpdir;
        const char* reason;
    } cases[] = {
        {"/nonexistent", "the temporary folder /nonexistent cannot be used"},
        {"/etc/hostname", "the temporary folder /etc/hostname cannot be used"},  // a file
        {"/proc", "no folder can be made in the temporary folder /proc"},      // even for root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        TmpDir tmp(c.tmpdir);
        std::string why;
        EXPECT_EQ(zk::makeTemporaryDir("zarnok-t", why), "");
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;

        zk::HeadlessEngine engine;
        EXPECT_EQ(engine.dataDir(), "");
        EXPECT_NE(engine.storeProblem().find(c.reason), std::string::npos) << engine.storeProblem();
        EXPECT_EQ(engine.prefs().path(), "") << "the store has a file somewhere";
        engine.prefs().setInt("tutorialStart", 0);  // plays on in memory
        EXPECT_EQ(engine.prefs().getInt("tutorialStart", 1), 0);
    }
}
