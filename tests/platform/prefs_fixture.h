#pragma once
// The preference store's test helpers: a temporary folder, a direct SQLite
// connection that looks at or tampers with the file as another program
// would, byte-level file access, and a fixture with a store path.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace prefs_test {

namespace fs = std::filesystem;
using zk::Prefs;
using Contents = std::map<std::string, Prefs::Value>;

class TempDir {
public:
    TempDir() : TempDir(fs::temp_directory_path().string()) {}
    explicit TempDir(const std::string& base) {
        std::string pattern = (fs::path(base) / "zk_prefs_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// A direct connection, to look at or tamper with the file as another program would.
class Db {
public:
    explicit Db(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    /// The first column of the first row, as text ("" when there is none).
    std::string one(const char* sql) {
        std::string out;
        auto first = [](void* o, int, char** v, char**) -> int {
            *static_cast<std::string*>(o) = v[0] ? v[0] : "NULL";
            return 1;
        };
        sqlite3_exec(db_, sql, first, &out, nullptr);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string readBytes(const std::string& path) {
    std::error_code ec;
    std::string bytes(static_cast<size_t>(fs::file_size(path, ec)), '\0');
    if (ec) return "";
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

inline void set(Prefs& p, const std::string& key, const Prefs::Value& v) {
    if (auto* i = std::get_if<int>(&v)) p.setInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) p.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) p.setString(key, *s);
}

/// Equal values, floats down to the bit (so -0 differs from 0).
inline bool same(const Prefs::Value& a, const Prefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

inline bool same(const Contents& a, const Contents& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
               return x.first == y.first && same(x.second, y.second);
           });
}

inline int preferenceStoreLines() {
    int n = 0;
    for (auto& l : zk::Log::lines()) n += l.starts_with("Preference store");
    return n;
}

/// Files in the store's folder whose names start with `prefix`, sorted.
inline std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

/// The store a player left: a stored game and a setting.
inline void makeStoredGame(const std::string& path) {
    Prefs p;
    p.open(path);
    p.setString("player_Color", "Green");
    p.setString("pawns_Green", "1,21,28;1,24,25;0,00,00;0,00,00");
    p.setInt("tutorialStart", 0);
    p.setFloat("s_volume", 0.5f);
}

/// Empty when `p` holds the stored game of makeStoredGame.
inline std::string holdsStoredGame(const Prefs& p) {
    if (p.getString("player_Color") != "Green" || p.getString("pawns_Green") != "1,21,28;1,24,25;0,00,00;0,00,00" ||
        p.getInt("tutorialStart", 1) != 0 || p.getFloat("s_volume") != 0.5f)
        return "the stored game is not there";
    return "";
}

inline const char* modeName(Prefs::Mode m) {
    switch (m) {
        case Prefs::Mode::Memory: return "Memory";
        case Prefs::Mode::File: return "File";
        case Prefs::Mode::ReadOnly: return "ReadOnly";
        case Prefs::Mode::InUse: return "InUse";
    }
    return "?";
}

/// Everything in a folder with its bytes: what a run must leave as it found.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        out[name] = fs::is_symlink(e.symlink_status()) ? "link"
                    : fs::is_directory(e.symlink_status()) ? "folder"
                                                            : readBytes(e.path().string());
    }
    return out;
}

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zk::Log::setCapture(true);
        zk::Log::clear();
    }
    void TearDown() override {
        zk::Log::clear();
        zk::Log::setCapture(false);
    }
    /// A fresh handle on the same file, as the next run of the game sees it.
    std::unique_ptr<Prefs> reopen() {
        auto p = std::make_unique<Prefs>();
        EXPECT_TRUE(p->open(path));
        return p;
    }

    TempDir dir;
    std::string path = dir.path() + "/user/zarnok/prefs.sqlite3";  // folders do not exist yet
};

/// Runs `body` in a child process and returns what it reports (empty: all held).
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        const std::string report = body();
        if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child died: status " + std::to_string(status) + ")";
    return report;
}

/// As above, but under root the child first becomes a plain user owning
/// `folder`, so that file modes bind it as they bind a player.
inline std::string inChild(const std::string& folder, const std::function<std::string()>& body) {
    return inChild([&]() -> std::string {
        if (geteuid() == 0) {
            const uid_t nobody = 65534;
            std::error_code ec;
            for (const auto& e : fs::recursive_directory_iterator(folder, ec)) lchown(e.path().c_str(), nobody, nobody);
            if (lchown(folder.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                return "cannot become a plain user";
        }
        return body();
    });
}

}  // namespace prefs_test
