/*
 * Keeps six counters per thrower as text in the preferences and judges them against a fair die.
 * countThrow parses the stored text, raises one face and writes all six back; readCounts uses the
 * same parser. verdictOf builds on chiSquare, and verdictText puts its result into words.
 */
#include "dice/diceTally.h"

#include <cstdio>

#include "game/stored_game.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "game/store_keys.h"

namespace zarnok::tally {

namespace {
std::optional<FaceCounts> parseCounts(const std::string& text) {
    const std::vector<std::string_view> fields = splitFields(text, ',');
    // One bad, missing or negative field rejects the whole text, so a partly read count is never
    // used.
    if (fields.size() != 6) return std::nullopt;
    FaceCounts c;
    for (size_t i = 0; i < 6; ++i) {
        std::optional<int> v = parseDecimal(fields[i]);
        if (!v || *v < 0) return std::nullopt;
        c.n[i] = *v;
    }
    return c;
}

std::string formatCounts(const FaceCounts& c) {
    std::string out;
    for (size_t i = 0; i < 6; ++i) out += (i ? "," : "") + std::to_string(c.n[i]);
    return out;
}
}  // namespace

int FaceCounts::total() const {
    int sum = 0;
    for (int v : n) sum += v;
    return sum;
}

const char* keyOf(Thrower who) {
    switch (who) {
        case Thrower::Player: return keys::kDicePlayer;
        case Thrower::Computer: return keys::kDiceComputer;
        default: return keys::kDiceGuaranteed;
    }
}

FaceCounts readCounts(const zk::Prefs& prefs, Thrower who) {
    if (!prefs.hasKey(keyOf(who))) return {};
    return parseCounts(prefs.getString(keyOf(who), "")).value_or(FaceCounts{});
}

void countThrow(zk::Prefs& prefs, Thrower who, int face) {
    if (face < 1 || face > 6) return;
    // Checked apart from readCounts, which turns a damaged value into zeros silently; the write
    // below then replaces the damaged text.
    const bool damaged = prefs.hasKey(keyOf(who)) && !parseCounts(prefs.getString(keyOf(who), ""));
    if (damaged) zk::log(std::string("Dice counts under ") + keyOf(who) + " were damaged; counting afresh.");
    FaceCounts c = readCounts(prefs, who);
    ++c.n[static_cast<size_t>(face - 1)];
    prefs.setString(keyOf(who), formatCounts(c));
}

double chiSquare(const FaceCounts& c) {
    const int total = c.total();
    // No throws would make the expected count zero, and the sum below divides by it.
    if (total == 0) return 0;
    const double expected = total / 6.0;
    double x2 = 0;
    // Sixty throws with 20 sixes and 8 of each other face: 10 are expected, so 5 x 0.4 + 10 = 12,
    // below 15.086 and still fair.
    for (int v : c.n) x2 += (v - expected) * (v - expected) / expected;
    return x2;
}

Verdict verdictOf(const FaceCounts& c) {
    if (c.total() < kFewestToJudge) return Verdict::TooFew;
    return chiSquare(c) > kCritical1Percent ? Verdict::Unusual : Verdict::Fair;
}

std::string verdictText(const FaceCounts& c) {
    switch (verdictOf(c)) {
        case Verdict::TooFew: {
            const int more = kFewestToJudge - c.total();
            return "too few throws to tell: " + std::to_string(more) + " more";
        }
        case Verdict::Fair: return "fair so far";
        default: return "unusual at the 1 % level";
    }
}

}  // namespace zarnok::tally
