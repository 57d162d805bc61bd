#pragma once
// The current-colour context: on request, loads the data of the team whose
// turn it is, so every part of the game reads the same team from one place.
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
    /// The game controller's own arrays (not copies); none until the first load.
    const PawnArray* pawnz = nullptr;
    const PawnArray* goalNodes = nullptr;
    zk::GameObject* startingNode = nullptr;

    void start() override;
    /// Loads the team of the game controller's m_currentTeamNumber.
    void checkForColor();

    /// Pawn i of the loaded team (none before the first load).
    zk::GameObject* pawn(int i) const { return pawnz ? (*pawnz)[static_cast<size_t>(i)] : nullptr; }

private:
    gameEngine* m_gameEngine = nullptr;
};

/// The display colour of a team, by team number 0..3.
zk::Color teamDisplayColor(int team);

}  // namespace zarnok
