#pragma once
// Move targeting: for the die result and the team whose turn it is, marks
// every pawn the rules let move, makes those pawns clickable and fills the
// move option list the computer chooses from.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "rules/targeting.h"

namespace zarnok {

class gameEngine;
class currentColorHandler;

class targetingHandler : public zk::Cloneable<targetingHandler> {
public:
    /// Marker i belongs to pawn i; its first child is what shows.
    std::array<zk::GameObject*, 4> m_targetMarkers{};
    bool ableToMove = false;
    /// The text of each option of the last pass ("kind,source,target"), in
    /// pawn order; cleared and refilled in place.
    std::vector<std::string> m_AI_moveArray;

    void start() override;

    void assignTargetMarkers();
    void assignMoveMarker(zk::GameObject* clickedPawn);
    void clearMarkers();

    /// The options of the last pass, as the rules listed them.
    const rules::Options& options() const { return m_options; }
    /// The space a pawn of the current team goes to with this roll, before
    /// the space's occupant is looked at (a pit pawn: its starting space).
    zk::GameObject* targetSpaceOf(zk::GameObject* pawn) const;

private:
    void showMarker(int i, zk::GameObject* pawn, float height);
    void hideMarker(int i);
    std::optional<rules::Space> rollTarget(const rules::Board& b, zk::GameObject* pawn) const;

    gameEngine* m_gameEngine = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
    rules::Options m_options;
};

/// Switches the capsule collider of an object on or off (pawns and spaces).
void setClickable(zk::GameObject* obj, bool on);

}  // namespace zarnok
