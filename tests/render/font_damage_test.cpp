// A damaged font file never crashes the game: the check refuses it before
// stb_truetype reads it, and the renderer falls back to the system's copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/log.h"
#include "platform/sdl/font.h"
#include "platform/sdl/ttf_check.h"
#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so callers that need a real font assert that it is not empty.
Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Font files store numbers high byte first: bytes 0x01 0x02 read as 258. There is no bounds check,
// so offsets must come from an intact font.
uint32_t u16(const Bytes& b, size_t at) { return uint32_t{b[at]} << 8 | b[at + 1]; }
uint32_t u32(const Bytes& b, size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }
// Only the low 16 bits of the value are stored, and the vector never changes size.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xffff);
}

/// The directory record of a table (its offset in the file is at +8, its length at +12).
size_t record(const Bytes& b, const char* tag) {
    // The table count is at byte 4, the directory starts at byte 12 and each record takes 16
    // bytes, so the second record is at 28.
    for (size_t i = 0; i < u16(b, 4); ++i)
        if (std::equal(tag, tag + 4, b.begin() + 12 + 16 * static_cast<long>(i))) return 12 + 16 * i;
    // ADD_FAILURE marks the test failed but does not return, so the first record's offset is
    // handed back to give the caller something to go on with.
    ADD_FAILURE() << "the font has no " << tag;
    return 12;
}
size_t tableAt(const Bytes& b, const char* tag) { return u32(b, record(b, tag) + 8); }

/// Where glyph `g`'s outline starts in the file.
size_t glyphAt(const Bytes& b, uint32_t g) {
    const size_t loca = tableAt(b, "loca");
    // The field at head + 50 tells how glyph offsets are stored. With 0 they are 16-bit and
    // halved, so the value is doubled; otherwise they are 32-bit. For glyph 36 that reads at loca
    // + 72 or loca + 144.
    const size_t rel = u16(b, tableAt(b, "head") + 50) == 0 ? 2 * u16(b, loca + 2 * g) : u32(b, loca + 4 * g);
    return tableAt(b, "glyf") + rel;
}

/// The character map's subtable of format `format`.
size_t cmapAt(const Bytes& b, uint32_t format) {
    const size_t cmap = tableAt(b, "cmap");
    for (size_t i = 0; i < u16(b, cmap + 2); ++i) {
        // Map records are 8 bytes each from cmap + 4, with the subtable's offset in their last
        // four bytes, counted from the start of the cmap table.
        const size_t sub = cmap + u32(b, cmap + 4 + 8 * i + 4);
        if (u16(b, sub) == format) return sub;
    }
    ADD_FAILURE() << "no character map of format " << format;
    return cmap;
}

/// The font as one whose Unicode map is of format 4 only (the full map of
/// format 12 is hidden), so that the damage below is in the map that is read.
Bytes withFormat4Map(Bytes b) {
    // The font is taken by value, so the caller's bytes stay intact. Each record whose subtable is
    // not of format 4 gets platform number 7 in place of its own; the subtable itself is left
    // alone.
    const size_t cmap = tableAt(b, "cmap");
    for (size_t i = 0; i < u16(b, cmap + 2); ++i)
        if (u16(b, cmap + u32(b, cmap + 4 + 8 * i + 4)) != 4) put16(b, cmap + 4 + 8 * i, 7);
    return b;
}

// A fixed seed gives the same bytes in each run, so a failure can be repeated.
Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& c : out) c = static_cast<uint8_t>(rng());
    return out;
}

/// Glyph 36 has an outline in every DejaVu face (a letter of the Latin alphabet).
constexpr uint32_t kLetter = 36;

// One way to spoil a font. The function takes its own copy of the good bytes, so damages do not
// add up from one case to the next.
struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> make;
};

const std::vector<Damage>& damages() {
    // Built on the first call and shared by both tests that walk it, so a new entry here is
    // checked by the font check and by the font loader alike.
    static const std::vector<Damage> all = {
        {"empty", [](Bytes) { return Bytes{}; }},
        {"the first 11 bytes", [](Bytes b) { return Bytes(b.begin(), b.begin() + 11); }},
        {"cut after 1 KB", [](Bytes b) { return Bytes(b.begin(), b.begin() + 1024); }},
        {"cut in half", [](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
        {"random bytes", [](Bytes) { return randomBytes(64 * 1024, 7); }},
        {"random bytes after a TrueType header",
         [](Bytes) {
             // Only the first four bytes are made right; the table count and the directory after
             // them stay random, so the refusal cannot rest on the version number alone.
             Bytes r = randomBytes(64 * 1024, 8);
             put32(r, 0, 0x00010000);
             return r;
         }},
        {"a font collection", [](Bytes b) { return put32(b, 0, 0x74746366), b; }},
        {"a table longer than the file", [](Bytes b) { return put32(b, record(b, "glyf") + 12, 0xfffffff0u), b; }},
        {"no character map", [](Bytes b) { return b[record(b, "cmap")] = 'x', b; }},
        {"an unknown glyph index format", [](Bytes b) { return put16(b, tableAt(b, "head") + 50, 7), b; }},
        {"no metrics", [](Bytes b) { return put16(b, tableAt(b, "hhea") + 34, 0), b; }},
        {"more metrics than glyphs", [](Bytes b) { return put16(b, tableAt(b, "hhea") + 34, 0xffff), b; }},
        {"ascent at the descent",
         [](Bytes b) { return put16(b, tableAt(b, "hhea") + 4, u16(b, tableAt(b, "hhea") + 6)), b; }},
        {"glyph offsets going backwards",
         [](Bytes b) {
             // A glyph ends where the next one starts. Zeroing the entry of glyph 37 puts the end
             // of glyph 36 before its beginning. The entry is 2 or 4 bytes wide depending on the
             // format in head.
             const size_t loca = tableAt(b, "loca");
             if (u16(b, tableAt(b, "head") + 50) == 0)
                 put16(b, loca + 2 * (kLetter + 1), 0);
             else
                 put32(b, loca + 4 * (kLetter + 1), 0);
             return b;
         }},
        {"a glyph's points past its end", [](Bytes b) { return put16(b, glyphAt(b, kLetter) + 10, 0xfffe), b; }},
        {"a composite glyph made of itself",
         [](Bytes b) {
             // The glyph header is 10 bytes long, so the first part's flags are at + 10 and its
             // glyph number at + 12. A reader that followed the part without a limit would never
             // finish.
             const size_t g = glyphAt(b, kLetter);
             put16(b, g, 0xffff);          // a composite
             put16(b, g + 10, 0x0002);     // one part placed by x and y bytes
             put16(b, g + 12, kLetter);    // the part: this very glyph
             return b;
         }},
        {"a composite naming a glyph the font has not",
         [](Bytes b) {
             // Same layout as the self-made composite above, but the part's number is 65520,
             // beyond the font's last glyph.
             const size_t g = glyphAt(b, kLetter);
             put16(b, g, 0xffff);
             put16(b, g + 10, 0x0002);
             put16(b, g + 12, 0xfff0);
             return b;
         }},
        {"a character map with more groups than it holds",
         [](Bytes b) { return put32(b, cmapAt(b, 12) + 12, 0x0fffffffu), b; }},
        {"a character map search that runs off",
         [](Bytes b) {
             // The full map has to be hidden first, or the spoiled field would sit in a map that
             // is passed over.
             b = withFormat4Map(b);
             return put16(b, cmapAt(b, 4) + 8, 0xfffe), b;
         }},
        {"a character map segment past the table",
         [](Bytes b) {
             b = withFormat4Map(b);
             const size_t sub = cmapAt(b, 4);
             // The field holds twice the segment count. Three arrays of two bytes per segment and
             // a two-byte gap come before the glyph list offsets, hence 16 + 6 * segments: with 3
             // segments, byte 34.
             const uint32_t segments = u16(b, sub + 6) / 2;
             put16(b, sub + 16 + 6 * segments, 0xfff0);  // the first segment's glyph list offset
             return b;
         }},
        {"a kerning lookup list past its table",
         [](Bytes b) { return put16(b, tableAt(b, "GPOS") + 8, 0xfff0), b; }},
    };
    return all;
}

// The process id in the name keeps test runs going on at the same time from overwriting each
// other's files.
fs::path writeTemp(const Bytes& b, const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("zarnok-font-" + std::to_string(::getpid()) + "-" + name + ".ttf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone loads the path.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    return p;
}

}  // namespace

// Guards against a check that is too strict: intact fonts must give an empty problem text.
TEST(FontCheck, EveryFaceOfTheSystemsDejaVuPasses) {
    int faces = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(zk::systemFontPath()).parent_path())) {
        if (entry.path().extension() != ".ttf") continue;
        EXPECT_EQ(zk::ttfProblem(readFile(entry.path())), "") << entry.path();
        ++faces;
    }
    // Without this count, a folder with no .ttf files would pass having tested nothing.
    EXPECT_GT(faces, 0);
}

TEST(FontCheck, EveryDamageIsRefusedWithAReason) {
    const Bytes font = readFile(zk::systemFontPath());
    ASSERT_FALSE(font.empty());
    // Hiding the full map must be harmless by itself. Otherwise the two damages built on
    // withFormat4Map could be refused for the hiding and not for the damage.
    EXPECT_EQ(zk::ttfProblem(withFormat4Map(font)), "") << "the font read by its map of format 4";
    for (const Damage& d : damages()) EXPECT_NE(zk::ttfProblem(d.make(font)), "") << d.name;
}

class FontDamage : public render_test::RenderTest {};

// Goes through the whole loader, where the FontCheck tests call the check alone: each damaged file
// must fail to load, be logged by path, and be passed over in a list of candidates.
TEST_F(FontDamage, ADamagedFontDoesNotLoadAndTheSystemsCopyStandsIn) {
    const Bytes font = readFile(zk::systemFontPath());
    ASSERT_FALSE(font.empty());
    int n = 0;
    for (const Damage& d : damages()) {
        const fs::path p = writeTemp(d.make(font), std::to_string(n++));
        // Clearing the log for each damage means the message found below comes from this load.
        zk::Log::clear();
        zk::Font damaged;
        EXPECT_FALSE(damaged.load(p.string())) << d.name;
        EXPECT_TRUE(zk::Log::contains("Font could not be read: " + p.string())) << d.name;
        zk::Font f;
        EXPECT_TRUE(f.loadFirst({p.string(), zk::systemFontPath()})) << d.name;
        // Laying out a word shows that the font which stood in really has glyphs to draw, beyond
        // loadFirst returning true.
        EXPECT_FALSE(f.layout("Zarnok", 20, zk::Vec2(0), zk::Vec2(0), zk::TextAnchor::UpperLeft, false).quads.empty())
            << d.name;
        // The checks in the loop are EXPECTs, which do not leave the test, so the file is removed
        // even after a failed one.
        fs::remove(p);
    }
}
