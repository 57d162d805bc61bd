#pragma once
// The main menu: New game, Continue and Play with friends, the confirmation
// that guards a stored game, and the hand-over to the game scene. It leaves "player_Color" and
// "tutorialStart" as the game scene reads them, plays the exit animations,
// waits 1.5 seconds and loads "zarnok" in place of the menu.
#include "platform/component.h"
#include "platform/routine.h"

namespace zk {
class Animator;
class GameObject;
}  // namespace zk

namespace zarnok {

class inputLimiter;

class menuHandler : public zk::Cloneable<menuHandler> {
public:
    // --- scene content, set by the scene ---
    /// Turns slowly behind the menu; fades out on exit.
    zk::GameObject* m_bgTRSP = nullptr;
    /// The logo: four child elements the compact layout moves, an animator with "a_exit".
    zk::GameObject* m_logoObj = nullptr;
    /// The panel holding both buttons: a rectangle the compact layout resizes, an animator with "a_exit".
    zk::GameObject* m_content = nullptr;
    /// The New game button: child 0 moved by the compact layout, an animator with "entry1".
    zk::GameObject* m_contentButtonNewGame = nullptr;
    /// The Continue button: hidden by the compact layout, an animator with "entry2".
    zk::GameObject* m_contentButtonContinue = nullptr;
    /// Asks whether the stored game may be discarded; hidden until needed.
    zk::GameObject* m_confirmBox = nullptr;
    /// The Play with friends button's holder: an animator with "entry_friends" and "a_exit".
    zk::GameObject* m_contentButtonFriends = nullptr;

    // --- frame loop ---
    /// Layout, entry animations, music and listener volume.
    void start() override;
    /// Turns the background 4 degrees per second of game time.
    void update() override;

    // --- animations ---
    void doEntryAnimStuff();
    void doExitAnimStuff();

    // --- buttons ---
    /// With a stored game only shows the confirmation; otherwise hands over.
    void clickedNewGame();
    /// Hands over; the game scene restores the stored game.
    void clickedContinue();
    /// Discards the stored game and hands over.
    void clickedConfirmOK();
    /// Hides the confirmation; nothing else changes.
    void clickedConfirmNO();
    /// As New game, but the game scene opens the set-up of a game with
    /// friends. It leaves "tutorialStart" as it is: the first game's
    /// tutorial still comes with the first New game.
    void clickedFriends();

    /// Deletes every stored key but "camMove", so the next start is a first
    /// run. No control of the menu calls it: it is the developer's reset of
    /// the store (tools and tests call it).
    void wipePrefs();

private:
    zk::Routine loadZarnok();
    zk::Routine unloadMe();
    /// A stored game exists: "player_Color" holds a colour.
    static bool storedGameExists();

    /// Asks the game scene for the set-up of a game with friends.
    void requestFriends();

    zk::Animator* anim1 = nullptr;
    zk::Animator* anim2 = nullptr;
    inputLimiter* m_IL = nullptr;
    bool m_friendsAsked = false;  // the confirmation shown answers Play with friends
};

}  // namespace zarnok
