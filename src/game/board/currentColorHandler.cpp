#include "game/board/currentColorHandler.h"

#include "game/gameEngine.h"
#include "platform/engine.h"

namespace zarnok {

zk::Color teamDisplayColor(int team) {
    static const zk::Color colours[4] = {
        {0.f, 0.7f, 1.f, 1.f}, {0.3f, 0.81f, 0.f, 1.f}, {0.91f, 0.1f, 0.1f, 1.f}, {0.92f, 0.85f, 0.25f, 1.f}};
    return colours[team & 3];
}

void currentColorHandler::start() { m_gameEngine = zk::findObjectOfType<gameEngine>(); }

void currentColorHandler::checkForColor() {
    gameEngine& g = *m_gameEngine;
    colour = g.m_teamColorArray[static_cast<size_t>(g.m_currentTeamNumber)];
    // Four separate tests; a name outside the four leaves the last load in place.
    if (colour == "Blue") {
        currentColor = teamDisplayColor(0);
        pawnz = &g.m_pawnBlue;
        goalNodes = &g.m_goalNodeBlue;
        startingNode = g.m_startNodeBlue;
    }
    if (colour == "Green") {
        currentColor = teamDisplayColor(1);
        pawnz = &g.m_pawnGreen;
        goalNodes = &g.m_goalNodeGreen;
        startingNode = g.m_startNodeGreen;
    }
    if (colour == "Red") {
        currentColor = teamDisplayColor(2);
        pawnz = &g.m_pawnRed;
        goalNodes = &g.m_goalNodeRed;
        startingNode = g.m_startNodeRed;
    }
    if (colour == "Yellow") {
        currentColor = teamDisplayColor(3);
        pawnz = &g.m_pawnYellow;
        goalNodes = &g.m_goalNodeYellow;
        startingNode = g.m_startNodeYellow;
    }
}

}  // namespace zarnok
