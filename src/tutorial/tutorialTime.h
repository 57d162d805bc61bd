#pragma once
// The guided first game. Until its steps are built, starting it leaves the
// board as the tutorial would (two blue pawns out on the track) and hands
// the first turn of Blue against Green to the player, as its close does.
#include "platform/component.h"

namespace zarnok {

class gameEngine;

class tutorialTime : public zk::Cloneable<tutorialTime> {
public:
    void start() override;
    void toggleTutorialActive(bool on);
    void changeState(int state);

private:
    void prepareBoard();
    void closeTutorial();
    gameEngine* m_gameEngine = nullptr;
};

}  // namespace zarnok
