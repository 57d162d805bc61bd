// The store's file after each commit: the main file alone holds the game, the
// journal stays a few pages (a nearly full disk keeps saving), no shared
// memory is mapped, and a store an earlier version kept in WAL mode (a kill
// leaving it all in the "-wal") opens with its game.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/prefs_sql.h"
#include "prefs_fixture.h"

namespace {

using namespace prefs_test;

using PrefsJournal = PrefsFixture;

/// The store's files beside it, the lock aside: what a player's folder holds.
std::vector<std::string> storeFiles(const std::string& path) {
    auto files = filesStartingWith(fs::path(path).parent_path(), "prefs.sqlite3");
    std::erase(files, "prefs.sqlite3.lock");
    return files;
}

/// The game in a copy of the main file alone (a backup, a move to another device).
std::string copyHoldsStoredGame(const std::string& path, const std::string& copy) {
    std::error_code ec;
    fs::remove(copy, ec);
    fs::copy_file(path, copy, ec);
    if (ec) return "no copy: " + ec.message();
    Prefs p;
    if (!p.open(copy)) return "the copy does not open";
    return holdsStoredGame(p);
}

/// One turn change as the game commits it: the mover's pawns and the next
/// team (the computer teams move; Green's pawns stay as stored).
void commitTurn(Prefs& p, int turn) {
    static const char* teams[] = {"Blue", "Green", "Red", "Yellow"};
    Prefs::Batch batch(p);
    const std::string from = std::to_string(10 + turn * 7 % 30);
    if (turn % 4 != 1) p.setString(std::string("pawns_") + teams[turn % 4], "1," + from + ",28;1,24,25;0,00,00;0,00,00");
    p.setString("currentColor", teams[(turn + 1) % 4]);
    p.setInt("diceResult", turn % 6 + 1);
}

// The whole store is in the main file after each commit, also when the game
// is killed: there is no other file beside it to lose or to damage.
TEST_F(PrefsJournal, AfterEachCommitTheMainFileAloneHoldsTheGameEvenAfterAKill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        makeStoredGame(path);
        Prefs p;  // never closed: the kill ends it
        p.open(path);
        if (!p.canSave()) _exit(2);
        for (int turn = 0; turn < 20; ++turn) {
            commitTurn(p, turn);
            const bool lone = storeFiles(path) == std::vector<std::string>{"prefs.sqlite3"};
            if (!lone || !copyHoldsStoredGame(path, dir.path() + "/backup.sqlite3").empty()) _exit(4);
        }
        if (write(ready[1], "k", 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    char got = 0;
    EXPECT_EQ(read(ready[0], &got, 1), 1) << "the main file did not hold the game after some commit";
    close(ready[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(storeFiles(path), std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_EQ(copyHoldsStoredGame(path, dir.path() + "/backup.sqlite3"), "");
    Prefs p;
    ASSERT_TRUE(p.open(dir.path() + "/backup.sqlite3"));
    EXPECT_EQ(p.getString("currentColor"), "Blue");  // after turn 19, Yellow's
    EXPECT_EQ(p.getInt("diceResult"), 2);
}

// ---- a store an earlier version kept in WAL mode -----------------------------

/// The store as an earlier version left it when killed: WAL mode, the game
/// in the "-wal" only, the main file one empty page.
void makeKilledWalStore(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, zk::prefs_sql::kCreateTable, nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES ('player_Color', 'string', 'Green'), "
                     "('pawns_Green', 'string', '1,21,28;1,24,25;0,00,00;0,00,00'), ('tutorialStart', 'int', 0), "
                     "('s_volume', 'float', 0.5)",
                     nullptr, nullptr, nullptr);
        kill(getpid(), SIGKILL);
    }
    waitpid(pid, nullptr, 0);
}

struct WalCase {
    const char* name;
    std::function<void(const std::string& path)> after;  // what happened to it since
};

void PrintTo(const WalCase& c, std::ostream* os) { *os << c.name; }

class PrefsOldWal : public PrefsFixture, public ::testing::WithParamInterface<WalCase> {};

TEST_P(PrefsOldWal, OpensWithItsGameAndMovesItIntoTheMainFile) {
    makeKilledWalStore(path);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u) << "the kill left no WAL";
    ASSERT_NE(copyHoldsStoredGame(path, dir.path() + "/before.sqlite3"), "") << "the main file already held the game";
    zk::Log::clear();
    GetParam().after(path);
    const bool shmFolder = fs::is_directory(path + "-shm");
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        EXPECT_EQ(p.mode(), Prefs::Mode::File);
        EXPECT_TRUE(p.canSave());
        EXPECT_EQ(holdsStoredGame(p), "");
        EXPECT_EQ(preferenceStoreLines(), 0);
        // Open, and the WAL gone: the main file alone holds the game.
        const std::vector<std::string> left = shmFolder ? std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3-shm"}
                                                        : std::vector<std::string>{"prefs.sqlite3"};
        EXPECT_EQ(storeFiles(path), left);
        EXPECT_EQ(copyHoldsStoredGame(path, dir.path() + "/copy.sqlite3"), "");
        p.setInt("after", 7);
    }
    EXPECT_EQ(Db(path).one("PRAGMA journal_mode"), "delete");
    auto p = reopen();
    EXPECT_EQ(holdsStoredGame(*p), "");
    EXPECT_EQ(p->getInt("after"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, PrefsOldWal,
    ::testing::Values(WalCase{"asTheKillLeftIt", [](const std::string&) {}},
                      WalCase{"shmRemoved", [](const std::string& p) { fs::remove(p + "-shm"); }},
                      // Another program cut the shared memory short.
                      WalCase{"shmCutToNothing", [](const std::string& p) { fs::resize_file(p + "-shm", 0); }},
                      // The WAL's index is never opened: not even a folder in its place stops the game.
                      WalCase{"aFolderWhereTheShmGoes",
                              [](const std::string& p) {
                                  fs::remove(p + "-shm");
                                  fs::create_directory(p + "-shm");
                              }}),
    [](const auto& c) { return std::string(c.param.name); });

struct WalDamageCase {
    const char* name;
    std::function<void(const std::string& wal)> damage;
};

void PrintTo(const WalDamageCase& c, std::ostream* os) { *os << c.name; }

class PrefsDamagedWal : public PrefsFixture, public ::testing::WithParamInterface<WalDamageCase> {};

// SQLite skips a WAL whose header is bad without a word: the game in it
// would be lost with no trace. It is set aside with its store instead.
TEST_P(PrefsDamagedWal, IsSetAsideWithItsStoreAndTheRunStartsEmpty) {
    makeKilledWalStore(path);
    GetParam().damage(path + "-wal");
    const std::string store = readBytes(path), wal = readBytes(path + "-wal");
    zk::Log::clear();
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        EXPECT_TRUE(p.canSave());
        EXPECT_TRUE(p.all().empty());
        EXPECT_EQ(zk::Log::count("Preference store damaged, starting empty: " + path), 1);
        p.setString("player_Color", "Red");
    }
    const std::string folder = fs::path(path).parent_path();
    const auto aside = filesStartingWith(folder, "prefs.sqlite3.damaged-");
    ASSERT_GE(aside.size(), 2u);  // the store, its "-shm" and its "-wal"
    EXPECT_TRUE(readBytes(folder + "/" + aside[0]) == store);
    EXPECT_TRUE(readBytes(folder + "/" + aside[0] + "-wal") == wal) << "the WAL set aside is not the one found";
    EXPECT_EQ(reopen()->getString("player_Color"), "Red");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PrefsDamagedWal,
    ::testing::Values(WalDamageCase{"magicOverwritten", [](const std::string& w) { writeBytes(w, std::string(4, '\0')); }},
                      // A salt byte: only the header's checksum tells.
                      WalDamageCase{"saltByteChanged",
                                    [](const std::string& w) {
                                        writeBytes(w, std::string(1, static_cast<char>(readBytes(w)[17] ^ 0x40)), 17);
                                    }},
                      WalDamageCase{"cutInsideTheHeader", [](const std::string& w) { fs::resize_file(w, 20); }}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- a nearly full disk --------------------------------------------------------

constexpr uintmax_t kRoomLeft = 200 * 1024;

/// In the child: a disk with kRoomLeft free under `folder` (a small tmpfs in
/// a mount namespace of its own), or, where no file system can be mounted,
/// a file-size limit of as much. Says which it made.
std::string leaveLittleRoom(const std::string& folder) {
    fs::create_directories(folder);
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0) {
        struct statvfs st {};
        statvfs(folder.c_str(), &st);
        const uintmax_t free = uintmax_t(st.f_bavail) * st.f_frsize;
        writeBytes(folder + "/filler", std::string(static_cast<size_t>(free - kRoomLeft), 'f'));
        return "tmpfs";
    }
    const rlimit limit{kRoomLeft, kRoomLeft};
    setrlimit(RLIMIT_FSIZE, &limit);
    return "file-size limit";
}

// A whole game of four teams is some 590 commits (291 turns in one measured
// game): 600 turn changes here, each its own commit.
TEST_F(PrefsJournal, AWholeGameKeepsSavingWithLittleRoomOnTheDisk) {
    const std::string disk = dir.path() + "/disk";
    const std::string store = disk + "/zarnok/prefs.sqlite3";
    // As it is: only root may mount the small disk.
    const std::string report = inChild([&]() -> std::string {
        const std::string made = leaveLittleRoom(disk);
        std::string r;
        {
            Prefs p;
            if (!p.open(store)) return made + ": the store does not open";
            p.setString("player_Color", "Green");
            for (const char* k : {"AI_1", "AI_2", "AI_3"}) p.setString(k, "easy");
            for (int turn = 0; turn < 600 && r.empty(); ++turn) {
                commitTurn(p, turn);
                if (!p.canSave()) r = made + ": turn " + std::to_string(turn) + " was not saved; ";
            }
        }
        Prefs p;
        p.open(store);
        if (p.getString("currentColor") != "Blue" || p.getInt("diceResult") != 6) r += made + ": the last turn is lost; ";
        return r;
    });
    EXPECT_EQ(report, "");
}

}  // namespace
