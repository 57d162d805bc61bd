#pragma once
// Boards for rule tests, written as a list of pawns put on named spaces.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/targeting.h"

namespace rules {
// Readable failure messages.
inline void PrintTo(const Pawn& p, std::ostream* os) {
    *os << "{status " << p.status << ", steps " << p.steps << ", space " << p.space << "}";
}
inline void PrintTo(const PawnRef& p, std::ostream* os) { *os << teamName(p.team) << " pawn " << p.pawn; }
inline void PrintTo(const Space& s, std::ostream* os) { *os << spaceName(s); }
}  // namespace rules

namespace rules_test {

/// One pawn put on a space by name. Steps follow the pawn's route unless
/// given (a board that disagrees with its routes on purpose).
struct Put {
    int team;
    int pawn;
    const char* space;
    int steps = -1;
};

inline rules::Board boardWith(const std::vector<Put>& puts,
                              std::array<bool, rules::kTeams> inPlay = {true, true, true, true}) {
    rules::Board b = rules::newBoard(inPlay);
    for (const Put& p : puts) {
        auto s = rules::parseSpace(p.space);
        EXPECT_TRUE(s.has_value()) << "no space named " << p.space;
        if (!s) continue;
        rules::place(b, {p.team, p.pawn}, *s);
        if (p.steps >= 0) b.at(p.team, p.pawn).steps = p.steps;
    }
    return b;
}

/// The option texts of a team for a die, in list order.
inline std::vector<std::string> optionTexts(const rules::Board& b, int team, int die) {
    std::vector<std::string> out;
    for (const rules::Option& o : rules::moveOptions(b, team, die)) out.push_back(rules::optionText(o));
    return out;
}

/// Names a parameterised case after its `name` field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

}  // namespace rules_test
