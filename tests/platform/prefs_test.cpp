// The preference store against a real SQLite file in a temporary folder.
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "prefs_fixture.h"

namespace {

using namespace prefs_test;

// ---- values kept across runs -------------------------------------------------

struct ValueCase {
    const char* name;
    Prefs::Value value;
};

// GoogleTest finds this by argument type when it prints a parameter, so a failure shows the case
// name instead of a dump of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// The store fixture has no parameter of its own. WithParamInterface adds GetParam() to it, so
// these cases share the set-up of the plain store tests.
class PrefsRoundTrip : public PrefsFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PrefsRoundTrip, KeepsTypeAndValueAcrossReopen) {
    const Prefs::Value v = GetParam().value;
    // The key has a space in it, so each case also checks that a key need not be a plain
    // identifier.
    const std::string key = std::string("key ") + GetParam().name;
    {
        // The inner block destroys this store before reopen(), so what is checked below has been
        // through a close and a fresh open.
        Prefs p;
        ASSERT_TRUE(p.open(path));
        set(p, key, v);
    }
    auto p = reopen();
    ASSERT_TRUE(p->hasKey(key));
    EXPECT_EQ(Prefs::typeOf(p->all().at(key)), Prefs::typeOf(v));
    // Each typed read gives the value for its own type, the default for the others.
    const int intDef = 424242;
    // The three defaults equal none of the case values. A read that falls back to its default can
    // therefore not be mistaken for one that found the stored value.
    const float floatDef = 77.25f;
    const std::string stringDef = "the default";
    const Prefs::Value asInt = p->getInt(key, intDef), asFloat = p->getFloat(key, floatDef),
                       asString = p->getString(key, stringDef);
    // Reads do not convert between types. For the case "tenth", which stores 0.1f, getInt must
    // give 424242, getFloat 0.1f and getString "the default".
    EXPECT_TRUE(same(asInt, std::holds_alternative<int>(v) ? v : Prefs::Value(intDef)));
    EXPECT_TRUE(same(asFloat, std::holds_alternative<float>(v) ? v : Prefs::Value(floatDef)));
    EXPECT_TRUE(same(asString, std::holds_alternative<std::string>(v) ? v : Prefs::Value(stringDef)));
    EXPECT_EQ(preferenceStoreLines(), 0);
}

// The last argument turns each case into the end of its test's name. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ. The string with a zero byte
// needs its length of 3 given, because a plain literal would end at "a".
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsRoundTrip,
    ::testing::Values(ValueCase{"zero", 0}, ValueCase{"negative", -123456}, ValueCase{"intMin", INT_MIN},
                      ValueCase{"intMax", INT_MAX}, ValueCase{"tenth", 0.1f}, ValueCase{"oneAndHalf", 1.5f},
                      ValueCase{"negativeZero", -0.0f}, ValueCase{"floatMax", FLT_MAX},
                      ValueCase{"floatLowest", -FLT_MAX}, ValueCase{"floatMin", FLT_MIN},
                      ValueCase{"denormal", std::numeric_limits<float>::denorm_min()},
                      ValueCase{"infinity", std::numeric_limits<float>::infinity()},
                      ValueCase{"minusInfinity", -std::numeric_limits<float>::infinity()},
                      ValueCase{"emptyString", std::string()}, ValueCase{"unicode", std::string("Zärnök ✓ 🎲 日本語")},
                      ValueCase{"quotes", std::string("'); DROP TABLE prefs; --")},
                      ValueCase{"embeddedNul", std::string("a\0b", 3)}, ValueCase{"long", std::string(5000, 'x')}),
    [](const auto& c) { return std::string(c.param.name); });

using PrefsStore = PrefsFixture;

TEST_F(PrefsStore, MissingKeyGivesTheDefault) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    EXPECT_FALSE(p.hasKey("missing"));
    EXPECT_EQ(p.getInt("missing", 7), 7);
    EXPECT_EQ(p.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(p.getString("missing", "none"), "none");
    // Nothing was set, so opening alone must have created the file.
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PrefsStore, SettingAnotherTypeReplacesTheKey) {
    // One value of each type gives nine ordered pairs, including a type replaced by itself.
    const std::vector<Prefs::Value> values{5, 2.5f, std::string("five")};
    for (auto& first : values) {
        for (auto& second : values) {
            SCOPED_TRACE(testing::Message() << "from type " << first.index() << " to " << second.index());
            {
                Prefs p;
                ASSERT_TRUE(p.open(path));
                set(p, "k", first);
                set(p, "k", second);
                // Checked on the open store first, then again after a reopen, so the cached entry
                // and the stored row must both have changed.
                EXPECT_TRUE(same(p.all().at("k"), second));
            }
            auto p = reopen();
            // A single entry shows that the second write replaced the first instead of adding a
            // row beside it.
            ASSERT_EQ(p->all().size(), 1u);
            EXPECT_TRUE(same(p->all().at("k"), second));
            // Empties the file for the next pair, which uses the same path and key and should meet
            // no leftover value.
            p->deleteAll();
        }
    }
}

TEST_F(PrefsStore, StoresNativeSqliteTypes) {
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.setInt("i", -7);
        p.setFloat("f", 0.1f);
        p.setString("s", "text");
    }
    // Reads the file with plain SQL once the store is closed, so the checks see the rows
    // themselves and not what Prefs makes of them.
    Db db(path);
    // Joins the type column, SQLite's own storage class and the value into one string. For -7
    // under "i" that is "int:integer:-7".
    EXPECT_EQ(db.one("SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key = 'i'"),
              "int:integer:-7");
    EXPECT_EQ(db.one("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'f'"), "float:real");
    // The float's own value, not a rounded decimal: 0.1f as a double.
    EXPECT_EQ(db.one("SELECT value = 0.100000001490116119384765625 FROM prefs WHERE key = 'f'"), "1");
    EXPECT_EQ(db.one("SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key = 's'"),
              "string:text:text");
    // The table refuses a type it does not know.
    EXPECT_NE(db.exec("INSERT INTO prefs VALUES ('b', 'bool', 1)"), SQLITE_OK);
    EXPECT_EQ(db.one("PRAGMA integrity_check"), "ok");
}

TEST_F(PrefsStore, DeleteKeyRemovesOnlyThatKey) {
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.setInt("a", 1);
        p.setString("b", "two");
        p.deleteKey("a");
        // Deleting a key that was never set must do no harm: "b" is still there afterwards, both
        // now and after the reopen.
        p.deleteKey("never set");
        EXPECT_FALSE(p.hasKey("a"));
        EXPECT_TRUE(p.hasKey("b"));
        EXPECT_EQ(p.getInt("a", -1), -1);
    }
    auto p = reopen();
    EXPECT_FALSE(p->hasKey("a"));
    EXPECT_EQ(p->getString("b"), "two");
    EXPECT_EQ(p->all().size(), 1u);
}

TEST_F(PrefsStore, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        for (int i = 0; i < 10; ++i) p.setInt("k" + std::to_string(i), i);
        p.deleteAll();
        // The open store must look empty at once. The reopen below then finds just "after", so the
        // ten deleted keys did not stay in the file.
        EXPECT_TRUE(p.all().empty());
        p.setFloat("after", 3.0f);
    }
    auto p = reopen();
    EXPECT_EQ(p->all().size(), 1u);
    EXPECT_EQ(p->getFloat("after"), 3.0f);
}

TEST_F(PrefsStore, RefusesNanAndKeepsTheOldValue) {
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.setFloat("volume", 0.75f);
        // SQLite turns a bound NaN into NULL, so it could not be read back as a float. The call
        // has to leave the earlier 0.75 alone, in memory and in the file.
        p.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(p.getFloat("volume"), 0.75f);
    }
    EXPECT_TRUE(zk::Log::contains("Preference not saved, not a number: volume"));
    EXPECT_EQ(reopen()->getFloat("volume"), 0.75f);
}

TEST_F(PrefsStore, CloseTwiceThenOpenAgainOnTheSameObject) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    p.setInt("a", 1);
    p.close();
    // A second close must be harmless, and the object must still open again afterwards.
    p.close();
    EXPECT_FALSE(p.hasKey("a"));  // closed: nothing cached
    ASSERT_TRUE(p.open(path));
    ASSERT_TRUE(p.open(path));  // opening an open store reopens it
    EXPECT_EQ(p.getInt("a"), 1);
    p.setInt("b", 2);
    p.close();
    EXPECT_EQ(reopen()->getInt("b"), 2);
}

TEST_F(PrefsStore, SkipsRowsWithBadTypeOrValue) {
    {
        // This first store creates the table that the raw inserts below need, along with one good
        // row that must survive next to the bad ones.
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.setInt("good", 5);
    }
    {
        Db db(path);
        ASSERT_EQ(db.exec("PRAGMA ignore_check_constraints = ON;"
                          "INSERT INTO prefs VALUES ('textInt', 'int', 'abc'), ('hugeInt', 'int', 8589934592),"
                          " ('textFloat', 'float', 'x'), ('hugeFloat', 'float', 1e300),"
                          " ('numberString', 'string', 12), ('blobString', 'string', x'00ff'),"
                          " ('unknownType', 'bool', 1)"),
                  SQLITE_OK);
    }
    auto p = reopen();
    EXPECT_EQ(p->all().size(), 1u);
    EXPECT_EQ(p->getInt("good"), 5);
    for (const char* bad : {"textInt", "hugeInt", "textFloat", "hugeFloat", "numberString", "blobString", "unknownType"}) {
        EXPECT_FALSE(p->hasKey(bad)) << bad;
        // Each skipped row is logged once under its key, so the count must be exactly 1, not
        // merely above zero.
        EXPECT_EQ(zk::Log::count(std::string("Preference store: skipped an entry with a bad type or value: ") + bad), 1)
            << bad;
    }
    // Bad rows alone do not make the store a damaged one: the file stays in place and the good row
    // is kept.
    EXPECT_TRUE(filesStartingWith(fs::path(path).parent_path(), "prefs.sqlite3.damaged").empty());
    // A bad row is simply overwritten by the next write of that key.
    p->setInt("textInt", 9);
    // Destroys the store before the next open, so the 9 must come from the file.
    p.reset();
    EXPECT_EQ(reopen()->getInt("textInt"), 9);
}

// ---- damaged and unusable stores ---------------------------------------------

/// A real store holding enough data to span many pages.
void makeRealStore(const std::string& path) {
    Prefs p;
    p.open(path);
    // 300 values of 200 characters make 60,000 bytes of text, more than fourteen pages of 4096
    // bytes. The damage cases can then hit one page or cut the file in half and still leave real
    // data around it. The store closes on return, before the file is damaged.
    for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

struct DamageCase {
    const char* name;
    // Called with a path whose folder exists but which holds no file yet. It must leave something
    // there that the store will refuse.
    std::function<void(const std::string& path)> damage;
    // Only the start of the expected line; the test appends the path.
    const char* logLine;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PrefsDamaged : public PrefsFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamaged, SetsTheFileAsideAndStartsEmpty) {
    // The damage functions write straight to the path, and neither a plain file write nor SQLite
    // creates missing folders.
    fs::create_directories(fs::path(path).parent_path());
    GetParam().damage(path);
    // Taken after the damage but before the store opens the file, for comparison with the file set
    // aside.
    const std::string before = fs::is_regular_file(path) ? readBytes(path) : "";
    // Some damage functions first open a store of their own. Clearing the log here keeps their
    // lines out of the counts below.
    zk::Log::clear();
    {
        Prefs p;
        // Damage is not a failed open: the store must report success, be empty and accept writes
        // to a new file.
        EXPECT_TRUE(p.open(path));
        EXPECT_TRUE(p.all().empty());
        EXPECT_EQ(zk::Log::count(std::string(GetParam().logLine) + path), 1);
        EXPECT_EQ(preferenceStoreLines(), 1);
        p.setString("name", "after the damage");
    }
    const auto aside = filesStartingWith(fs::path(path).parent_path(), "prefs.sqlite3.damaged-");
    // Exactly one file may be set aside. None would mean the player's old data was lost, and two
    // that the recovery ran twice.
    ASSERT_EQ(aside.size(), 1u);
    if (!before.empty()) {
        EXPECT_TRUE(readBytes((fs::path(path).parent_path() / aside[0]).string()) == before)
            << "the file set aside is not the one found";
    }
    // The second open must find an ordinary store, so from here on not one store line is expected.
    zk::Log::clear();
    auto p = reopen();
    EXPECT_EQ(p->getString("name"), "after the damage");
    EXPECT_EQ(preferenceStoreLines(), 0);
    EXPECT_EQ(Db(path).one("PRAGMA integrity_check"), "ok");
}

const char* kDamaged = "Preference store damaged, starting empty: ";

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamaged,
    ::testing::Values(
        DamageCase{"randomBytes", [](const std::string& path) { writeBytes(path, randomBytes(10000, 1)); }, kDamaged},
        DamageCase{"truncatedStore",
                   [](const std::string& path) {
                       makeRealStore(path);
                       // The extra 1000 bytes put the cut inside a page. With 4096-byte pages,
                       // half the file ends on a page boundary or 2048 bytes past one, so the cut
                       // falls 1000 or 3048 bytes into a page.
                       fs::resize_file(path, fs::file_size(path) / 2 + 1000);
                   },
                   kDamaged},
        DamageCase{"pageOverwritten",
                   [](const std::string& path) {
                       makeRealStore(path);
                       const int page = std::stoi(Db(path).one("PRAGMA page_size"));
                       // SQLite numbers pages from 1, so an offset of three pages is the start of
                       // page 4, byte 12288 with 4096-byte pages. The file header on page 1 stays
                       // whole, and the file still looks like a database.
                       writeBytes(path, randomBytes(static_cast<size_t>(page), 2), std::streamoff{page} * 3);
                   },
                   kDamaged},
        // Only the key index is hit: loading the rows alone would not notice.
        DamageCase{"keyIndexOverwritten",
                   [](const std::string& path) {
                       makeRealStore(path);
                       Db db(path);
                       const int page = std::stoi(db.one("PRAGMA page_size"));
                       const int root =
                           std::stoi(db.one("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'"));
                       // The root page number also counts from 1, hence the minus one: root 3 with
                       // 4096-byte pages starts at byte 8192.
                       writeBytes(path, randomBytes(static_cast<size_t>(page), 3), std::streamoff{page} * (root - 1));
                   },
                   kDamaged},
        DamageCase{"wrongShapedTable",
                   [](const std::string& path) {
                       // A sound database with a table of the right name, but without the key,
                       // type and value columns.
                       Db(path).exec("CREATE TABLE prefs (name TEXT, setting INTEGER); INSERT INTO prefs VALUES ('a', 1)");
                   },
                   kDamaged},
        DamageCase{"prefsIsAView",
                   [](const std::string& path) { Db(path).exec("CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS type, 1 AS value"); },
                   kDamaged},
        // Not the game's store either: a trigger would run on every write.
        DamageCase{"tableWithATrigger",
                   [](const std::string& path) {
                       makeRealStore(path);
                       // Every page and row is intact here, so an integrity check alone would
                       // pass. The trigger would empty the table after each insert.
                       Db(path).exec("CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
                   },
                   kDamaged}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PrefsStore, KeepsWorkingInMemoryWhenNoStoreCanBeMade) {
    // A plain file where the store's folder should be: nothing can be created there.
    const std::string blocker = dir.path() + "/blocker";
    writeBytes(blocker, "not a folder");
    path = blocker + "/prefs.sqlite3";
    Prefs p;
    // False means that nothing will be kept on disk, not that the object is unusable: the sets,
    // reads and deletes below must still work.
    EXPECT_FALSE(p.open(path));
    EXPECT_TRUE(zk::Log::contains("keeping preferences in memory for this run: " + path));
    p.setInt("a", 1);
    p.setString("b", "two");
    p.deleteKey("a");
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getString("b"), "two");
    EXPECT_EQ(readBytes(blocker), "not a folder");
}

TEST_F(PrefsStore, LockedStoreIsLeftAloneNotSetAside) {
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.setInt("kept", 3);
    }
    Db other(path);
    // In write-ahead mode a reader could still get in beside a writer. With a rollback journal,
    // BEGIN EXCLUSIVE shuts out readers too, so the open below really is blocked.
    ASSERT_EQ(other.exec("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('x', 'int', 1)"),
              SQLITE_OK);
    {
        Prefs p;
        EXPECT_FALSE(p.open(path));  // waits a moment for the lock, then goes on in memory
        EXPECT_TRUE(zk::Log::contains("keeping preferences in memory for this run: " + path));
    }
    // A busy file is not a damaged one. Moving it away would take the store from under the process
    // that holds the lock.
    EXPECT_TRUE(filesStartingWith(fs::path(path).parent_path(), "prefs.sqlite3.damaged").empty());
    // Drops the uncommitted row and releases the lock, after which the old value must be readable
    // again.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(reopen()->getInt("kept"), 3);
}

// ---- a killed process --------------------------------------------------------

struct Op {
    std::string key;
    std::optional<Prefs::Value> value;  // none: delete the key
};

// Builds a repeatable list of writes from the seed. The parent makes it before forking, so the
// writer and the check hold the same list.
std::vector<Op> makeScript(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::vector<Op> ops;
    for (int i = 0; i < count; ++i) {
        // With 150 keys and 1500 steps a key comes up about ten times, so the script overwrites
        // values, changes their types and deletes keys, some of them not set.
        Op op{"k" + std::to_string(rng() % 150), std::nullopt};
        switch (rng() % 10) {
            case 0: break;  // delete
            case 1: case 2: case 3: op.value = static_cast<int>(rng()); break;
            case 4: case 5: case 6: {
                float f;
                // Random bits cover infinities, denormals and both zeros. NaN is drawn again
                // because the store refuses it, and the expected contents would then differ from
                // the real ones.
                do f = std::bit_cast<float>(static_cast<uint32_t>(rng())); while (std::isnan(f));
                op.value = f;
                break;
            }
            default: op.value = std::string(150 + rng() % 100, static_cast<char>('A' + rng() % 26));
        }
        ops.push_back(std::move(op));
    }
    return ops;
}

// Replays the first n steps on a plain map. With 5 acknowledged, steps 0 to 4 must be in the store
// and step 5 may be, if the kill fell between its commit and its ack. The size check matters when
// all 1500 were acknowledged and the caller asks for 1501.
Contents expectedAfter(const std::vector<Op>& ops, size_t n) {
    Contents c;
    for (size_t i = 0; i < n && i < ops.size(); ++i) {
        if (ops[i].value)
            c[ops[i].key] = *ops[i].value;
        else
            c.erase(ops[i].key);
    }
    return c;
}

// A pipe may hand over fewer than four bytes at a time, so this reads on until the number is
// complete. A signal in between is no error. False means the pipe has ended or failed.
bool readAck(int fd, uint32_t& ack) {
    char* at = reinterpret_cast<char*>(&ack);
    size_t got = 0;
    while (got < sizeof ack) {
        const ssize_t n = read(fd, at + got, sizeof ack - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

/// The child: writes the script one step at a time, acknowledging each
/// finished write over the pipe, then waits to be killed. Never returns.
[[noreturn]] void runWriter(const std::string& path, const std::vector<Op>& ops, int ackFd) {
    Prefs p;
    // _exit leaves at once, without running the exit handlers and buffered output the child
    // inherited from the test program. Codes 2 and 3 turn up in the parent's failure message.
    if (!p.open(path)) _exit(2);
    for (uint32_t i = 0; i < ops.size(); ++i) {
        if (ops[i].value)
            set(p, ops[i].key, *ops[i].value);
        else
            p.deleteKey(ops[i].key);
        // Sent only after the write call has returned, so an ack promises that the step is
        // finished.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    // The parent demands a death by signal, so a writer that runs out of steps must not exit by
    // itself.
    for (;;) pause();
}

using PrefsKill = PrefsFixture;

TEST_F(PrefsKill, AcknowledgedWritesSurviveSigkill) {
    constexpr int kRounds = 20;
    constexpr int kOps = 1500;
    std::mt19937 rng(20240611);
    // A kill loses what the kernel was not handed, never what it was: the disk
    // underneath is not on trial. In memory (where there is a memory file
    // system) the script's thousands of commits do not wait on a busy disk's syncs.
    const TempDir memory(::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string());
    ASSERT_FALSE(memory.path().empty());
    for (int round = 0; round < kRounds; ++round) {
        // Each round gets a folder that does not exist yet, so creating the store is part of what
        // can be interrupted.
        const std::string store = memory.path() + "/round" + std::to_string(round) + "/prefs.sqlite3";
        const auto ops = makeScript(rng(), kOps);
        // The first rounds kill while the store is being created, then anywhere in the script.
        const uint32_t killAfter = round < 2 ? static_cast<uint32_t>(round) : static_cast<uint32_t>(rng() % kOps);
        // Even rounds kill straight after the awaited ack, odd ones up to 299 microseconds later,
        // so that kills also land in the middle of a write. Round 0 waits for no ack at all.
        const bool rightAfterAck = round % 2 == 0;
        const auto pauseUs = std::chrono::microseconds(rng() % 300);
        SCOPED_TRACE(testing::Message() << "round " << round << ", kill after " << killAfter << " acks");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(store, ops, fds[1]);
        }
        // The parent must drop its own writing end. Otherwise the pipe would never end after the
        // child's death, and the loop that drains it would wait forever.
        close(fds[1]);
        uint32_t acked = 0, ack = 0;
        // Acks carry the step number from 0 up, so each must equal the count received before it. A
        // gap or repeat clears this flag for good.
        bool inOrder = true;
        while (acked < killAfter && readAck(fds[0], ack)) inOrder &= ack == acked++;
        if (!rightAfterAck) std::this_thread::sleep_for(pauseUs);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Acks still in the pipe were sent too: those writes were acknowledged.
        while (readAck(fds[0], ack)) inOrder &= ack == acked++;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        ASSERT_TRUE(inOrder);

        // An early kill can come before the file exists. If it does exist, it is checked before
        // Prefs opens it, so a repair or replacement by the store cannot hide damage.
        if (fs::exists(store)) {
            EXPECT_EQ(Db(store).one("PRAGMA integrity_check"), "ok");
        }
        Prefs p;
        ASSERT_TRUE(p.open(store));
        // Every acknowledged write is there; the one in flight may or may not be.
        EXPECT_TRUE(same(p.all(), expectedAfter(ops, acked)) || same(p.all(), expectedAfter(ops, acked + 1)));
        EXPECT_EQ(preferenceStoreLines(), 0);
    }
}

// ---- where the store lives ---------------------------------------------------

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;  // null: unset
    const char* home;         // null: unset
    const char* expected;     // null: the user database's home + "/.local/share/zarnok"
};

void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }

class PrefsDataDir : public ::testing::TestWithParam<DataDirCase> {
protected:
    // The environment belongs to the whole process, so both variables are put back after each case
    // for the tests that follow.
    void SetUp() override {
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }
    // Null removes the variable while "" sets it to an empty value; the cases need both.
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    static void save(const char* name, std::optional<std::string>& out) {
        // Copies the text, since a later setenv may invalidate the pointer. An unset variable
        // leaves the optional empty, and restore() then unsets it again.
        if (const char* v = std::getenv(name)) out = v;
    }
    static void restore(const char* name, const std::optional<std::string>& v) { put(name, v ? v->c_str() : nullptr); }
    std::optional<std::string> xdg_, home_;
};

TEST_P(PrefsDataDir, FollowsTheXdgRules) {
    const auto& c = GetParam();
    put("XDG_DATA_HOME", c.xdgDataHome);
    put("HOME", c.home);
    // The user database does not depend on HOME, so it gives the expected folder when HOME is
    // unset, empty or relative.
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(zk::defaultDataDir(), c.expected ? std::string(c.expected) : std::string(me->pw_dir) + "/.local/share/zarnok");
}

INSTANTIATE_TEST_SUITE_P(
    Env, PrefsDataDir,
    ::testing::Values(DataDirCase{"xdgSet", "/data/me", "/home/me", "/data/me/zarnok"},
                      DataDirCase{"xdgEmpty", "", "/home/me", "/home/me/.local/share/zarnok"},
                      DataDirCase{"xdgUnset", nullptr, "/home/me", "/home/me/.local/share/zarnok"},
                      // A relative path is not one the rules accept: never a folder under wherever the game starts.
                      DataDirCase{"xdgRelative", "data", "/home/me", "/home/me/.local/share/zarnok"},
                      DataDirCase{"homeUnset", nullptr, nullptr, nullptr},
                      DataDirCase{"homeEmpty", nullptr, "", nullptr},
                      DataDirCase{"homeRelative", "./x", "me", nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace

// ---- the commit count (the web page copies the file after each) ----------

TEST_F(PrefsStore, CountsEachCommitOnceAndABatchAsOne) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    // Counts are compared with this starting point, so any commits made by opening the store do
    // not matter.
    const long start = p.commits();
    p.setString("player_Color", "Red");
    EXPECT_EQ(p.commits(), start + 1);
    {
        Prefs::Batch outer(p);
        p.setString("pawns_Red", "1,21,28;0,00,00;0,00,00;0,00,00");
        {
            Prefs::Batch inner(p);
            p.setString("currentColor", "Red");
        }
        p.deleteKey("AI_3");
        // The inner batch has already ended here, so this also shows that closing a nested batch
        // commits nothing.
        EXPECT_EQ(p.commits(), start + 1) << "nothing reaches the file before the outermost batch ends";
    }
    // Two sets and a delete inside the batches add one commit, which with the single write before
    // them makes two.
    EXPECT_EQ(p.commits(), start + 2);
    p.deleteAll();
    EXPECT_EQ(p.commits(), start + 3);
}

TEST_F(PrefsStore, CountsNoCommitWhenNothingReachesAFile) {
    Prefs p;  // never opened: the store lives in memory
    p.setInt("s_speed", 2);
    { Prefs::Batch b(p); p.setString("currentColor", "Blue"); }
    // Neither the plain write nor the end of the batch may count, because there is no file to
    // copy.
    EXPECT_EQ(p.commits(), 0);
}
