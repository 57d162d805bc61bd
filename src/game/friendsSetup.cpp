/*
 * Holds the seats and the level chosen for a game with friends and draws the panel from them.
 * open, chooseSeat and chooseLevel change m_teams and then call refresh, which sets the sprites,
 * texts and buttons anew from m_teams and the stored unlocks, so no widget keeps a state of its
 * own. startGame passes the teams on once they are valid. Scene pointers are tested before use, so
 * a panel lacking some of its parts still works.
 */
#include "game/friendsSetup.h"

#include "game/gameEngine.h"
#include "platform/catalogue.h"
#include "game/level_texts.h"
#include "game/store_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "rules/board.h"

namespace zarnok {

namespace {

const zk::Color kGold{1.f, 0.84f, 0.36f, 1};

void setSprite(zk::Button* b, const std::string& sprite) {
    if (!b) return;
    if (auto* img = b->gameObject()->getComponent<zk::Image>()) img->sprite = sprite;
}

const char* seatText(Seat s) {
    switch (s) {
        case Seat::Person: return "Person";
        case Seat::Computer: return "Computer";
        default: return "Not playing";
    }
}

// n must not be negative, as the cast would turn -1 into a huge count.
std::string count(int n, const char* one, const char* many) { return zk::trn(one, many, static_cast<uint64_t>(n)); }

}  // namespace

void friendsSetup::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    if (m_panel) m_panel->setActive(false);
}

bool friendsSetup::strategicUnlocked() const { return zk::prefs().hasKey("unlocked_strategic"); }

bool friendsSetup::levelOpen(const std::string& level) const {
    if (level == "easy") return true;
    if (level == "expert") return zk::prefs().hasKey(keys::kUnlockedExpert);
    // Any text other than "easy" and "expert" ends here, so "hard" opens together with
    // "strategic".
    return strategicUnlocked();
}

void friendsSetup::open(const std::optional<FriendsTeams>& seats) {
    if (seats) m_teams = *seats;
    // A level that is not open to the player falls back to the easy one.
    if (!levelOpen(m_teams.difficulty)) m_teams.difficulty = "easy";
    if (m_panel) m_panel->setActive(true);
    refresh();
}

void friendsSetup::chooseSeat(int team, Seat seat) {
    if (team < 0 || team > 3) return;
    Seat& s = m_teams.seats[static_cast<size_t>(team)];
    // The other button switches the seat directly, the same one empties it: Person, Computer,
    // Computer ends as Empty. Teams that cannot start yet are allowed meanwhile; refresh keeps
    // Start off until they are valid.
    s = s == seat ? Seat::Empty : seat;
    refresh();
}

void friendsSetup::chooseLevel(const std::string& level) {
    if (!levelOpen(level)) return;
    m_teams.difficulty = level;
    refresh();
}

// The text stays until the next refresh, which writes the usual hint over it in white.
void friendsSetup::explainLockedLevel(rules::Level level) {
    if (!m_hint) return;
    m_hint->text = level == rules::Level::Expert ? zk::tr(level_texts::kFriendsExpertLock)
                   : level == rules::Level::Hard ? zk::tr(level_texts::kFriendsHardLock)
                                                 : zk::tr("Win a game against three opponents to unlock it.");
    m_hint->color = kGold;
    // Drops to invisible at once and then fades in over a quarter of a second, so pressing the
    // same lock twice still shows a reaction.
    m_hint->crossFadeAlpha(0, 0, true);
    m_hint->crossFadeAlpha(1, 0.25f, true);
}

void friendsSetup::startGame() {
    // Tested here as well as for the button's state, so a call from elsewhere cannot pass on teams
    // that are not valid.
    if (!m_teams.valid() || !m_gameEngine) return;
    if (m_panel) m_panel->setActive(false);
    m_gameEngine->startFriendsGame(m_teams);
}

void friendsSetup::back() {
    if (m_gameEngine) m_gameEngine->backToMenu();
}

void friendsSetup::showLevel(zk::Button* button, zk::GameObject* lock, bool open, bool chosen) {
    // Locked comes before chosen: a closed level shows the locked sprite even if it is the one
    // held in m_teams.
    setSprite(button, !open ? m_lockedSprite : chosen ? m_chosenSprite : m_openSprite);
    if (button) button->interactable = open;
    if (lock) lock->setActive(!open);
}

void friendsSetup::refresh() {
    for (int t = 0; t < 4; ++t) {
        const Seat s = m_teams.seats[static_cast<size_t>(t)];
        setSprite(m_personButtons[static_cast<size_t>(t)], s == Seat::Person ? m_chosenSprite : m_openSprite);
        setSprite(m_computerButtons[static_cast<size_t>(t)], s == Seat::Computer ? m_chosenSprite : m_openSprite);
        if (zk::Text* line = m_seatTexts[static_cast<size_t>(t)]) line->text = zk::tr(seatText(s));
        // A colour left out fades back, so the teams in play stand out.
        if (zk::GameObject* tile = m_tiles[static_cast<size_t>(t)])
            if (auto* img = tile->getComponent<zk::Image>()) img->color.a = s == Seat::Empty ? 0.35f : 0.95f;
        if (zk::Image* badge = m_badges[static_cast<size_t>(t)]) badge->color.a = s == Seat::Empty ? 0.45f : 1.f;
    }
    const bool computer = m_teams.anyComputer();
    // Hiding the row leaves the difficulty as it is, so the same level shows again once a computer
    // is seated.
    if (m_levelRow) m_levelRow->setActive(computer);
    const rules::Level chosen = rules::levelFromText(m_teams.difficulty);
    // Easy is open to everyone and has no lock, so it needs the sprite alone.
    setSprite(m_easyButton, chosen == rules::Level::Easy ? m_chosenSprite : m_openSprite);
    showLevel(m_stratButton, m_stratLock, levelOpen("strategic"), chosen == rules::Level::Strategic);
    showLevel(m_hardButton, m_hardLock, levelOpen("hard"), chosen == rules::Level::Hard);
    showLevel(m_expertButton, m_expertLock, levelOpen("expert"), chosen == rules::Level::Expert);
    if (m_startButton) m_startButton->interactable = m_teams.valid();
    if (m_hint) {
        m_hint->color = {1, 1, 1, 1};
        // The missing person is named first, so an empty board asks for a person and one person
        // alone then asks for a second colour. With three colours in play, two of them people, the
        // line reads "2 people, 1 computer".
        if (m_teams.people() == 0)
            m_hint->text = zk::tr("Seat at least one person.");
        else if (m_teams.inPlay() < 2)
            m_hint->text = zk::tr("Choose at least two colours.");
        else
            m_hint->text = computer ? zk::fill(zk::tr("{people}, {computers}"),
                                               {{"people", count(m_teams.people(), "{n} person", "{n} people")},
                                                {"computers", count(m_teams.inPlay() - m_teams.people(),
                                                                    "{n} computer", "{n} computers")}})
                                    : count(m_teams.people(), "{n} person", "{n} people");
    }
}

}  // namespace zarnok
