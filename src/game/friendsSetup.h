#pragma once
// The set-up of a game with friends: for each colour a person, the computer
// or nobody (two to four colours, at least one person), and with a computer
// team in play its level. Start hands the teams to the game controller.
#include <array>
#include <optional>
#include <string>

#include "game/friends_teams.h"
#include "platform/component.h"
#include "rules/ai_choice.h"

namespace zk {
class Button;
class Image;
class Text;
}  // namespace zk

namespace zarnok {

class gameEngine;

class friendsSetup : public zk::Cloneable<friendsSetup> {
public:
    // --- scene content ---
    zk::GameObject* m_panel = nullptr;
    /// Per colour, in team order: the tile, its two seat buttons and the line saying who plays it.
    std::array<zk::GameObject*, 4> m_tiles{};
    std::array<zk::Image*, 4> m_badges{};
    std::array<zk::Button*, 4> m_personButtons{};
    std::array<zk::Button*, 4> m_computerButtons{};
    std::array<zk::Text*, 4> m_seatTexts{};
    /// The level's row, shown while a computer team is in play.
    zk::GameObject* m_levelRow = nullptr;
    zk::Button* m_easyButton = nullptr;
    zk::Button* m_stratButton = nullptr;
    zk::GameObject* m_stratLock = nullptr;
    zk::Button* m_hardButton = nullptr;
    zk::Button* m_expertButton = nullptr;
    zk::GameObject* m_hardLock = nullptr;
    zk::GameObject* m_expertLock = nullptr;
    zk::Button* m_startButton = nullptr;
    /// Says who plays, what Start still needs, or how the locked level is unlocked.
    zk::Text* m_hint = nullptr;
    /// Sprites of a chosen and an unchosen seat or level.
    std::string m_chosenSprite = "button_green";
    std::string m_openSprite = "button_plain";
    std::string m_lockedSprite = "button_grey";

    void start() override;

    // --- the panel's buttons ---
    /// Shows the panel, with these seats when given (else as it stands).
    void open(const std::optional<FriendsTeams>& seats = std::nullopt);
    /// Seats a person (or the computer) at this colour; pressed again, the colour is left out.
    void chooseSeat(int team, Seat seat);
    void chooseLevel(const std::string& level);
    /// A locked level was pressed: say how it is unlocked.
    void explainLockedLevel(rules::Level level = rules::Level::Strategic);
    /// With sound teams, hands them to the game controller.
    void startGame();
    /// Back to the main menu.
    void back();

    const FriendsTeams& teams() const { return m_teams; }
    bool strategicUnlocked() const;
    /// Whether the player may pick a level here: easy always, strategic and
    /// hard once "unlocked_strategic" is stored, expert once "unlocked_expert" is.
    bool levelOpen(const std::string& level) const;

private:
    void refresh();
    void showLevel(zk::Button* button, zk::GameObject* lock, bool open, bool chosen);
    gameEngine* m_gameEngine = nullptr;
    FriendsTeams m_teams;
};

}  // namespace zarnok
