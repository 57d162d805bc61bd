/*
 * Bridges scene objects and the rules' board value: pawn objects become references by name, active
 * pawns are copied into a fresh board, and spaces are looked up by their rule names.
 */
#include "rules/scene_board.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "rules/pawnHandler.h"

namespace zarnok {

// The second character gives the team and the last the pawn, so a name ending in '3' means index
// 2.
std::optional<rules::PawnRef> pawnRefOf(const zk::GameObject* pawn) {
    if (!pawn || pawn->name().size() < 2) return std::nullopt;
    const std::string& n = pawn->name();
    auto team = rules::teamFromLetter(n[1]);
    int index = n.back() - '1';
    if (!team || index < 0 || index > 3) return std::nullopt;
    return rules::PawnRef{*team, index};
}

rules::Board boardFromScene(const gameEngine& g) {
    rules::Board b = rules::newBoard({false, false, false, false});
    for (int t = 0; t < rules::kTeams; ++t) {
        const PawnArray& pawns = g.pawnsOf(t);
        for (int i = 0; i < rules::kPawnsPerTeam; ++i) {
            zk::GameObject* p = pawns[static_cast<size_t>(i)];
            if (!p || !p->activeInHierarchy()) continue;
            // One active pawn puts its team in play; inactive pawns keep their newBoard values.
            b.inPlay[static_cast<size_t>(t)] = true;
            auto* h = p->getComponent<pawnHandler>();
            b.at(t, i) = {h->m_status, h->m_stepsToFinishLine, h->m_currentNodeNumber};
        }
    }
    return b;
}

zk::GameObject* spaceObject(const rules::Space& s) { return zk::find(rules::spaceName(s)); }

}  // namespace zarnok
