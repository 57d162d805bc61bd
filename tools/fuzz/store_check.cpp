/*
 * Tests the prefs store by handing it a file made from the input and comparing what it does with a
 * model kept beside it. The first byte chooses between raw bytes as the file and a sound database
 * built from rows, with or without writes afterwards. One Reader passes through all the steps, so
 * their order decides which bytes each gets. For a built file the expected contents are worked out
 * separately from the store; for any file it takes, the contents must survive a close and a second
 * open. Runs share one work folder, whose store is wiped at the start of each.
 */
#include "store_check.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "dice/diceTally.h"
#include "game/stored_game.h"
#include "platform/prefs.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;
using zk::Prefs;
using Contents = std::map<std::string, Prefs::Value>;

// Every key of the game: the rows and writes pick among them often.
const char* const kGameKeys[] = {"player_Color", "tutorialStart", "AI_difficulty", "unlocked_strategic", "AI_1",
                                 "AI_2", "AI_3", "pawns_Blue", "pawns_Green", "pawns_Red", "pawns_Yellow",
                                 "currentColor", "s_speed", "s_volume", "mutedMusic", "camMove",
                                 "dice_player", "dice_computer", "dice_guaranteed"};
// Only the first three are types that the table's check allows; rows with the empty name or "INT"
// must be skipped by the store.
const char* const kTypeNames[] = {"int", "float", "string", "bool", "", "INT"};

/// The folder of one run: in memory where the system has one, so a run is quick.
const std::string& workDir() {
    // Never destroyed: the clean-up at exit still reads it.
    static const std::string* dir = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "zarnok-fuzz-store-XXXXXX").string();
        // mkdtemp fills in the X's of tmpl in place. On failure the name is left empty, which
        // storeCheck reports and the clean-up at exit passes over.
        auto* made = new std::string(mkdtemp(tmpl.data()) ? tmpl : "");
        std::atexit([] {
            std::error_code ec;
            if (!workDir().empty()) fs::remove_all(workDir(), ec);
        });
        return made;
    }();
    return *dir;
}

/// Reads the input front to back; past its end every read gives zeros.
class Reader {
public:
    // Keeps a view, not a copy, so the input must outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}
    bool done() const { return at_ >= in_.size(); }
    uint8_t byte() { return done() ? 0 : static_cast<uint8_t>(in_[at_++]); }
    // Near the end this gives fewer than n bytes, so callers that need a fixed size pad the result
    // themselves.
    std::string bytes(size_t n) {
        const std::string_view s = in_.substr(std::min(at_, in_.size()), n);
        at_ += s.size();
        return std::string(s);
    }
    std::string key() {
        const uint8_t n = byte();
        // A set high bit picks a game key: 0x87 gives index 7, "pawns_Blue". Otherwise the byte is
        // a length below 24: 0x19 is 25, so one byte follows as the key, and 0x18 makes an empty
        // key.
        if (n & 0x80) return kGameKeys[(n & 0x7f) % std::size(kGameKeys)];
        return bytes(n % 24);
    }

private:
    std::string_view in_;
    size_t at_ = 0;
};

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        out[e.path().filename().string()] = e.is_regular_file() ? fileBytes(e.path()) : "(not a file)";
    // The lock file is left out, so its appearing during an open does not count as a change to the
    // store.
    out.erase("prefs.sqlite3.lock");
    return out;
}

bool same(const Contents& a, const Contents& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        const float* f = std::get_if<float>(&i->second);
        // Floats are compared by their bits, so 0.0 and -0.0 count as different, which a plain
        // comparison would miss.
        if (f ? std::memcmp(f, &std::get<float>(j->second), sizeof(float)) != 0 : i->second != j->second) return false;
    }
    return true;
}

/// A row as the store's rules read it: the value, or none when it is skipped.
struct Row {
    std::string key, type;
    int kind = 0;  // 0 integer, 1 real, 2 text, 3 blob
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

std::optional<Prefs::Value> expectedValue(const Row& r) {
    // The declared type and the kind SQLite holds must both fit, and the number must fit an int:
    // 2147483648 is skipped, not wrapped.
    if (r.type == "int" && r.kind == 0 && r.integer >= std::numeric_limits<int>::min() &&
        r.integer <= std::numeric_limits<int>::max())
        return static_cast<int>(r.integer);
    // Infinities pass, but a finite value beyond FLT_MAX, such as 1e39, is skipped, since it has
    // no place in a float's range.
    if (r.type == "float" && r.kind == 1 && !std::isnan(r.real) && (std::isinf(r.real) || std::fabs(r.real) <= FLT_MAX))
        return static_cast<float>(r.real);
    if (r.type == "string" && r.kind == 2) return r.text;
    return std::nullopt;
}

std::vector<Row> readRows(Reader& in) {
    std::vector<Row> rows;
    const int n = in.byte() % 24;
    for (int i = 0; i < n && !in.done(); ++i) {
        Row r;
        r.key = in.key();
        r.type = kTypeNames[in.byte() % std::size(kTypeNames)];
        r.kind = in.byte() % 4;
        const std::string raw = in.bytes(in.byte() % 40);
        std::string eight = raw.substr(0, 8);
        eight.resize(8, '\0');
        // The same eight bytes are read as an integer and as a real, and the raw bytes serve as
        // text or blob; kind decides which one is written.
        std::memcpy(&r.integer, eight.data(), 8);
        // Multiples of three shrink to their last two digits: 303 becomes 3 and -303 becomes -3,
        // while 304 stays. The real is read from the untouched bytes.
        if (r.integer % 3 == 0) r.integer %= 100;  // small numbers, as the game stores, come often
        std::memcpy(&r.real, eight.data(), 8);
        r.text = raw;
        rows.push_back(std::move(r));
    }
    return rows;
}

/// Puts the rows into a sound store past its checks, as another program could.
std::string writeRows(const std::string& path, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "a fresh store did not open";
    // The table as the store makes it, in a small file.
    sqlite3_exec(db,
                 "PRAGMA page_size = 512; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                 "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL); "
                 "PRAGMA ignore_check_constraints = ON; BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &s, nullptr);
    for (const Row& r : rows) {
        // SQLITE_STATIC makes SQLite use the row's own memory, so rows must stay unchanged until
        // the step is done. An empty string still has a non-null pointer and is bound as empty
        // text, not NULL.
        sqlite3_bind_text(s, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, r.type.data(), static_cast<int>(r.type.size()), SQLITE_STATIC);
        if (r.kind == 0) sqlite3_bind_int64(s, 3, r.integer);
        if (r.kind == 1) sqlite3_bind_double(s, 3, r.real);  // SQLite keeps no NaN: it stores NULL, refused
        if (r.kind == 2) sqlite3_bind_text(s, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
        if (r.kind == 3) sqlite3_bind_blob(s, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
        // A refused NaN row fails alone: the transaction goes on and an earlier row of the same
        // key stays, just as expectedContents reckons.
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return "";
}

/// What the rows leave readable: the last row of a key wins (INSERT OR REPLACE).
Contents expectedContents(const std::vector<Row>& rows) {
    std::map<std::string, const Row*> last;
    for (const Row& r : rows)
        if (!(r.kind == 1 && std::isnan(r.real))) last[r.key] = &r;  // a NaN row was refused
    Contents c;
    // A last row that cannot be read hides the earlier ones: a good "int" row for AI_1 followed by
    // an "INT" row leaves no AI_1 at all.
    for (auto& [key, row] : last)
        if (auto v = expectedValue(*row)) c[key] = *v;
    return c;
}

/// Writes from the input through the store, mirrored on `model`.
void applyWrites(Reader& in, Prefs& p, Contents& model) {
    // Batches may nest, and the latest opened is ended first. Those still open are ended when this
    // returns, before storeCheck asks whether saving worked and closes the store.
    std::vector<std::unique_ptr<Prefs::Batch>> batches;
    for (int i = 0; i < 64 && !in.done(); ++i) {
        const uint8_t op = in.byte() % 8;
        const std::string key = in.key();
        switch (op) {
            case 0: {
                // The byte is taken as signed, so 0xFF writes -1 and negative values are covered.
                const int v = static_cast<int8_t>(in.byte());
                p.setInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                std::string raw = in.bytes(4);
                raw.resize(4, '\0');
                float f;
                std::memcpy(&f, raw.data(), 4);
                p.setFloat(key, f);
                if (!std::isnan(f)) model[key] = f;  // a NaN is refused, the old value stays
                break;
            }
            case 2: case 3: {
                const std::string v = in.bytes(in.byte() % 32);
                p.setString(key, v);
                model[key] = v;
                break;
            }
            case 4: p.deleteKey(key); model.erase(key); break;
            // The second byte makes a full wipe rarer, so that most runs of writes keep something
            // to compare.
            case 5: if (in.byte() % 8 == 0) { p.deleteAll(); model.clear(); } break;
            case 6: batches.push_back(std::make_unique<Prefs::Batch>(p)); break;
            case 7: if (!batches.empty()) batches.pop_back(); break;
        }
    }
}

/// The game's reading of the store decides on anything it holds, without a
/// scene: the tutorial flag, the dice counts, and a stored game restored or
/// discarded whole.
std::string checkStoredGame(const Prefs& p) {
    using zarnok::tally::Thrower;
    for (Thrower who : {Thrower::Player, Thrower::Computer, Thrower::Guaranteed})
        for (int n : zarnok::tally::readCounts(p, who).n)
            if (n < 0) return "a negative dice count";
    const int flag = zarnok::tutorialFlag(p);
    // The key and its type are tested first, because at() throws on a missing key and only a
    // stored int has to come back unchanged.
    if (p.hasKey("tutorialStart") && std::holds_alternative<int>(p.all().at("tutorialStart")) &&
        flag != p.getInt("tutorialStart"))
        return "the tutorial flag is not read as stored";
    if (!zarnok::storedGameExists(p)) return "";
    const auto fault = zarnok::storedGameFault(p);
    // rfind from position 0 is a prefix test. A discarded game is a fine outcome here; only the
    // form of its message is checked.
    if (fault && fault->rfind("Stored game discarded: \"", 0) != 0) return "a fault line of another form: " + *fault;
    return "";
}

}  // namespace

std::string storeCheck(std::string_view input) {
    if (workDir().empty()) return "no work folder";
    const fs::path folder = fs::path(workDir()) / "store";
    const std::string path = (folder / "prefs.sqlite3").string();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);

    Reader in(input);
    // 0 writes raw bytes, 1 builds rows, 2 builds rows and then applies writes; a first byte of 4
    // gives 1. An empty input gives 0 and so an empty file.
    const uint8_t form = in.byte() % 3;
    std::optional<Contents> expected;
    if (form == 0) {
        // Asks for more than is left and so gets the whole rest. The unnamed stream closes at the
        // end of the statement, so the file is complete before it is read back.
        std::ofstream(path, std::ios::binary) << in.bytes(input.size());
    } else {
        const std::vector<Row> rows = readRows(in);
        if (std::string f = writeRows(path, rows); !f.empty()) return f;
        expected = expectedContents(rows);
    }
    // Both copies are taken before the store opens the file, since they are what its behaviour is
    // measured against.
    const std::string found = fileBytes(path);
    const auto before = snapshot(folder);

    Prefs p;
    p.open(path);
    std::vector<std::string> aside;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-")) aside.push_back(e.path().string());
    if (!aside.empty()) {
        // Setting a file aside is right only for raw bytes. It must then keep the found bytes
        // exactly, in a single file, and leave an empty working store in its place.
        if (expected) return "a sound store was set aside";
        if (aside.size() != 1 || fileBytes(aside[0]) != found) return "the file set aside is not the one found";
        if (p.mode() != Prefs::Mode::File || !p.all().empty()) return "no fresh store after the set-aside";
    } else if (p.mode() != Prefs::Mode::File) {
        if (expected) return "a sound store did not open";
        // A store that declines a file without setting it aside must leave the folder as it was.
        if (snapshot(folder) != before) return "a store that was not taken was changed";
    }
    if (expected && !same(p.all(), *expected)) return "what was read is not what the file holds";
    if (std::string f = checkStoredGame(p); !f.empty()) return f;
    if (p.mode() != Prefs::Mode::File) return "";

    // The store took the file: it takes it again, and what is written comes back.
    Contents model = p.all();
    if (form == 2) applyWrites(in, p, model);
    if (!same(p.all(), model)) return "the store's contents differ from the writes";
    if (!p.canSave()) return "writes to a sound store failed";
    // Closed before the second open, so that the comparison below sees what reached the file and
    // not what p holds in memory.
    p.close();
    Prefs again;
    again.open(path);
    if (again.mode() != Prefs::Mode::File) return "a store taken once is not taken again";
    // A file set aside at the first open is still in the folder, so finding one is a fault only if
    // there was none before.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-") && aside.empty())
            return "a store taken once was set aside at the next open";
    if (!same(again.all(), model)) return "what was written did not come back";
    return "";
}

}  // namespace fuzz
