// Games with friends played through: people take the player's turns (the
// dome waits for their press), computer teams play their own, the notices
// name every colour, and the winner screen names the winning one.
#include <gtest/gtest.h>

#include <algorithm>

#include "friends_fixture.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "game/board/pawnHandler.h"
#include "rules/board.h"

using namespace friends_test;
using zarnok::Seat;

namespace {

// The seed belongs to the case, so each seating plays with its own fixed one.
struct GameCase {
    const char* name;
    FriendsTeams teams;
    uint32_t seed;
};
// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// struct's bytes.
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class FriendsGame : public FriendsFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam may be used this
    // early.
    FriendsGame() : FriendsFixture(GetParam().seed) {}
};

// Without the bar the text is empty, so the comparison fails with a message instead of a null
// pointer being followed.
std::string winnerBarText(const zarnok::gameEngine& g) {
    zk::GameObject* bar = g.winContent->findChild("textBGBar");
    return bar ? bar->getComponentInChildren<zk::Text>()->text : "";
}

// The label object may be there for every winner; whether its text component is enabled decides.
bool computerLabelShown(const zarnok::gameEngine& g) {
    zk::GameObject* big = g.winContent->findChild("bigPlayerColor");
    return big && big->child(0)->getComponent<zk::Text>()->enabled();
}

}  // namespace

TEST_P(FriendsGame, PlaysToItsWinnerWithEveryTeamInItsSeat) {
    const FriendsTeams& teams = GetParam().teams;
    zarnok::gameEngine& game = startWith(teams);
    ASSERT_TRUE(playToWinner()) << "no winner";
    EXPECT_EQ(fault, "");

    // Every team in play had turns, each played by its own seat; a person's
    // turn waits with the dome free for that person's press, a computer's never.
    std::array<int, 4> turns{};
    for (const Watch::Turn& t : watch.turns) {
        ++turns[static_cast<size_t>(t.team)];
        EXPECT_EQ(t.person, teams.isPerson(t.team)) << "team " << t.team;
        EXPECT_EQ(t.domeFree, teams.isPerson(t.team)) << "team " << t.team;
    }
    // Holds both ways: a taken seat must have had at least one turn, and an empty seat none.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(turns[static_cast<size_t>(t)] > 0, teams.seats[static_cast<size_t>(t)] != Seat::Empty);

    // The notices name colours, never "You": the device goes round.
    EXPECT_EQ(std::count(watch.notices.begin(), watch.notices.end(), "Your turn"), 0);
    // Fatal on purpose, as front() below must not be called on an empty list.
    ASSERT_FALSE(watch.cues.empty()) << "the new game asks for the device";
    // Computer teams may play before any person does. With turns Blue (computer), Green (person),
    // Blue, the cue has to name Green.
    const int first = [&] {
        for (const Watch::Turn& t : watch.turns)
            if (t.person) return t.team;
        return -1;
    }();
    EXPECT_EQ(watch.cues.front(), game.m_teamColorArray[static_cast<size_t>(first)]) << "to the first person to play";
    EXPECT_EQ(watch.cues.size(), 1u) << "only on the new game's first turn of a person";

    const int winner = watch.wins.front();
    const std::string colour = game.m_teamColorArray[static_cast<size_t>(winner)];
    // Gives the winner screen time to come up before its texts are read.
    engine.runRealSeconds(2.5f);
    EXPECT_EQ(winnerBarText(game), colour + " wins!");
    EXPECT_EQ(computerLabelShown(game), teams.isComputer(winner));
    EXPECT_FALSE(zk::prefs().hasKey("unlocked_strategic")) << "only the single player's win unlocks";
    EXPECT_EQ(zk::prefs().getString("currentColor"), colour);
}

// Seats are given as Blue, Green, Red, Yellow. The cases cover a game without computers, a full
// board with two people, and a single person, where the device has nobody to go to but is still
// asked for once. The last argument puts the case's name into the test's name in place of an
// index.
INSTANTIATE_TEST_SUITE_P(
    Friends, FriendsGame,
    ::testing::Values(GameCase{"TwoPeople", seats(Seat::Person, Seat::Empty, Seat::Person, Seat::Empty), 3},
                      GameCase{"TwoPeopleTwoComputers", seats(Seat::Computer, Seat::Person, Seat::Computer, Seat::Person), 5},
                      GameCase{"OnePersonAgainstThreeComputers",
                               seats(Seat::Computer, Seat::Computer, Seat::Person, Seat::Computer), 9}),
    [](const ::testing::TestParamInfo<GameCase>& p) { return std::string(p.param.name); });

namespace {
using FriendsAfterGame = FriendsFixture;
}

TEST_F(FriendsAfterGame, PlayAgainStartsANewGameWithTheSameTeamsAndAsksForTheDeviceAgain) {
    const FriendsTeams teams = seats(Seat::Person, Seat::Computer, Seat::Person, Seat::Empty);
    startWith(teams);
    ASSERT_TRUE(playToWinner());
    engine.runRealSeconds(2.5f);
    ASSERT_TRUE(drive.ui("button_playAgain"));
    zarnok::gameEngine* fresh = nullptr;
    bool panel = false;
    // The game is looked up again on every frame, because the one that was won may be replaced.
    // The panel flag is gathered with |= so that even a single frame showing the set-up is caught.
    ASSERT_TRUE(drive.runUntil(
        [&] {
            fresh = drive.game();
            auto* setup = zk::findObjectOfType<zarnok::friendsSetup>();
            panel |= setup && setup->m_panel->activeInHierarchy();
            return fresh && fresh->m_withFriends && !fresh->isGameOver();
        },
        5));
    EXPECT_FALSE(panel) << "the same teams, without their set-up";
    EXPECT_EQ(fresh->friendsTeams().seats, teams.seats);
    // The first person in team order goes into player_Color and the other people into
    // friends_Colors; Green, a computer here, appears in neither.
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Blue");
    EXPECT_EQ(zk::prefs().getString("friends_Colors"), "Red");
    EXPECT_FALSE(zk::prefs().hasKey("tutorialStart")) << "the first New game still gets the tutorial";
    for (zk::GameObject* p : fresh->pawnsOf(rules::kRed)) EXPECT_EQ(p->getComponent<zarnok::pawnHandler>()->m_status, 0);
    // Drops the won game's cues, which would end the loop below at once. It also clears g, which
    // onTurn needs to tell people from computers, so g is set again.
    watch = {};
    watch.g = fresh;
    fresh->events = &watch;
    // Up to a minute of game time, since the computer's Green may have turns before a person is
    // asked for.
    const double until = zk::time().time + 60;
    while (watch.cues.empty() && zk::time().time < until) frame();
    EXPECT_FALSE(watch.cues.empty()) << "the new game asks for the device";
}

TEST_F(FriendsAfterGame, TheNoticesNameEveryColourAndSayWhoPlaysAComputerTeam) {
    zarnok::gameEngine& game = startWith(seats(Seat::Computer, Seat::Person, Seat::Empty, Seat::Person));
    auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
    // Straight calls of the notices the turns post, each shown in turn.
    game.m_currentTeamNumber = rules::kBlue;
    // The wait lets the notice already standing run out, so that the next one is shown at once.
    engine.runRealSeconds(4);
    // The notice follows m_currentTeamNumber. Blue is a computer's seat and gets the second line;
    // Yellow, set below, is a person's and leaves it empty.
    game.turnHandOver();
    EXPECT_EQ(notices->shownText(), "Blue's turn");
    EXPECT_EQ(notices->shownSub(), "Computer");
    engine.runRealSeconds(4);
    game.m_currentTeamNumber = rules::kYellow;
    game.turnHandOver();
    EXPECT_EQ(notices->shownText(), "Yellow's turn");
    EXPECT_EQ(notices->shownSub(), "");
}

TEST_F(FriendsAfterGame, ANewGameFromTheSettingsOpensTheSetUpWithFriendsWithTheSameSeats) {
    const FriendsTeams teams = seats(Seat::Empty, Seat::Person, Seat::Computer, Seat::Person);
    startWith(teams);
    engine.runGameSeconds(3);
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(drive.ui("button_newGame"));
    ASSERT_TRUE(drive.ui("button_confirmAccept"));
    zarnok::friendsSetup* setup = nullptr;
    ASSERT_TRUE(drive.runUntil(
        [&] {
            zarnok::gameEngine* now = drive.game();
            setup = zk::findObjectOfType<zarnok::friendsSetup>();
            // startWith left m_withFriends set, so finding it unset shows that this is the new
            // game, still waiting for its teams.
            return now && !now->m_withFriends && setup && setup->m_panel->activeInHierarchy();
        },
        6));
    EXPECT_EQ(setup->teams().seats, teams.seats);
    // The old game is no longer stored: "none" is the value that stands for no game.
    EXPECT_EQ(zk::prefs().getString("player_Color"), "none");
    EXPECT_FALSE(zk::prefs().hasKey("tutorialStart")) << "the first New game still gets the tutorial";
    // The single player's own set-up must not open beside the one with friends.
    EXPECT_FALSE(drive.game()->m_difficultySelectionObj->activeInHierarchy());
}

// The cue stands over the board while the person it names may already roll:
// it catches no press, so the dome under it takes the first one.
TEST_F(FriendsAfterGame, ThePassCueCatchesNoPress) {
    zarnok::gameEngine& game = startWith(seats(Seat::Person, Seat::Person, Seat::Empty, Seat::Empty));
    auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
    ASSERT_TRUE(drive.runUntil([&] { return !notices->shownPassCue().empty(); }, 10));
    EXPECT_EQ(notices->shownPassCue(), game.m_teamColorArray[static_cast<size_t>(game.m_currentTeamNumber)]);
    EXPECT_EQ(notices->shownText(), "") << "the cue stands for the turn's notice";
    auto at = zk::EventSystem::screenPointOf(notices->m_passCue);
    ASSERT_TRUE(at.has_value());
    // Asks what a press at the cue's place would hit. Either no graphic at all or one outside the
    // notice board will do; anything belonging to the board would take the press from the dome.
    zk::Graphic* under = zk::EventSystem::graphicAt(*at);
    EXPECT_TRUE(under == nullptr || !under->gameObject()->isChildOf(notices->gameObject()));
    engine.runRealSeconds(4);
    EXPECT_EQ(notices->shownPassCue(), "") << "gone again";
}
