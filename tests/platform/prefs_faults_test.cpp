// The preference store in a hostile environment: files that cannot be
// opened or written now, damage found twice, a second copy of the game on the
// same store, and another program holding the write lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <thread>

#include "prefs_fixture.h"

namespace {

using namespace prefs_test;

/// The lowest file descriptor not in use: a limit of it leaves no handle free.
rlim_t firstFreeFd() {
    const int fd = dup(0);
    close(fd);
    return static_cast<rlim_t>(fd);
}

using PrefsFaults = PrefsFixture;

// ---- a file that cannot be opened now is left as it is ------------------------

struct OpenErrorCase {
    const char* name;
    std::function<void(const std::string& path)> fault;  // in the test, before the starts
    rlim_t freeHandles;                                  // file handles a start may open; RLIM_INFINITY: any
    Prefs::Mode mode;                                    // how each start keeps the store
    std::function<void(const std::string& path)> mend;   // the fault gone again
};

void PrintTo(const OpenErrorCase& c, std::ostream* os) { *os << c.name; }

class PrefsOpenError : public PrefsFixture, public ::testing::WithParamInterface<OpenErrorCase> {};

// Twice, as a player starts the game twice: an intact store must never be
// set aside (and the second set-aside used to delete the first).
TEST_P(PrefsOpenError, LeavesTheStoreUntouchedAndPlaysOnInMemory) {
    const auto& c = GetParam();
    makeStoredGame(path);
    const std::string folder = fs::path(path).parent_path();
    c.fault(path);
    const auto before = snapshot(folder);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start + 1);
        const std::string report = inChild(dir.path(), [&]() -> std::string {
            zk::Log::clear();
            // Captured only: with no handle free even the sanitizers' checks of a log call fail.
            zk::Log::setEcho(false);
            if (c.freeHandles != RLIM_INFINITY) {
                const rlimit limit{firstFreeFd() + c.freeHandles, firstFreeFd() + c.freeHandles};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            Prefs p;
            p.open(path);
            std::string r;
            if (p.mode() != c.mode) r += std::string("mode ") + modeName(p.mode()) + "; ";
            if (p.canSave()) r += "says it can save; ";
            if (c.mode == Prefs::Mode::ReadOnly) r += holdsStoredGame(p);
            if (preferenceStoreLines() != 1) r += "log lines: " + std::to_string(preferenceStoreLines()) + "; ";
            p.setString("player_Color", "none");  // goes nowhere
            return r;
        });
        EXPECT_EQ(report, "");
        EXPECT_EQ(snapshot(folder), before) << "the folder changed";
    }
    c.mend(path);
    auto p = reopen();
    EXPECT_EQ(p->mode(), Prefs::Mode::File);
    EXPECT_EQ(holdsStoredGame(*p), "");
    EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite3.damaged").empty());
}

void nothing(const std::string&) {}

/// Moves the store away; `back` brings it to `to`.
std::string stash(const std::string& path) { return fs::path(path).parent_path().parent_path() / "stash.sqlite3"; }

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsOpenError,
    ::testing::Values(
        OpenErrorCase{"noFileHandles", nothing, 0, Prefs::Mode::Memory, nothing},
        // The store itself opens, its journal does not: it is read, not written.
        OpenErrorCase{"threeFileHandles", nothing, 3, Prefs::Mode::ReadOnly, nothing},
        OpenErrorCase{"folderWhereTheWalGoes", [](const std::string& p) { fs::create_directory(p + "-wal"); },
                      RLIM_INFINITY, Prefs::Mode::ReadOnly, [](const std::string& p) { fs::remove(p + "-wal"); }},
        OpenErrorCase{"folderWhereTheJournalGoes", [](const std::string& p) { fs::create_directory(p + "-journal"); },
                      RLIM_INFINITY, Prefs::Mode::ReadOnly, [](const std::string& p) { fs::remove(p + "-journal"); }},
        // A link to a drive that is not mounted: no new store is made where it points.
        OpenErrorCase{"linkToAMissingFile",
                      [](const std::string& p) {
                          fs::rename(p, stash(p));
                          fs::create_symlink(stash(p) + ".away", p);
                      },
                      RLIM_INFINITY, Prefs::Mode::Memory,
                      [](const std::string& p) { fs::rename(stash(p), stash(p) + ".away"); }},
        OpenErrorCase{"folderInItsPlace",
                      [](const std::string& p) {
                          fs::rename(p, stash(p));
                          fs::create_directories(p + "/inside");
                      },
                      RLIM_INFINITY, Prefs::Mode::Memory,
                      [](const std::string& p) {
                          fs::remove_all(p);
                          fs::rename(stash(p), p);
                      }}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- a store that cannot be written is read ------------------------------------

/// Opens the store as a copy that may not write it: what is wrong with that
/// copy ("" when it reads the stored game and says it cannot save).
std::string openedReadOnly(Prefs& p, const std::string& path) {
    std::string r;
    if (!p.open(path)) r += "not read; ";
    if (p.mode() != Prefs::Mode::ReadOnly) r += std::string("mode ") + modeName(p.mode()) + "; ";
    if (p.canSave()) r += "says it can save; ";
    return r + holdsStoredGame(p);
}

struct UnwritableCase {
    const char* name;
    std::function<void(const std::string& path)> fault;  // as the player, in the child
    std::function<void(const std::string& path)> mend;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class PrefsUnwritable : public PrefsFixture, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PrefsUnwritable, ReadsTheStoredGameSavesNothingAndWritesAgainOnceMended) {
    const auto& c = GetParam();
    makeStoredGame(path);
    const std::string folder = fs::path(path).parent_path();
    const std::string report = inChild(dir.path(), [&]() -> std::string {
        c.fault(path);
        const auto before = snapshot(folder);
        std::string r;
        {
            Prefs p;
            r += openedReadOnly(p, path);
            p.setString("player_Color", "Blue");  // the game goes on in memory
            if (p.getString("player_Color") != "Blue") r += "the write is not kept in memory; ";
        }
        // Read without a trace: no "-shm" with the file's read-only mode left behind.
        if (snapshot(folder) != before) r += "the folder changed; ";
        c.mend(path);
        {
            Prefs p;
            p.open(path);
            if (p.mode() != Prefs::Mode::File || !p.canSave()) r += std::string("mended: mode ") + modeName(p.mode()) + "; ";
            r += holdsStoredGame(p);
            p.setInt("after", 7);
        }
        Prefs p;
        p.open(path);
        if (p.getInt("after") != 7) r += "a write after mending was lost; ";
        return r;
    });
    EXPECT_EQ(report, "");
}

void fullDisk(const std::string&) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
    const rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void roomAgain(const std::string&) {
    const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsUnwritable,
    ::testing::Values(
        UnwritableCase{"readOnlyFile", [](const std::string& p) { chmod(p.c_str(), 0444); },
                       [](const std::string& p) { chmod(p.c_str(), 0644); }},
        UnwritableCase{"readOnlyFolder", [](const std::string& p) { chmod(fs::path(p).parent_path().c_str(), 0555); },
                       [](const std::string& p) { chmod(fs::path(p).parent_path().c_str(), 0755); }},
        UnwritableCase{"fullDiskAtStart", fullDisk, roomAgain}),
    [](const auto& c) { return std::string(c.param.name); });

// SQLite gives a new "-shm" the store's mode: a store once read-only leaves
// one that nobody may write, long after the store itself is writable again.
TEST_F(PrefsFaults, AReadOnlyShmLeftBehindDoesNotStopTheSaves) {
    makeStoredGame(path);
    const std::string report = inChild(dir.path(), [&]() -> std::string {
        writeBytes(path + "-shm", std::string(32768, '\0'));
        chmod((path + "-shm").c_str(), 0444);
        std::string r;
        {
            Prefs p;
            p.open(path);
            if (!p.canSave()) r += std::string("mode ") + modeName(p.mode()) + "; ";
            p.setInt("after", 7);
            if (!p.canSave()) r += "the write failed; ";
        }
        Prefs p;
        p.open(path);
        if (p.getInt("after") != 7) r += "the write was lost; ";
        return r + holdsStoredGame(p);
    });
    EXPECT_EQ(report, "");
}

// ---- a disk that fills up during play ------------------------------------------

TEST_F(PrefsFaults, AFullDiskStopsTheSavesUntilThereIsRoomAndLosesNothing) {
    const std::string report = inChild(dir.path(), [&]() -> std::string {
        std::string r;
        {
            Prefs p;
            p.open(path);
            p.setString("small", "x");
            zk::Log::clear();
            fullDisk(path);
            for (int i = 0; i < 20; ++i) p.setString("big" + std::to_string(i), std::string(4000, 'a'));
            if (p.canSave()) r += "a full disk says it can save; ";
            // One line for the spell of failures, not one per write.
            if (zk::Log::count("Preference not saved: big0 (disk I/O error), kept for the next save") != 1 ||
                zk::Log::lines().size() != 1)
                r += "not one log line for the failed saves; ";
            roomAgain(path);
            p.setString("last", "y");  // the next save writes everything still unsaved
            if (!p.canSave()) r += "room again, yet it cannot save; ";
            if (!zk::Log::contains("Preferences saved again: " + path)) r += "no line when saving works again; ";
        }
        Prefs p;
        p.open(path);
        for (int i = 0; i < 20; ++i)
            if (p.getString("big" + std::to_string(i)) != std::string(4000, 'a')) r += "big" + std::to_string(i) + " lost; ";
        if (p.getString("last") != "y" || p.getString("small") != "x") r += "a value lost; ";
        return r;
    });
    EXPECT_EQ(report, "");
}

// ---- damage found again: earlier copies are kept -------------------------------

// The copies are numbered in the order they were found: a clock set back
// must not make the newest look the oldest (and delete it at once).
TEST_F(PrefsFaults, TheNewestCopySetAsideIsKeptWhateverTheClockSays) {
    const std::string folder = fs::path(path).parent_path();
    struct Case {
        const char* name;
        std::vector<std::string> before;  // copies already there, as the clock then named them
        std::vector<std::string> gone;    // what the new copy pushes out
    };
    const std::vector<Case> cases{
        // Named by their time alone, a year ahead of the clock now.
        {"stampedAhead",
         {"damaged-20991231-235959", "damaged-20991231-235959-2", "damaged-20990101-000000"},
         {"damaged-20990101-000000"}},
        {"numberedAhead",
         {"damaged-5-20991231-235959", "damaged-6-20990101-000000", "damaged-7-20980101-000000"},
         {"damaged-5-20991231-235959"}},
        // A file of the player's own under a like name is never deleted.
        {"aNameNotOurs", {"damaged-mine", "damaged-2-20990101-000000"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& name : c.before) writeBytes(folder + "/prefs.sqlite3." + name, name);
        const std::string damage = "damaged now" + randomBytes(4000, 9);
        writeBytes(path, damage);
        {
            Prefs p;
            EXPECT_TRUE(p.open(path));
        }
        auto kept = filesStartingWith(folder, "prefs.sqlite3.damaged-");
        std::vector<std::string> expected;
        for (const auto& name : c.before)
            if (std::find(c.gone.begin(), c.gone.end(), name) == c.gone.end()) expected.push_back("prefs.sqlite3." + name);
        const auto fresh = std::find_if(kept.begin(), kept.end(), [&](const std::string& name) {
            return readBytes(folder + "/" + name) == damage;
        });
        ASSERT_NE(fresh, kept.end()) << "the new copy is gone";
        kept.erase(fresh);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(PrefsFaults, EachDamagedStoreIsKeptUnderItsOwnNameTheNewestThree) {
    const std::string folder = fs::path(path).parent_path();
    std::vector<std::string> found;
    for (int i = 0; i < 5; ++i) {
        fs::create_directories(folder);
        fs::remove(path);
        const std::string bytes = "damaged store number " + std::to_string(i) + randomBytes(4000, static_cast<uint32_t>(i));
        writeBytes(path, bytes);
        found.push_back(bytes);
        Prefs p;
        EXPECT_TRUE(p.open(path));
        EXPECT_TRUE(p.all().empty());
    }
    const auto aside = filesStartingWith(folder, "prefs.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& name : aside) kept.push_back(readBytes(folder + "/" + name));
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> newest(found.end() - 3, found.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_TRUE(kept == newest) << "the three kept are not the newest three";
}

// ---- one copy of the game per store ---------------------------------------------

TEST_F(PrefsFaults, ASecondCopyOnTheSameStoreWritesNothingToIt) {
    Prefs first;
    ASSERT_TRUE(first.open(path));
    first.setString("player_Color", "Blue");
    {
        Prefs second;
        EXPECT_FALSE(second.open(path));
        EXPECT_EQ(second.mode(), Prefs::Mode::InUse);
        EXPECT_FALSE(second.canSave());
        EXPECT_TRUE(zk::Log::contains(
            "Preference store in use by another copy of the game, keeping preferences in memory for this run: " + path));
        second.setString("player_Color", "Red");
    }
    first.setInt("tutorialStart", 0);
    first.close();
    auto p = reopen();  // the lock went with the first copy
    EXPECT_EQ(p->getString("player_Color"), "Blue");
    EXPECT_EQ(p->getInt("tutorialStart", 1), 0);
}

TEST_F(PrefsFaults, TheLockOfAKilledCopyIsGone) {
    makeStoredGame(path);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Prefs p;
        if (!p.open(path)) _exit(2);
        for (;;) pause();
    }
    // Until the other copy has the store, this one may get it first: wait for its lock.
    for (int i = 0; i < 500; ++i) {
        const int fd = ::open((path + ".lock").c_str(), O_RDONLY);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) close(fd);
        if (held) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    {
        Prefs p;
        EXPECT_FALSE(p.open(path));
        EXPECT_EQ(p.mode(), Prefs::Mode::InUse);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    auto p = reopen();
    EXPECT_EQ(p->mode(), Prefs::Mode::File);
    EXPECT_EQ(holdsStoredGame(*p), "");
}

// ---- a lock that cannot be taken: read, never written ------------------------------

struct LockFaultCase {
    const char* name;
    std::function<void(const std::string& path)> fault;  // in the child, as the player
    const char* why;                                      // what the log line says
};

void PrintTo(const LockFaultCase& c, std::ostream* os) { *os << c.name; }

class PrefsLockFault : public PrefsFixture, public ::testing::WithParamInterface<LockFaultCase> {};

// Another copy may be writing the store: one that cannot tell must read it
// and write nothing, never play on it as if it held it.
TEST_P(PrefsLockFault, TheStoreIsReadAndNothingIsWritten) {
    const auto& c = GetParam();
    makeStoredGame(path);
    const std::string folder = fs::path(path).parent_path();
    const std::string report = inChild(dir.path(), [&]() -> std::string {
        c.fault(path);
        const auto before = snapshot(folder);
        std::string r;
        {
            Prefs p;
            r += openedReadOnly(p, path);
            const std::string line = std::string("Preference store cannot be written (") + c.why +
                                     "), reading it without saving this run: " + path;
            if (zk::Log::count(line) != 1) r += "no line: " + line + "; ";
            Prefs::Batch turn(p);
            p.setString("player_Color", "Red");
            p.deleteKey("pawns_Green");
        }
        if (snapshot(folder) != before) r += "the store was written; ";
        zk::StoreLock::setLockCall(nullptr);
        return r;
    });
    EXPECT_EQ(report, "");
    auto p = reopen();
    EXPECT_EQ(holdsStoredGame(*p), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsLockFault,
    ::testing::Values(
        // Another user's lock file, or one nobody may open.
        LockFaultCase{"lockFileNobodyMayOpen", [](const std::string& p) { chmod((p + ".lock").c_str(), 0); },
                      "its lock file cannot be opened: Permission denied"},
        // A file system without locks (some network shares).
        LockFaultCase{"lockRefused",
                      [](const std::string&) {
                          zk::StoreLock::setLockCall([](int, int) {
                              errno = ENOLCK;
                              return -1;
                          });
                      },
                      "its lock cannot be taken: No locks available"}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- a file-size limit -------------------------------------------------------------

// `ulimit -f`: a write past the limit fails as on a full disk and is told as
// such; the game is not ended by SIGXFSZ.
TEST_F(PrefsFaults, AFileSizeLimitFailsTheWritesItDoesNotEndTheGame) {
    makeStoredGame(path);
    const std::string report = inChild([&]() -> std::string {
        signal(SIGXFSZ, SIG_DFL);
        std::string r;
        {
            Prefs p;
            p.open(path);
            const rlimit limit{fs::file_size(path), RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            zk::Log::clear();
            for (int i = 0; i < 5; ++i) p.setString("big" + std::to_string(i), std::string(6000, 'a'));
            if (p.canSave()) r += "says it can save; ";
            if (zk::Log::count("Preference not saved: big0 (disk I/O error), kept for the next save") != 1)
                r += "the failed write is not told; ";
        }
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        zk::Log::clear();
        Prefs p;
        if (!p.open(path) || p.mode() != Prefs::Mode::ReadOnly) r += std::string("limit 0: mode ") + modeName(p.mode()) + "; ";
        r += holdsStoredGame(p);
        return r;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(holdsStoredGame(*reopen()), "");
}

// ---- another program holds the write lock ---------------------------------------

TEST_F(PrefsFaults, ABatchThatCannotBeginWritesNothingAndTheNextCommitWritesItWhole) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    p.setString("pawns_Blue", "old");
    p.setString("currentColor", "Blue");
    {
        Db other(path);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        {
            Prefs::Batch turn(p);
            p.setString("pawns_Blue", "new");
            p.setString("currentColor", "Green");
        }
        EXPECT_FALSE(p.canSave());
        EXPECT_EQ(zk::Log::count("Preferences not saved (database is locked), kept for the next save"), 1);
        EXPECT_EQ(p.getString("currentColor"), "Green");  // play goes on with it
        ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
        EXPECT_EQ(other.one("SELECT group_concat(value) FROM (SELECT value FROM prefs ORDER BY key)"), "Blue,old");
    }
    {
        Prefs::Batch turn(p);
        p.setString("pawns_Green", "next");
    }
    EXPECT_TRUE(p.canSave());
    p.close();
    auto again = reopen();
    EXPECT_EQ(again->getString("pawns_Blue"), "new");
    EXPECT_EQ(again->getString("currentColor"), "Green");
    EXPECT_EQ(again->getString("pawns_Green"), "next");
}

// A save is made during a frame: it must not wait for another program's lock.
TEST_F(PrefsFaults, AWriteDoesNotWaitForAnotherProgramsLock) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    p.setInt("s_speed", 0);
    Db other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    std::atomic<bool> released{false};
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        released = true;
        other.exec("ROLLBACK");
    });
    p.setInt("s_speed", 2);
    const bool waited = released;
    holder.join();
    EXPECT_FALSE(waited) << "the write waited for the other program";
    EXPECT_FALSE(p.canSave());
    p.setInt("camMove", 1);  // the next write takes the unsaved one along
    EXPECT_TRUE(p.canSave());
    p.close();
    EXPECT_EQ(reopen()->getInt("s_speed"), 2);
}

TEST_F(PrefsFaults, WhatIsUnsavedAtCloseIsWrittenThen) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    Db other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    p.setString("player_Color", "Red");
    ASSERT_FALSE(p.canSave());
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    p.close();
    EXPECT_EQ(reopen()->getString("player_Color"), "Red");
}

}  // namespace
