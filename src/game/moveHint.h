#pragma once
// The hint on a person's turn: once a roll offers two or more moves, a
// "Hint" button; pressed, it selects the pawn of the move the expert level
// would play, so the pawn lifts and its target is ringed as if the person had
// picked it, or says that both best moves are about as good. The settings
// switch it off ("s_hints" 0); it never shows on a computer's turn or while
// the tutorial runs.
#include <optional>

#include "platform/component.h"

namespace zk {
class Button;
class Text;
}  // namespace zk

namespace zarnok {

class gameEngine;

class moveHint : public zk::Cloneable<moveHint> {
public:
    // --- scene content ---
    zk::GameObject* m_button = nullptr;   ///< the "Hint" button
    zk::Text* m_said = nullptr;           ///< what the last press found
    zk::Text* m_settingLabel = nullptr;   ///< the settings switch's label: "Hints on" or "Hints off"

    void start() override;
    void update() override;

    /// The "Hint" press.
    void showHint();
    /// The settings switch.
    void toggleHints();
    bool hintsOn() const;
    /// The button is offered now.
    bool offered() const;

private:
    gameEngine* m_game = nullptr;
    std::optional<bool> m_upright;  // the shape the button was last laid out for
    void refreshSetting();
    /// The button and its text where the screen's shape leaves room.
    void layOut();
};

}  // namespace zarnok
