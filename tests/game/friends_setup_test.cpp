// The set-up of a game with friends, pressed as people press it: each
// colour's seat, what Start needs, the computer's level, big targets held
// upright and sideways, and the game it starts.
#include <gtest/gtest.h>

#include "friends_fixture.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_test_scene.h"
#include "rules/board.h"

using namespace friends_test;
using zarnok::Seat;

namespace {

using FriendsSetup = FriendsFixture;

// Team 2 with Seat::Computer gives "button_friendsRedComputer". Seat::Empty has no button of its
// own and would give the computer's name too; a seat is emptied by pressing its present kind
// again.
std::string seatButton(int team, Seat seat) {
    return "button_friends" + std::string(rules::teamName(team)) + (seat == Seat::Person ? "Person" : "Computer");
}

// A null object counts as not shown, and so does an active one under a hidden parent.
bool shown(const zk::GameObject* o) { return o && o->activeInHierarchy(); }

// Each press works on the seat as the presses before it left it: the other kind switches the seat,
// the same kind empties it.
struct PressCase {
    const char* name;
    std::vector<std::pair<int, Seat>> presses;  // from the opening seats: Blue and Green people
    bool startable;
    bool levelShown;
    const char* hint;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
class FriendsSeats : public FriendsFixture, public ::testing::WithParamInterface<PressCase> {};

}  // namespace

TEST_P(FriendsSeats, StartNeedsTwoToFourColoursWithAPersonAndTheLevelComesWithAComputer) {
    const PressCase& c = GetParam();
    zarnok::friendsSetup& setup = openSetup();
    for (auto [team, seat] : c.presses) ASSERT_TRUE(drive.ui(seatButton(team, seat)));
    EXPECT_EQ(setup.m_startButton->interactable, c.startable);
    EXPECT_EQ(shown(setup.m_levelRow), c.levelShown);
    EXPECT_EQ(setup.m_hint->text, c.hint);
    // A press of Start that cannot start changes nothing.
    ASSERT_TRUE(drive.ui("button_friendsStart"));
    // The result of Start is read only after these frames.
    engine.step(2);
    // g was set by openSetup(), so it can be read here even when no game with friends began.
    EXPECT_EQ(g->m_withFriends, c.startable);
    EXPECT_EQ(shown(setup.m_panel), !c.startable);
}

// Green opens as a person, so pressing its person button empties it and leaves Blue alone: one
// colour, no start. With nobody seated both rules are broken, and the hint about a person wins
// over the one about colours. Two computers show the level's row although Start stays off, because
// the row depends only on a computer being seated.
INSTANTIATE_TEST_SUITE_P(
    Friends, FriendsSeats,
    ::testing::Values(
        PressCase{"TwoPeopleAsItOpens", {}, true, false, "2 people"},
        PressCase{"OnePersonAlone", {{1, Seat::Person}}, false, false, "Choose at least two colours."},
        PressCase{"NobodyAtAll", {{0, Seat::Person}, {1, Seat::Person}}, false, false, "Seat at least one person."},
        PressCase{"OnlyComputers",
                  {{0, Seat::Computer}, {1, Seat::Computer}},
                  false,
                  true,
                  "Seat at least one person."},
        PressCase{"OnePersonAndAComputer", {{1, Seat::Computer}}, true, true, "1 person, 1 computer"},
        PressCase{"FourPeople", {{2, Seat::Person}, {3, Seat::Person}}, true, false, "4 people"},
        PressCase{"TwoAndTwo", {{2, Seat::Computer}, {3, Seat::Computer}}, true, true, "2 people, 2 computers"},
        PressCase{"ASeatPressedTwiceLeavesTheColourOut",
                  {{2, Seat::Computer}, {2, Seat::Computer}},
                  true,
                  false,
                  "2 people"}),
    [](const ::testing::TestParamInfo<PressCase>& p) { return std::string(p.param.name); });

TEST_F(FriendsSetup, TheStrategicLevelIsLockedUntilWonAndSaysHow) {
    zarnok::friendsSetup& setup = openSetup();
    // A computer has to be seated first, since the level's row is hidden among people only.
    ASSERT_TRUE(drive.ui(seatButton(2, Seat::Computer)));
    EXPECT_FALSE(setup.m_stratButton->interactable);
    EXPECT_TRUE(shown(setup.m_stratLock));
    // The lock takes the press in place of the button: it changes the hint and leaves the level at
    // easy.
    ASSERT_TRUE(drive.ui("friendsLock"));
    EXPECT_NE(setup.m_hint->text.find("unlock"), std::string::npos) << setup.m_hint->text;
    EXPECT_EQ(setup.teams().difficulty, "easy");

    // Writing the key does not itself refresh the open set-up, so a further press is needed before
    // the lock is checked again.
    zk::prefs().setString("unlocked_strategic", "unlocked");
    ASSERT_TRUE(drive.ui(seatButton(3, Seat::Computer)));  // any press looks again
    EXPECT_TRUE(setup.m_stratButton->interactable);
    EXPECT_FALSE(shown(setup.m_stratLock));
    ASSERT_TRUE(drive.ui("button_friendsStrat"));
    EXPECT_EQ(setup.teams().difficulty, "strategic");
    ASSERT_TRUE(drive.ui("button_friendsStart"));
    engine.step(2);
    EXPECT_EQ(g->difficulty, "strategic");
}

TEST_F(FriendsSetup, BackGoesToTheMenu) {
    openSetup();
    ASSERT_TRUE(drive.ui("button_friendsBack"));
    engine.step(3);
    EXPECT_NE(engine.scenes().scene("menu"), nullptr);
    EXPECT_EQ(engine.scenes().scene("zarnok"), nullptr);
    // Leaving by Back must store no seats, or the next start would find a game to restore.
    EXPECT_EQ(zk::prefs().getString("player_Color", "none"), "none");
}

TEST_F(FriendsSetup, StartSeatsTheTeamsAndStoresThemInOneGame) {
    // Has to come before the set-up is answered: the strategic button takes no press while it is
    // locked.
    zk::prefs().setString("unlocked_strategic", "unlocked");
    openSetup();
    // Green and Yellow people, Red the computer at the strategic level, Blue left out.
    zarnok::gameEngine& game =
        startWith(seats(Seat::Empty, Seat::Person, Seat::Computer, Seat::Person, "strategic"));
    EXPECT_EQ(game.m_playerTeamNumber, rules::kGreen) << "the first person is the game's player";
    // Holds only the people besides the game's own player, so Yellow is marked and Green is not.
    // Code that wants every person must ask for both.
    EXPECT_EQ(game.m_friendTeams, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(game.m_inGameOpponentsArray, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(game.difficulty, "strategic");
    // The pawns of the team left out exist but are inactive, so finding a pawn does not prove that
    // its team plays.
    for (int t = 0; t < 4; ++t)
        for (zk::GameObject* p : game.pawnsOf(t)) EXPECT_EQ(p->activeInHierarchy(), t != rules::kBlue) << p->name();
    const zk::Prefs& p = zk::prefs();
    EXPECT_EQ(p.getString("player_Color"), "Green");
    EXPECT_EQ(p.getString("friends_Colors"), "Yellow");
    // The one computer takes the first slot whatever its team number, and "color" marks the slots
    // left over.
    EXPECT_EQ(p.getString("AI_1"), "Red");
    EXPECT_EQ(p.getString("AI_2"), "color");
    EXPECT_EQ(p.getString("AI_3"), "color");
    // A team left out is stored as "none", a team in play as four records divided by semicolons,
    // even before any pawn has moved.
    EXPECT_EQ(p.getString("pawns_Blue"), "none");
    EXPECT_EQ(p.getString("pawns_Green"), "0,0,00;0,0,00;0,0,00;0,0,00");
    EXPECT_EQ(p.getString("AI_difficulty"), "strategic");
    EXPECT_NE(game.m_currentTeamNumber, rules::kBlue) << "a team in play starts";
    // Which team starts is not fixed here, so the stored colour is compared with the game's own
    // current team.
    EXPECT_EQ(p.getString("currentColor"), game.m_teamColorArray[static_cast<size_t>(game.m_currentTeamNumber)]);
}

TEST_F(FriendsSetup, WithoutAComputerTheSixGuaranteeOfTheEasyLevelHelpsEveryPerson) {
    zk::prefs().setString("unlocked_strategic", "unlocked");
    zarnok::friendsSetup& setup = openSetup();
    ASSERT_TRUE(drive.ui(seatButton(2, Seat::Computer)));
    // Chosen while Red is a computer, so the set-up holds a level that must not outlive Red's
    // seat.
    ASSERT_TRUE(drive.ui("button_friendsStrat"));
    ASSERT_TRUE(drive.ui(seatButton(2, Seat::Computer)));  // the computer leaves again: only people
    EXPECT_FALSE(shown(setup.m_levelRow));
    ASSERT_TRUE(drive.ui("button_friendsStart"));
    engine.step(2);
    ASSERT_TRUE(g->m_withFriends);
    // The strategic choice made earlier must not reach the game: its row is hidden by now, so
    // nobody could see it or change it back.
    EXPECT_EQ(g->difficulty, "easy");
}

namespace {
struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }
class FriendsSetupLayout : public FriendsFixture, public ::testing::WithParamInterface<Shape> {};

// Divides screen pixels by the canvas scale, so one limit fits every screen: at scale 2, a button
// 100 pixels wide measures 50 units and passes 44, while one of 80 pixels measures 40 and fails.
// The object must have a screen rectangle, as the result is dereferenced unchecked.
zk::Rect canvasRect(const zk::GameObject* o) {
    const float k = zk::rootCanvasOf(o)->scaleFactor();
    zk::Rect r = *zk::EventSystem::screenRectOf(o);
    return {r.min / k, r.max / k};
}
}  // namespace

// Big targets: every button at least 44 canvas units each way (a finger's
// width on a phone), whole on screen, none over another, each pressable
// where it shows; the colour names large enough to read.
TEST_P(FriendsSetupLayout, BigTargetsHeldUprightAndSideways) {
    // Set before the menu starts, so that the scenes open at this size.
    zk::screen().setSize(GetParam().w, GetParam().h);
    zarnok::friendsSetup& setup = openSetup();
    ASSERT_TRUE(drive.ui(seatButton(2, Seat::Computer)));  // the level's row shows too
    engine.runRealSeconds(0.5f);
    const zk::Vec2 canvas = zk::rootCanvasOf(setup.m_panel)->size();
    std::vector<std::pair<std::string, zk::Rect>> boxes;
    // These six and the eight seat buttons added below make 14 names. A new button in the set-up
    // has to be added here to be measured.
    std::vector<std::string> names{"button_friendsEasy",   "button_friendsStrat", "button_friendsHard",
                                   "button_friendsExpert", "button_friendsBack",  "button_friendsStart"};
    for (int t = 0; t < 4; ++t)
        for (Seat s : {Seat::Person, Seat::Computer}) names.push_back(seatButton(t, s));
    for (const std::string& name : names) {
        zk::GameObject* o = zk::find(name);
        ASSERT_NE(o, nullptr) << name;
        const zk::Rect r = canvasRect(o);
        EXPECT_GE(r.size().x, 44) << name;
        EXPECT_GE(r.size().y, 44) << name;
        // The small allowance takes up rounding from the division by the scale.
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= canvas.x + 0.01f && r.max.y <= canvas.y + 0.01f) << name;
        // Compares with the boxes kept so far, which meets each pair once; the box is added
        // afterwards so that it is never compared with itself.
        for (auto& [other, box] : boxes) EXPECT_FALSE(r.overlaps(box)) << name << " / " << other;
        boxes.emplace_back(name, r);
        // The locked levels take their press on their lock.
        if (name != "button_friendsStrat" && name != "button_friendsHard" && name != "button_friendsExpert") {
            // Asks which button a press at this point would reach. Another object lying on top
            // would fail here even if the button's own size and place are right.
            EXPECT_EQ(zk::EventSystem::buttonAt(*zk::EventSystem::screenPointOf(o)), o->getComponent<zk::Button>()) << name;
        }
    }
    for (int t = 0; t < 4; ++t) {
        zk::GameObject* name = zk::find("friendsName" + std::string(rules::teamName(t)));
        EXPECT_EQ(name->getComponent<zk::Text>()->text, rules::teamName(t)) << "the picker names its colour";
        EXPECT_GE(zk::test::drawnGlyphSize(*name->getComponent<zk::Text>()), 16);
    }
    EXPECT_FALSE(shown(zk::find("button_settings"))) << "the corner is the set-up's until the game starts";
}

// Only 1080 by 2340 is upright; the other three are wider than tall, from a long phone shape to a
// 4:3 one.
INSTANTIATE_TEST_SUITE_P(Friends, FriendsSetupLayout, ::testing::Values(Shape{1280, 720}, Shape{1080, 2340},
                                                                       Shape{2340, 1080}, Shape{2048, 1536}));
