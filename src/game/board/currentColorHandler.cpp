/*
 * Loads the current team's number, colour and starting space from the game controller and points
 * at its pawn and goal arrays; the values stay on that team until checkForColor is called again.
 */
#include "game/board/currentColorHandler.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/zk_assert.h"
#include "rules/board.h"

namespace zarnok {

zk::Color teamDisplayColor(int team) {
    static const zk::Color colours[4] = {
        {0.03f, 0.40f, 0.68f, 1.f}, {0.30f, 0.77f, 0.60f, 1.f}, {0.84f, 0.10f, 0.08f, 1.f}, {1.f, 1.f, 0.25f, 1.f}};
    // The number indexes the table directly, so one outside 0..3 would read past its four entries.
    ZK_ASSERT(team >= 0 && team < rules::kTeams);
    return colours[team];
}

void currentColorHandler::start() { m_gameEngine = zk::findObjectOfType<gameEngine>(); }

void currentColorHandler::checkForColor() {
    const gameEngine& g = *m_gameEngine;
    colour = g.colourOf(g.m_currentTeamNumber);
    // A name outside the four leaves the last load in place.
    auto team = rules::teamFromName(colour);
    if (!team) return;
    m_team = *team;
    currentColor = teamDisplayColor(m_team);
    pawnz = &g.pawnsOf(m_team);
    goalNodes = &g.goalNodesOf(m_team);
    startingNode = g.startNodeOf(m_team);
}

}  // namespace zarnok
