#pragma once
// What happens in a game, told to whoever listens (tools trace games with it;
// nothing in the game itself listens).
#include <string>
#include <vector>

namespace zarnok {

class GameEvents {
public:
    virtual ~GameEvents() = default;
    /// A roll has been read and its targeting pass has listed the moves.
    virtual void onRoll(int /*team*/, int /*die*/, const std::vector<std::string>& /*options*/) {}
    /// A pawn starts to move; `captured` is the pawn it sends home (or empty).
    virtual void onMove(int /*team*/, const std::string& /*pawn*/, const std::string& /*target*/,
                        const std::string& /*captured*/) {}
    /// The turn is handed over to a team.
    virtual void onTurn(int /*team*/) {}
    /// A team has won.
    virtual void onWin(int /*team*/) {}
};

}  // namespace zarnok
