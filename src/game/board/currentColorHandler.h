#pragma once
// The current-colour context: on request, loads the team whose turn it is,
// so every part of the game reads the same team from one place. It holds
// only the team's number and the game controller's own records of it.
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class gameEngine;
using PawnArray = std::array<zk::GameObject*, 4>;

class currentColorHandler : public zk::Cloneable<currentColorHandler> {
public:
    zk::Color currentColor{};
    std::string colour;
    /// The game controller's own arrays of the loaded team (not copies); none until the first load.
    const PawnArray* pawnz = nullptr;
    const PawnArray* goalNodes = nullptr;
    zk::GameObject* startingNode = nullptr;

    void start() override;
    /// Loads the team of the game controller's m_currentTeamNumber.
    void checkForColor();

    /// The loaded team's number; -1 before the first load.
    int team() const { return m_team; }
    /// Pawn i of the loaded team (none before the first load).
    zk::GameObject* pawn(int i) const { return pawnz ? (*pawnz)[static_cast<size_t>(i)] : nullptr; }

private:
    gameEngine* m_gameEngine = nullptr;
    int m_team = -1;
};

/// The display colour of a team, by team number 0..3.
zk::Color teamDisplayColor(int team);

}  // namespace zarnok
