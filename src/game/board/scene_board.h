#pragma once
// The board value of the rules, read off the scene's pawns, so the
// components and the tools decide by the very same functions.
#include <optional>
#include <string>
#include <string_view>

#include "rules/board.h"
#include "rules/targeting.h"

namespace zk {
class GameObject;
}

namespace zarnok {

class gameEngine;

/// Team and index of a pawn by its scene name ("pBlue3" is Blue's pawn 2).
std::optional<rules::PawnRef> pawnRefOf(const zk::GameObject* pawn);
/// The board as the pawns hold it: teams without an active pawn are out of play.
rules::Board boardFromScene(const gameEngine& g);

/// The scene object of a rules space (looked up by its name).
zk::GameObject* spaceObject(const rules::Space& s);

/// The board invariant over the scene, outside a running move: every active
/// pawn is the visiting pawn of exactly the space its current node names,
/// that space matches its space number, no space records a pawn that is not
/// there, and status, steps and space numbers agree with the rules. The first
/// fault found, or empty (also while a move or capture is running, and while
/// the tutorial demonstrates).
std::string sceneInvariantFault(const gameEngine& g);

/// Where the pawns are drawn, once the moves have ended: every active pawn
/// stands at rest on the space it is recorded on (that space's x and z, the
/// resting height). The first pawn found elsewhere, or empty.
std::string pawnPlacementFault(const gameEngine& g);

}  // namespace zarnok
