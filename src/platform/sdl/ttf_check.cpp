/*
 * Walks a font's tables ahead of stb_truetype and gives the first problem as text, or an empty
 * string when it finds none. Offsets and counts from the file are compared with the size of their
 * table before the bytes they lead to are read. The order of the checks matters, since later ones
 * use what earlier ones stored: the directory fills the table map, head gives the loca format,
 * maxp the glyph count, hhea the metric count, and loca the offsets for the glyph walk.
 */
#include "platform/sdl/ttf_check.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace zk {

namespace {

/// One table of the font: where it lies in the file.
struct Table {
    // at counts from the start of the file, while the offsets passed to need count from the start
    // of the table.
    uint64_t at = 0, size = 0;
    bool found = false;
};

/// Composite glyphs nest at most this deep (fonts use 1 or 2); stb_truetype
/// follows them by recursion, so a loop would never end.
constexpr int kMaxComponentDepth = 8;
/// A font file larger than this is not the game's font.
constexpr uint64_t kMaxFontBytes = 64u << 20;

class TtfCheck {
public:
    explicit TtfCheck(const std::vector<uint8_t>& ttf) : d_(ttf) {}

    std::string run() {
        if (d_.empty()) return "the file is empty";
        if (d_.size() > kMaxFontBytes) return "the file is too large for a font";
        // The chain stops at the first check that fails, so no check runs on values an earlier one
        // refused.
        if (!directory() || !head() || !maxp() || !hhea() || !hmtx() || !loca() || !glyphs() || !cmap() || !kern() ||
            !gpos())
            return problem_;
        return "";
    }

private:
    // Reads at an offset of the file; the caller has checked the bounds.
    uint32_t u8(uint64_t at) const { return d_[at]; }
    // Numbers in the file have their high byte first: 0x01 0x02 reads as 0x0102.
    uint32_t u16(uint64_t at) const { return u8(at) << 8 | u8(at + 1); }
    // The 16-bit cast restores the sign: 0xFFFF reads as -1.
    int32_t s16(uint64_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }

    // Keeps the first reason given, and returns false so that a check can report and leave in one
    // statement.
    bool fail(const std::string& why) {
        if (problem_.empty()) problem_ = why;
        return false;
    }
    /// `n` bytes at `rel` lie inside table `t`.
    static bool inside(const Table& t, uint64_t rel, uint64_t n) { return rel <= t.size && n <= t.size - rel; }
    // inside subtracts only once rel is known to fit, so neither a huge rel nor a huge n can wrap
    // round and pass.
    bool need(const Table& t, uint64_t rel, uint64_t n, const char* what) {
        return inside(t, rel, n) || fail(std::string(what) + " lies outside its table");
    }

    bool directory() {
        if (d_.size() < 12) return fail("the file is too short for a font");
        const uint32_t version = u32(0);
        if (version != 0x00010000 && version != 0x74727565 /* 'true' */)
            return fail("the file is not a TrueType font");
        const uint64_t count = u16(4);
        // A 12-byte header and 16 bytes per record: ten tables need at least 172 bytes.
        if (12 + 16 * count > d_.size()) return fail("the table directory runs past the end of the file");
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t rec = 12 + 16 * i;
            const uint64_t at = u32(rec + 8), size = u32(rec + 12);
            if (at > d_.size() || size > d_.size() - at) return fail("a table runs past the end of the file");
            std::string tag(reinterpret_cast<const char*>(&d_[rec]), 4);
            // stb_truetype takes the first table of a name.
            if (!tables_.count(tag)) tables_[tag] = Table{at, size, true};
        }
        // kern and GPOS are left out because their checks pass when the table is absent.
        for (const char* required : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            if (!table(required).found) return fail(std::string("the font has no ") + required + " table");
        return true;
    }

    // An absent table comes back with size 0 and found false, so need refuses to read even one
    // byte of it.
    Table table(const std::string& tag) const {
        auto it = tables_.find(tag);
        return it == tables_.end() ? Table{} : it->second;
    }

    bool head() {
        const Table t = table("head");
        if (!need(t, 0, 54, "the head table")) return false;
        const uint32_t unitsPerEm = u16(t.at + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384) return fail("the font's units per em are out of range");
        // Kept for loca, which takes its entry size from it.
        locaFormat_ = u16(t.at + 50);
        if (locaFormat_ > 1) return fail("the glyph index format is unknown");
        return true;
    }

    bool maxp() {
        const Table t = table("maxp");
        if (!need(t, 0, 6, "the maxp table")) return false;
        numGlyphs_ = u16(t.at + 4);
        return numGlyphs_ > 0 || fail("the font has no glyphs");
    }

    bool hhea() {
        const Table t = table("hhea");
        if (!need(t, 0, 36, "the hhea table")) return false;
        if (s16(t.at + 4) <= s16(t.at + 6)) return fail("the font's ascent is not above its descent");
        longMetrics_ = u16(t.at + 34);
        // Relies on maxp having run. The upper bound also keeps the subtraction in hmtx from
        // wrapping below zero.
        if (longMetrics_ < 1 || longMetrics_ > numGlyphs_) return fail("the font's count of metrics is out of range");
        return true;
    }

    bool hmtx() {
        // The first longMetrics_ glyphs take 4 bytes each and the rest 2: 100 glyphs with 90 long
        // metrics need 380 bytes.
        return need(table("hmtx"), 0, 4 * uint64_t{longMetrics_} + 2 * uint64_t{numGlyphs_ - longMetrics_},
                    "the hmtx table");
    }

    bool loca() {
        const Table t = table("loca");
        const uint64_t entry = locaFormat_ == 0 ? 2 : 4;
        if (!need(t, 0, entry * (uint64_t{numGlyphs_} + 1), "the loca table")) return false;
        const uint64_t glyf = table("glyf").size;
        // One entry more than there are glyphs, so that the last glyph has an end as well.
        glyphAt_.resize(numGlyphs_ + 1);
        for (uint32_t i = 0; i <= numGlyphs_; ++i) {
            // The short format stores half the offset: 50 stands for byte 100.
            glyphAt_[i] = locaFormat_ == 0 ? 2 * uint64_t{u16(t.at + 2 * i)} : uint64_t{u32(t.at + 4 * i)};
            if (glyphAt_[i] > glyf) return fail("a glyph lies outside the glyf table");
            // glyph subtracts neighbouring offsets to get a size, which would wrap if they went
            // backwards. Equal offsets are allowed and mean an empty glyph.
            if (i > 0 && glyphAt_[i] < glyphAt_[i - 1]) return fail("the glyph offsets go backwards");
        }
        return true;
    }

    bool glyphs() {
        const Table glyf = table("glyf");
        height_.assign(numGlyphs_, -1);
        // Each glyph is tried as a starting point at depth 0; those already reached as parts of
        // others return at once from height_.
        for (uint32_t g = 0; g < numGlyphs_; ++g)
            if (!glyph(glyf, g, 0)) return false;
        return true;
    }

    /// One glyph's outline, as stb_truetype walks it; composites down to
    /// their parts. height_ holds how deep a checked glyph nests (-1: not
    /// checked yet, -2: being checked).
    bool glyph(const Table& glyf, uint32_t g, int depth) {
        // Meeting -2 means the walk has come back to a glyph that is still open further up.
        if (height_[g] == -2) return fail("a composite glyph contains itself");
        // A measured glyph is not walked again, but its depth here still counts: one that nests 3
        // deep passes at depth 5 and fails at depth 6.
        if (height_[g] >= 0) return depth + height_[g] <= kMaxComponentDepth || fail("composite glyphs nest too deep");
        const Table t{glyf.at + glyphAt_[g], glyphAt_[g + 1] - glyphAt_[g], true};
        int height = 0;
        if (t.size > 0) {  // else no outline (a space)
            if (!need(t, 0, 10, "a glyph's header")) return false;
            const int contours = s16(t.at);
            // Set before going down, so that a part leading back here is noticed. Success replaces
            // it with the height; after a failure the whole check ends.
            height_[g] = -2;
            // A negative contour count marks a composite glyph.
            const bool ok = contours >= 0 ? simpleGlyph(t, static_cast<uint32_t>(contours))
                                          : compositeGlyph(glyf, t, depth, height);
            if (!ok) return false;
        }
        height_[g] = height;
        return true;
    }

    bool simpleGlyph(const Table& t, uint32_t contours) {
        if (contours == 0) return true;
        if (!need(t, 10, 2 * uint64_t{contours} + 2, "a glyph's contours")) return false;
        uint32_t last = 0;
        // Holds the first point of each contour, plus one entry past the end that is dropped
        // before use.
        std::vector<uint32_t> starts{0};
        for (uint32_t c = 0; c < contours; ++c) {
            const uint32_t end = u16(t.at + 10 + 2 * c);
            // Strictly rising ends give each contour at least one point and make the last end the
            // highest point number: ends 3 and 7 mean 8 points.
            if (c > 0 && end <= last) return fail("a glyph's contours do not follow each other");
            last = end;
            starts.push_back(end + 1);
        }
        const uint32_t points = last + 1;
        uint64_t at = 10 + 2 * uint64_t{contours};
        // Skips the 2-byte length and the instructions themselves. The new position may lie past
        // the glyph; the first need in the loop below catches that.
        at += 2 + u16(t.at + at);  // the instructions
        // The flags, with their repeats; then the x and y coordinates they size.
        std::vector<uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (!need(t, at, 1, "a glyph's points")) return false;
            const uint8_t f = static_cast<uint8_t>(u8(t.at + at++));
            uint32_t repeat = 0;
            // With bit 8 set, a count follows and the flag holds for that many further points. A
            // repeat running past the last point is cut off.
            if (f & 8) {
                if (!need(t, at, 1, "a glyph's points")) return false;
                repeat = u8(t.at + at++);
            }
            for (uint32_t r = 0; r <= repeat && flags.size() < points; ++r) flags.push_back(f);
        }
        uint64_t coordinates = 0;
        for (uint8_t f : flags) {
            // Bit 2 means a one-byte x; otherwise bit 16 means no bytes at all, and neither means
            // two. Bits 4 and 32 do the same for y, so a flag of 0 takes 4 bytes and a flag of 34
            // takes 1.
            coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        }
        if (!need(t, at, coordinates, "a glyph's points")) return false;
        // stb_truetype looks one point ahead of a contour that starts off the curve.
        starts.pop_back();
        // Only a contour starting at the very last point has no point after it to look at.
        for (uint32_t s : starts)
            if (s == points - 1 && !(flags[s] & 1)) return fail("a glyph ends on a contour of one point off the curve");
        return true;
    }

    // Sends each part through glyph one level deeper and leaves in height one more than the
    // deepest part, so a composite of simple glyphs gets 1.
    bool compositeGlyph(const Table& glyf, const Table& t, int depth, int& height) {
        if (depth >= kMaxComponentDepth) return fail("composite glyphs nest too deep");
        uint64_t at = 10;
        for (bool more = true; more;) {
            if (!need(t, at, 4, "a composite glyph's part")) return false;
            const uint32_t flags = u16(t.at + at), part = u16(t.at + at + 2);
            at += 4;
            if (!(flags & 2)) return fail("a composite glyph places a part by its points");
            // Bit 1 chooses 16-bit offsets over bytes, then the scale adds 2, 4 or 8 bytes or
            // nothing. Flags of 11 make a part of 4 + 4 + 2 = 10 bytes.
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!need(t, 0, at, "a composite glyph's part")) return false;
            if (part >= numGlyphs_) return fail("a composite glyph names a glyph the font has not");
            if (!glyph(glyf, part, depth + 1)) return false;
            // height_ of the part is final here, because glyph returned true.
            height = std::max(height, 1 + height_[part]);
            more = flags & 32;
        }
        return true;
    }

    /// The Unicode subtable stb_truetype picks: the last one it understands.
    bool cmap() {
        const Table t = table("cmap");
        if (!need(t, 0, 4, "the cmap table")) return false;
        const uint64_t count = u16(t.at + 2);
        if (!need(t, 4, 8 * count, "the cmap table's records")) return false;
        // 0 can stand for none, as that offset is the cmap header itself.
        uint64_t chosen = 0;
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t rec = t.at + 4 + 8 * i;
            const uint32_t platform = u16(rec), encoding = u16(rec + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = u32(rec + 4);
        }
        if (chosen == 0) return fail("the font maps no Unicode characters");
        if (!need(t, chosen, 4, "the cmap subtable")) return false;
        // Runs to the end of cmap; the checks for each format then narrow down what is really
        // needed.
        const Table sub{t.at + chosen, t.size - chosen, true};
        switch (u16(sub.at)) {
            case 0: return need(sub, 0, u16(sub.at + 2), "the cmap subtable");
            case 4: return cmap4(sub);
            case 6:
                // The header is checked first because the count used by the second check lies
                // inside it.
                return need(sub, 0, 10, "the cmap subtable") &&
                       need(sub, 10, 2 * uint64_t{u16(sub.at + 8)}, "the cmap subtable");
            case 12:
            case 13:
                return need(sub, 0, 16, "the cmap subtable") &&
                       need(sub, 16, 12 * uint64_t{u32(sub.at + 12)}, "the cmap subtable");
            default: return fail("the font's character map has a format this game cannot read");
        }
    }

    bool cmap4(const Table& t) {
        if (!need(t, 0, 14, "the cmap subtable")) return false;
        // The field holds twice the number of segments.
        const uint32_t segments = u16(t.at + 6) / 2;
        if (segments == 0 || !need(t, 14, 8 * uint64_t{segments} + 2, "the cmap subtable's segments")) return false;
        // stb_truetype's binary search takes these as they stand.
        uint32_t range = 1, selector = 0;
        while (range * 2 <= segments) range *= 2, ++selector;
        // With 5 segments, range is 4 and selector 2, so the three fields must read 8, 2 and 2.
        if (u16(t.at + 8) != 2 * range || u16(t.at + 10) != selector || u16(t.at + 12) != 2 * (segments - range))
            return fail("the cmap subtable's search fields are wrong");
        const uint64_t ends = 14, startsAt = ends + 2 * uint64_t{segments} + 2;
        const uint64_t rangeOffsets = startsAt + 4 * uint64_t{segments};
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t end = u16(t.at + ends + 2 * s), start = u16(t.at + startsAt + 2 * s);
            const uint32_t offset = u16(t.at + rangeOffsets + 2 * s);
            // A zero offset means the segment uses no glyph list. A start above its end would make
            // the length below wrap.
            if (offset == 0 || start > end) continue;
            // The offset counts from its own place in the file, hence the 2 * s. A segment from
            // 0x20 to 0x7E then needs 95 entries, 190 bytes.
            const uint64_t glyphs = rangeOffsets + 2 * uint64_t{s} + offset;
            if (!need(t, glyphs, 2 * (uint64_t{end} - start + 1), "the cmap subtable's glyph list")) return false;
        }
        return true;
    }

    // Looks at the first subtable only. An absent table, an empty one or another kind of subtable
    // passes, and pairs take 6 bytes each.
    bool kern() {
        const Table t = table("kern");
        if (!t.found) return true;
        if (!need(t, 0, 4, "the kern table")) return false;
        if (u16(t.at + 2) < 1) return true;
        if (!need(t, 0, 18, "the kern table")) return false;
        if (u16(t.at + 8) != 1) return true;
        return need(t, 18, 6 * uint64_t{u16(t.at + 10)}, "the kern table's pairs");
    }

    /// GPOS pair kerning: the lookups of type 2, formats 1 and 2 with x
    /// advances only, which is all stb_truetype reads.
    bool gpos() {
        const Table t = table("GPOS");
        if (!t.found) return true;
        if (!need(t, 0, 10, "the GPOS table")) return false;
        if (u16(t.at) != 1 || u16(t.at + 2) != 0) return true;
        const uint64_t list = u16(t.at + 8);
        if (!need(t, list, 2, "the GPOS lookup list")) return false;
        const uint64_t lookups = u16(t.at + list);
        if (!need(t, list + 2, 2 * lookups, "the GPOS lookup list")) return false;
        for (uint64_t i = 0; i < lookups; ++i) {
            // Offsets are relative to their parent: a lookup's to the list, a subtable's to its
            // lookup.
            const uint64_t lookup = list + u16(t.at + list + 2 + 2 * i);
            if (!need(t, lookup, 6, "a GPOS lookup")) return false;
            if (u16(t.at + lookup) != 2) continue;
            const uint64_t subtables = u16(t.at + lookup + 4);
            if (!need(t, lookup + 6, 2 * subtables, "a GPOS lookup")) return false;
            for (uint64_t s = 0; s < subtables; ++s)
                if (!pairKerning(t, lookup + u16(t.at + lookup + 6 + 2 * s))) return false;
        }
        return true;
    }

    bool pairKerning(const Table& t, uint64_t sub) {
        if (!need(t, sub, 4, "a GPOS pair table")) return false;
        const uint32_t format = u16(t.at + sub);
        int64_t covered = -1;  // the highest coverage index
        if (!coverage(t, sub + u16(t.at + sub + 2), covered)) return false;
        // With nothing covered or another format, there are no pairs to check.
        if (covered < 0 || (format != 1 && format != 2)) return true;
        if (!need(t, sub, 16, "a GPOS pair table")) return false;
        // Past this line a pair's value is a single 2-byte advance, which fixes the record sizes
        // used below.
        if (u16(t.at + sub + 4) != 4 || u16(t.at + sub + 6) != 0) return true;
        if (format == 1) {
            const uint64_t sets = u16(t.at + sub + 8);
            // The coverage index selects the pair set, so a highest index of 9 needs at least 10
            // sets.
            if (static_cast<uint64_t>(covered) >= sets) return fail("a GPOS pair table covers more than it holds");
            if (!need(t, sub + 10, 2 * sets, "a GPOS pair table")) return false;
            for (uint64_t i = 0; i < sets; ++i) {
                const uint64_t set = sub + u16(t.at + sub + 10 + 2 * i);
                // The count comes first, then 4 bytes per pair: the second glyph and its advance.
                if (!need(t, set, 2, "a GPOS pair set") ||
                    !need(t, set + 2, 4 * uint64_t{u16(t.at + set)}, "a GPOS pair set"))
                    return false;
            }
            return true;
        }
        if (!classes(t, sub + u16(t.at + sub + 8)) || !classes(t, sub + u16(t.at + sub + 10))) return false;
        // One 2-byte advance for each combination of classes: 10 by 12 classes take 240 bytes.
        const uint64_t records = 2 * uint64_t{u16(t.at + sub + 12)} * u16(t.at + sub + 14);
        return need(t, sub + 16, records, "a GPOS class pair table");
    }

    bool coverage(const Table& t, uint64_t at, int64_t& highest) {
        if (!need(t, at, 4, "a GPOS coverage table")) return false;
        const uint32_t format = u16(t.at + at), count = u16(t.at + at + 2);
        if (format == 1) {
            // A count of 0 gives -1, which pairKerning takes as nothing covered.
            highest = static_cast<int64_t>(count) - 1;
            return need(t, at + 4, 2 * uint64_t{count}, "a GPOS coverage table");
        }
        if (format != 2) return true;  // stb_truetype reads no other
        if (!need(t, at + 4, 6 * uint64_t{count}, "a GPOS coverage table")) return false;
        for (uint32_t r = 0; r < count; ++r) {
            const uint64_t rec = t.at + at + 4 + 6 * r;
            const int64_t start = u16(rec), end = u16(rec + 2), first = u16(rec + 4);
            // Ranges carry their own first index: glyphs 40 to 49 starting at index 5 reach 14.
            // Reversed ranges add nothing.
            if (end >= start) highest = std::max(highest, first + end - start);
        }
        return true;
    }

    // Format 1 lists a 2-byte class per glyph, format 2 has 6-byte ranges; other formats pass
    // unchecked.
    bool classes(const Table& t, uint64_t at) {
        if (!need(t, at, 4, "a GPOS class table")) return false;
        const uint32_t format = u16(t.at + at);
        if (format == 1)
            return need(t, at, 6, "a GPOS class table") &&
                   need(t, at + 6, 2 * uint64_t{u16(t.at + at + 4)}, "a GPOS class table");
        if (format == 2) return need(t, at + 4, 6 * uint64_t{u16(t.at + at + 2)}, "a GPOS class table");
        return true;
    }

    // A reference, so the bytes must outlive the checker; ttfProblem uses it within a single call.
    const std::vector<uint8_t>& d_;
    std::string problem_;
    std::unordered_map<std::string, Table> tables_;
    uint32_t locaFormat_ = 0, numGlyphs_ = 0, longMetrics_ = 0;
    std::vector<uint64_t> glyphAt_;  // loca, as offsets into glyf
    std::vector<int> height_;
};

}  // namespace

std::string ttfProblem(const std::vector<uint8_t>& ttf) { return TtfCheck(ttf).run(); }

}  // namespace zk
