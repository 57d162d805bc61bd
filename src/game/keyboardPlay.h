#pragma once
// The game played by keys. While the board waits for the player, Space or
// Enter presses the dome (held down with the key, thrown when it comes up);
// when the roll has moves, Tab and the arrow keys choose among the pawns that
// may move (the chosen one lifts and rings its target, as a click shows it)
// and Enter or Space plays its move. Escape opens and closes the settings.
// Anywhere else (set-ups, the settings, the winner's choices) the keys work
// the buttons through keyFocus.
#include "platform/component.h"

namespace zarnok {

class gameEngine;
class forcer;
class keyFocus;
class settingsHandler;
class dicePage;
class targetingHandler;

class keyboardPlay : public zk::Cloneable<keyboardPlay> {
public:
    // --- companions, found at scene start ---
    gameEngine* m_gameEngine = nullptr;
    forcer* m_forcer = nullptr;
    keyFocus* m_focus = nullptr;
    settingsHandler* m_settings = nullptr;
    dicePage* m_dicePage = nullptr;
    targetingHandler* m_targeting = nullptr;

    void start() override;
    void update() override;

private:
    bool boardWaits() const;
    void escape();
    void domeKeys();
    void pawnKeys();
    void stepPawn(int step);
    zk::GameObject* dome() const;
    /// The pawn lifted for its move now, if any.
    zk::GameObject* selectedPawn() const;
    bool m_domeHeld = false;
};

}  // namespace zarnok
