#pragma once
// The computer opponent: takes one of the turn's move options at the easy or
// the strategic level and starts that pawn's move.
#include <string>
#include <vector>

#include "platform/component.h"
#include "rules/ai_choice.h"

namespace zarnok {

class gameEngine;
class targetingHandler;

class AI_move : public zk::Cloneable<AI_move> {
public:
    void start() override;
    void moveDecision(rules::Level level);

private:
    gameEngine* m_gameEngine = nullptr;
    targetingHandler* m_targetingHandler = nullptr;
};

}  // namespace zarnok
