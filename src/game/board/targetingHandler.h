#pragma once
// Move targeting: for the die result and the team whose turn it is, marks
// every pawn that can move, makes those pawns clickable and fills the move
// option list the computer chooses from.
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"

namespace zarnok {

class gameEngine;
class currentColorHandler;

class targetingHandler : public zk::Cloneable<targetingHandler> {
public:
    /// Marker i belongs to pawn i; its first child is what shows.
    std::array<zk::GameObject*, 4> m_targetMarkers{};
    bool ableToMove = false;
    /// "kind,source,target" per movable pawn, in pawn order; cleared and refilled in place.
    std::vector<std::string> m_AI_moveArray;

    void start() override;

    void assignTargetMarkers();
    void assignMoveMarker(zk::GameObject* clickedPawn);
    void clearMarkers();

private:
    void showMarker(int i, zk::GameObject* pawn, float height);
    void hideMarker(int i);

    gameEngine* m_gameEngine = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
};

/// Switches the capsule collider of an object on or off (pawns and spaces).
void setClickable(zk::GameObject* obj, bool on);

}  // namespace zarnok
