#pragma once
// A pawn: its rule state (status, steps to the finish space, space number,
// current space), its two looks (resting and selected), its move along the
// route and its capture.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/routine.h"

namespace zarnok {

class gameEngine;
class currentColorHandler;
class targetingHandler;

/// The height a pawn stands at on a space or in its pit.
inline constexpr float kPawnRestY = -1.91f;
/// The height a selected pawn is lifted to.
inline constexpr float kPawnLiftY = -1.07f;

class pawnHandler : public zk::Cloneable<pawnHandler> {
public:
    int m_status = 0;              ///< 0 in the pit, 1 on the track, 2 in the goal
    int m_stepsToFinishLine = 0;   ///< track steps left to the finish space
    int m_currentNodeNumber = 0;   ///< 0 pit, 1..28 track, 91..94 goal
    zk::GameObject* m_currentNode = nullptr;
    bool tutorial = false;
    /// Element 0 when resting, element 1 when selected.
    std::vector<std::shared_ptr<zk::Material>> m_pawnMaterialsBGRY;

    void start() override;


    void selectPawn();
    void deSelectPawn();
    zk::Routine AI_move_init(zk::GameObject* targetNode);
    zk::Routine movePawn(zk::GameObject* nodeToMoveTo);
    zk::Routine getEaten();

    /// The selected look is on (its animation plays).
    bool isSelected() const;
    /// A move or a capture of this pawn is running (the board records may lag).
    bool isMoving() const { return m_moving > 0; }

private:
    void showSelected();
    zk::Routine walk(std::vector<zk::GameObject*> path, bool withSound);
    /// The move's walk along `path` as the pawn's place before it shows it:
    /// a hop out of the pit, steps with sounds on the track, quiet goal steps.
    /// `number` is the target's track or goal number.
    zk::Routine walkTo(std::vector<zk::GameObject*> path, zk::GameObject* target, int number);
    void finishMove();
    /// A captured pawn's way home: an arc to `to`, landing there after `seconds`.
    void flyHome(const zk::Vec3& to, float seconds);
    void setCollider(bool on);

    gameEngine* m_gameEngine = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
    targetingHandler* m_targetingHandler = nullptr;
    int m_moving = 0;  // running moves and captures of this pawn
};

}  // namespace zarnok
