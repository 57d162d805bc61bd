#pragma once
// The computer opponent: picks one of the listed moves at the easy or the
// strategic level and starts that pawn's move.
#include <string>
#include <vector>

#include "platform/component.h"

namespace zarnok {

class targetingHandler;
class currentColorHandler;

class AI_move : public zk::Cloneable<AI_move> {
public:
    /// The targeting's option list itself, not a copy.
    std::vector<std::string>* m_moveArray = nullptr;

    void start() override;
    void moveDecision(const std::string& m_difficulty);

private:
    targetingHandler* m_targetingHandler = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
};

}  // namespace zarnok
