/*
 * Turns the scene's pawns into the rules' board value and checks that the scene agrees with
 * itself. Pawn names give team and index, the pawnHandler components give the numbers, and space
 * names link rules spaces to scene objects. The two fault checks change nothing and return a text
 * for the first disagreement: one compares the records of pawns and spaces, the other the drawn
 * positions.
 */
#include "game/board/scene_board.h"

#include <cstdio>

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "rules/invariant.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "tutorial/tutorialTime.h"

namespace zarnok {

// Reads just the second letter and the last character. A last digit outside 1 to 4 gives nothing:
// pBlue5 would be index 4.
std::optional<rules::PawnRef> pawnRefOf(const zk::GameObject* pawn) {
    if (!pawn || pawn->name().size() < 2) return std::nullopt;
    const std::string& n = pawn->name();
    auto team = rules::teamFromLetter(n[1]);
    int index = n.back() - '1';
    if (!team || index < 0 || index > 3) return std::nullopt;
    return rules::PawnRef{*team, index};
}

rules::Board boardFromScene(const gameEngine& g) {
    // Begins with all four teams out of play; an active pawn brings its team in. Skipped pawns
    // keep the values newBoard gave them.
    rules::Board b = rules::newBoard({false, false, false, false});
    for (int t = 0; t < rules::kTeams; ++t) {
        const PawnArray& pawns = g.pawnsOf(t);
        for (int i = 0; i < rules::kPawnsPerTeam; ++i) {
            zk::GameObject* p = pawns[static_cast<size_t>(i)];
            if (!p || !p->activeInHierarchy()) continue;
            b.inPlay[static_cast<size_t>(t)] = true;
            auto* h = p->getComponent<pawnHandler>();
            b.at(t, i) = {h->m_status, h->m_stepsToFinishLine, h->m_currentNodeNumber};
        }
    }
    return b;
}

zk::GameObject* spaceObject(const rules::Space& s) { return zk::find(rules::spaceName(s)); }

namespace {

/// Every board space of the rules, track, goals and pits.
template <class Fn>
void forEachSpace(Fn&& fn) {
    for (int n = 1; n <= rules::kTrackSpaces; ++n) fn(rules::trackSpace(n));
    for (int t = 0; t < rules::kTeams; ++t)
        for (int k = 1; k <= 4; ++k) {
            fn(rules::goalSpace(t, k));
            fn(rules::pitSpace(t, k));
        }
}

std::string pawnFault(zk::GameObject* pawn, rules::PawnRef ref) {
    auto* h = pawn->getComponent<pawnHandler>();
    if (!h->m_currentNode) return pawn->name() + " stands on no space";
    auto* node = h->m_currentNode->getComponent<nodeCheck>();
    // The link must hold both ways: the pawn names the space and the space names the pawn.
    if (!node || node->m_visitingPawn != pawn)
        return pawn->name() + " is not the visiting pawn of " + h->m_currentNode->name();
    auto expected = rules::spaceOf(ref, h->m_currentNodeNumber);
    if (!expected || rules::spaceName(*expected) != h->m_currentNode->name())
        return pawn->name() + " stands on " + h->m_currentNode->name() + " with space number " +
               std::to_string(h->m_currentNodeNumber);
    return {};
}

}  // namespace

std::string sceneInvariantFault(const gameEngine& g) {
    // While the tutorial runs, its demonstrations carry the pawns by script.
    if (zk::findObjectOfType<tutorialTime>()) return {};
    std::vector<zk::GameObject*> active;
    for (int t = 0; t < rules::kTeams; ++t)
        for (zk::GameObject* p : g.pawnsOf(t)) {
            if (!p || !p->activeInHierarchy()) continue;
            // One running pawn calls off the whole check, because movePawn clears the old space's
            // record before the walk and writes the new one after it.
            if (p->getComponent<pawnHandler>()->isMoving()) return {};
            active.push_back(p);
        }
    if (std::string f = rules::checkInvariant(boardFromScene(g)); !f.empty()) return f;
    // The reference is used without a test, so the name of an active pawn must be one that
    // pawnRefOf can read.
    for (zk::GameObject* p : active)
        if (std::string f = pawnFault(p, *pawnRefOf(p)); !f.empty()) return f;
    std::string fault;
    forEachSpace([&](const rules::Space& s) {
        // forEachSpace cannot be stopped early, so the remaining spaces are passed over to keep
        // the first fault.
        if (!fault.empty()) return;
        zk::GameObject* o = zk::scenes().findAny(rules::spaceName(s));
        if (!o) {
            fault = "the board has no " + rules::spaceName(s);
            return;
        }
        zk::GameObject* v = o->getComponent<nodeCheck>()->m_visitingPawn;
        // A team out of play leaves its pawns, inactive, recorded in their own pits.
        if (!v || v->getComponent<pawnHandler>()->m_currentNode == o) return;
        fault = o->name() + " records " + v->name() + ", which stands elsewhere";
    });
    return fault;
}

// Does not ask isMoving, so call it once walks, lowering tweens and flights home are over; a pawn
// still in the air would be reported.
std::string pawnPlacementFault(const gameEngine& g) {
    constexpr float kTolerance = 1e-4f;
    for (int t = 0; t < rules::kTeams; ++t)
        for (zk::GameObject* p : g.pawnsOf(t)) {
            if (!p || !p->activeInHierarchy()) continue;
            const zk::GameObject* space = p->getComponent<pawnHandler>()->m_currentNode;
            if (!space) return p->name() + " stands on no space";
            const zk::Vec3 want{space->position().x, kPawnRestY, space->position().z};
            const zk::Vec3 at = p->position();
            if (glm::length(at - want) <= kTolerance) continue;
            // snprintf cuts a longer text to fit the buffer, still ending it with a null.
            char where[96];
            std::snprintf(where, sizeof where, "(%.3f, %.3f, %.3f), %.3f from", at.x, at.y, at.z,
                          static_cast<double>(glm::length(at - want)));
            return p->name() + " is drawn at " + where + " its space " + space->name();
        }
    return {};
}

}  // namespace zarnok
