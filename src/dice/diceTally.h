#pragma once
// Every throw made on this device, counted per face: the player's own, the
// computer's, and the player's throws that the easy level's six guarantee
// steered (kept apart: they are meant to be sixes). A chi-square test of
// each count tells in plain words whether the die looks fair.
#include <array>
#include <string>

namespace zk {
class Prefs;
}

namespace zarnok::tally {

enum class Thrower { Player, Computer, Guaranteed };

struct FaceCounts {
    std::array<int, 6> n{};  ///< n[i]: throws that showed i + 1
    int total() const;
};

/// The store key of one thrower's counts (text "n1,n2,n3,n4,n5,n6").
const char* keyOf(Thrower who);
/// The counts kept in the store; none yet (or a damaged value) reads as zeros.
FaceCounts readCounts(const zk::Prefs& prefs, Thrower who);
/// Counts one throw: one write, so one commit of its own.
void countThrow(zk::Prefs& prefs, Thrower who, int face);

/// Pearson's statistic against a fair die (0 with no throws).
double chiSquare(const FaceCounts& c);
/// Below this many throws a face expects fewer than five and the test says nothing.
inline constexpr int kFewestToJudge = 30;
/// The statistic above which a fair die lands less than 1 % of the time (5 degrees of freedom).
inline constexpr double kCritical1Percent = 15.086;

enum class Verdict { TooFew, Fair, Unusual };
Verdict verdictOf(const FaceCounts& c);
/// "fair so far", "unusual at the 1 % level" or how many throws it still needs.
std::string verdictText(const FaceCounts& c);

}  // namespace zarnok::tally
