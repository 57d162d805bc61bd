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
    /// The targeting's option list itself, not a copy.
    std::vector<std::string>* m_moveArray = nullptr;

    void start() override;
    /// The level by its difficulty text ("easy", or any other for strategic).
    void moveDecision(const std::string& m_difficulty) { moveDecision(rules::levelFromText(m_difficulty)); }
    void moveDecision(rules::Level level);

private:
    gameEngine* m_gameEngine = nullptr;
    targetingHandler* m_targetingHandler = nullptr;
};

}  // namespace zarnok
