#pragma once
// A board space: records the pawn standing on it and tells the team whose
// turn it is whether it may land here.
#include <string>

#include "platform/component.h"

namespace zarnok {

class gameEngine;

class nodeCheck : public zk::Cloneable<nodeCheck> {
public:
    zk::GameObject* m_visitingPawn = nullptr;

    void start() override;
    /// "move" when free, "no" when a pawn of the team whose turn it is stands
    /// here, "yes" when another team's pawn does (it would be captured).
    std::string getEatStatus() const;

private:
    gameEngine* m_gameEngine = nullptr;
};

}  // namespace zarnok
