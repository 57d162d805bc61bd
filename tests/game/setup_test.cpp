// Scene start and the new-game set-up through the real scene: the three ways
// into the game, the strategic button's lock, the opponent choice with its
// draws, and the stored game the set-up leaves.
#include <gtest/gtest.h>

#include <set>

#include "audio/settingsHandler.h"
#include "flow_fixture.h"
#include "dice/zuppDice.h"
#include "game/stored_game.h"
#include "platform/mesh_renderer.h"
#include "platform/ui.h"
#include "scenes/zarnok_parts.h"
#include "tutorial/tutorialTime.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;


// ---- the three ways in -----------------------------------------------------

using SetupStart = FlowFixture;

TEST_F(SetupStart, NoTutorialFlagStartsTheTutorialInsteadOfTheSetUp) {
    begin(false);
    auto* tutorial = zk::scenes().findObjectOfType<zarnok::tutorialTime>(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(g->tutorialStart, 1);
    EXPECT_TRUE(tutorial->gameObject()->activeInHierarchy());
    EXPECT_EQ(tutorial->currentStepForTests(), 0);
    EXPECT_FALSE(shown(zk::findObjectOfType<zarnok::settingsHandler>()->m_settingsButton));
    EXPECT_FALSE(dome->canPress);
    // Three seconds go past the 2.5 after which the difficulty panel would have come, so its
    // absence means something.
    runFor(3);
    EXPECT_FALSE(shown(g->m_difficultySelectionObj)) << "no set-up";
    EXPECT_FALSE(zk::prefs().hasKey("player_Color")) << "no game is restored or stored yet";
}

TEST_F(SetupStart, AStoredGameIsRestoredWithTheOpponentsOfItsSlots) {
    // The smallest complete stored game: the player, all three slots, a record for each of the
    // four teams and the turn. A store with parts missing is discarded, as the test of leaving
    // after the colour choice shows.
    zk::Prefs& prefs = zk::prefs();
    prefs.setString("player_Color", "Blue");
    prefs.setString("AI_1", "Green");
    prefs.setString("AI_2", "color");
    prefs.setString("AI_3", "color");
    prefs.setString("pawns_Blue", "0,0,00;0,0,00;0,0,00;0,0,00");
    prefs.setString("pawns_Green", "0,0,00;0,0,00;0,0,00;0,0,00");
    prefs.setString("pawns_Red", "none");
    prefs.setString("pawns_Yellow", "none");
    prefs.setString("currentColor", "Green");
    begin();
    EXPECT_EQ(zk::Log::count("Found Enemy: AI_1 --> Green"), 1);
    // The two "color" slots add no opponent, so Green alone is marked, and Blue is the player and
    // therefore not.
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(shown(zk::findObjectOfType<zarnok::settingsHandler>()->m_playerIcon));
    // The wait covers both outcomes at 2.5 seconds: the set-up panel, which must stay away, and
    // the first turn, which must have begun exactly once.
    runFor(3);
    EXPECT_FALSE(shown(g->m_difficultySelectionObj));
    ASSERT_EQ(told.turns.size(), 1u);
    EXPECT_EQ(told.turns[0].team, kGreen);
}

TEST_F(SetupStart, WithoutAStoredGameTheDifficultyPanelShowsAfterTwoAndAHalfSeconds) {
    // The second pass starts the scene again on the same engine, with the "none" that a discarded
    // game leaves. It must behave just like a store without the key.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "player_Color none" : "no player_Color");
        if (stored) zk::prefs().setString("player_Color", "none");
        begin();
        const double t0 = zk::time().time;
        EXPECT_FALSE(dome->canPress);
        EXPECT_EQ(spotNow(), 4) << "the camera goes to the set-up view";
        // The panel is looked for at 2.4 seconds and then within the next 0.2, so both an early
        // and a late one fail.
        runFor(2.4);
        EXPECT_FALSE(shown(g->m_difficultySelectionObj));
        ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 0.2));
        EXPECT_NEAR(zk::time().time - t0, 2.5, 0.03);
        // By the time the panel shows, the camera must have arrived at spot 4 and not merely be on
        // its way.
        EXPECT_LT(glm::length(director->gameObject()->position() - director->m_camSpot[4]->position()), 1e-3f);
        // The field of view and the settings button are checked a little later than the panel,
        // which gives the zoom time to end at 65.
        runFor(0.6);
        EXPECT_FLOAT_EQ(g->m_mainCamera->fieldOfView(), 65);
        EXPECT_TRUE(shown(zk::findObjectOfType<zarnok::settingsHandler>()->m_settingsButton));
        EXPECT_TRUE(told.turns.empty());
    }
}

TEST_F(SetupStart, EverySceneStartPlaysTheGameMusicFromItsStart) {
    begin();
    // The music has to be well past its first second before the scene starts again, otherwise a
    // restart from the beginning could not be told from music that simply played on.
    runFor(3);
    zk::AudioSource* music0 = zarnok::soundHandler::getSound("music0");
    zk::AudioSource* music1 = zarnok::soundHandler::getSound("music1");
    zk::AudioSource* music2 = zarnok::soundHandler::getSound("music2");
    ASSERT_TRUE(music0 && music1 && music2);
    ASSERT_TRUE(music0->isPlaying() && music1->isPlaying());
    ASSERT_GT(music0->time(), 1.f);
    // A third track is set going so that the restart has something to stop. The three pointers are
    // used again after begin, which works because the sounds outlive the scene.
    music2->play();  // as the menu might leave it
    begin();          // the registry lives on; the scene starts again
    EXPECT_TRUE(music0->isPlaying());
    EXPECT_TRUE(music1->isPlaying());
    EXPECT_FALSE(music2->isPlaying());
    EXPECT_LT(music0->time(), 0.1f) << "from its start";
}

// ---- the strategic button ----------------------------------------------------

namespace {

// None writes no key at all, while Empty stores a text of no characters. The two must stay
// separate cases, since they give opposite results.
enum class Key { None, Unlocked, Empty, AnInteger };
struct LockCase {
    const char* name;
    Key key;
    bool unlocked;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
class SetupStrategicLock : public FlowFixture, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

TEST_P(SetupStrategicLock, TheButtonShowsAndActsAsTheKeySays) {
    const LockCase& c = GetParam();
    zk::Prefs& prefs = zk::prefs();
    // The key has to be in the store before begin, and the case None falls through all three lines
    // and leaves it absent.
    if (c.key == Key::Unlocked) prefs.setString("unlocked_strategic", "unlocked");
    if (c.key == Key::Empty) prefs.setString("unlocked_strategic", "");
    if (c.key == Key::AnInteger) prefs.setInt("unlocked_strategic", 0);
    begin();
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
    zk::GameObject* strat = g->m_difficultySelectionObj->findChild("button_strat");
    ASSERT_NE(strat, nullptr);
    EXPECT_EQ(strat->getComponent<zk::Image>()->sprite, c.unlocked ? g->stratButtRed : g->stratButtGrey);
    EXPECT_EQ(strat->getComponent<zk::Button>()->interactable, c.unlocked);
    // The button's children are taken by position: child 0 is the label and child 1 the lock
    // marker. Reordering them in the scene would break these checks.
    zk::Color label = strat->child(0)->getComponent<zk::Text>()->color;
    // A locked button's label is dimmed to 0.4 in all three channels while its alpha stays 1, so
    // it turns grey and not transparent.
    float grey = c.unlocked ? 1.f : 0.4f;
    EXPECT_FLOAT_EQ(label.r, grey);
    EXPECT_FLOAT_EQ(label.g, grey);
    EXPECT_FLOAT_EQ(label.b, grey);
    EXPECT_FLOAT_EQ(label.a, 1.f);
    EXPECT_EQ(strat->child(1)->activeSelf(), !c.unlocked) << "the lock marker";

    // The press itself goes through in both cases. What differs is the effect: a locked button
    // neither chooses the difficulty nor closes the panel.
    ASSERT_TRUE(drive.ui("button_strat"));
    EXPECT_EQ(zk::Log::contains("DIFFICULTY: strategic"), c.unlocked);
    EXPECT_EQ(shown(g->m_difficultySelectionObj), !c.unlocked);
}

// The presence of the key decides, not what it holds, so an empty text and even the integer 0
// unlock the button.
INSTANTIATE_TEST_SUITE_P(SetupScene, SetupStrategicLock,
                         ::testing::Values(LockCase{"NoKey", Key::None, false},
                                           LockCase{"Unlocked", Key::Unlocked, true},
                                           LockCase{"EmptyText", Key::Empty, true},
                                           LockCase{"AnInteger", Key::AnInteger, true}),
                         [](const ::testing::TestParamInfo<LockCase>& p) { return std::string(p.param.name); });

// ---- the opponent choice -------------------------------------------------------

namespace {

/// The engine whose tick counter reads what the test sets: the set-up
/// re-seeds the random source from it before it draws the team left out.
struct TickEngine : zk::HeadlessEngine {
    using zk::HeadlessEngine::HeadlessEngine;
    // A test sets this before it starts the scene, so that the value is in place when the set-up
    // seeds from it.
    uint32_t ticks = 1;
    uint32_t ticksMs() const override { return ticks; }
};

/// A tick count after which the random source's first draw other than the
/// player's team is `x`: the set-up's drawn team, left out with two
/// opponents and the lone opponent with one.
uint32_t ticksDrawing(int x, int player) {
    // Seeds are tried upward from 1, and each repeats the set-up's own draw: a number from 0 to 3,
    // drawn again while it is the player's team. x must be one of the other three teams, since no
    // seed could ever yield the player's and the loop would not end. The set-up and this copy have
    // to draw in the same way.
    for (uint32_t t = 1;; ++t) {
        zk::Random r(t);
        int drawn = r.range(0, 4);
        while (drawn == player) drawn = r.range(0, 4);
        if (drawn == x) return t;
    }
}

// This fixture stands apart from FlowFixture because it needs its own engine type, with the tick
// count under the test's control. A test sets the ticks, calls start, answers the first panels and
// then presses the opponent count.
class SetupOpponents : public ::testing::Test {
protected:
    TickEngine engine{zk::HeadlessOptions{1.f / 60.f, 7, "", false}};
    // The driver is built on the engine, and members are built in the order they are declared, so
    // it must stay below it.
    driver::GameDriver drive{engine};
    zarnok::gameEngine* g = nullptr;

    // The flag is set to 0 and the scene registered before the engine starts, so that the start
    // leads to the set-up and not the tutorial. One step follows before the game is fetched.
    // Calling start again begins the scene afresh and renews g.
    void start() {
        zk::prefs().setInt("tutorialStart", 0);
        zarnok::registerZarnokScene(engine.scenes());
        engine.start("zarnok");
        engine.step();
        g = drive.game();
    }
    /// Answers the panels up to the opponent count, which is left showing.
    void answerUpToTheOpponents(const std::string& difficulty, const std::string& colour) {
        // An ASSERT that fails in a helper leaves the helper alone, and the test goes on after the
        // call.
        ASSERT_TRUE(drive.runUntil(
            [&] {
                // The opponent panel is looked for before anything is answered. In the other order
                // answerSetup could answer it too, with the count of 1 passed below, and the test
                // would have no choice left to make.
                if (g->m_opponentSelectionObj->activeInHierarchy()) return true;
                drive.answerSetup({difficulty, colour, 1});
                return false;
            },
            10));
    }
    void pressOpponents(int n) {
        ASSERT_TRUE(drive.ui("button_opp" + std::to_string(n)));
        ASSERT_TRUE(zk::Log::contains("Selected opponent Amount."));
        auto* director = zk::findObjectOfType<zarnok::cameraAligner>();
        EXPECT_TRUE(director->isIdle()) << "the camera eases toward its spots from now on";
        // Within the same press the camera's target is already close to spot 6, while the camera
        // itself may still be easing toward it.
        EXPECT_LT(glm::length(director->m_camPosTarget->position() - director->m_camSpot[6]->position()), 0.3f);
    }
    // One active pawn is enough to list a team, so the set shows which teams are on the board and
    // not whether all four of their pawns are.
    std::set<int> teamsWithActivePawns() const {
        std::set<int> out;
        for (int t = 0; t < 4; ++t)
            for (zk::GameObject* p : g->pawnsOf(t))
                if (p->activeSelf()) out.insert(t);
        return out;
    }
    /// The team indicator, glow and hourglass show whose turn it is.
    void expectIndicatorsFor(int team) const {
        EXPECT_EQ(g->m_currentTeamNumber, team);
        EXPECT_TRUE(g->m_playerImg->enabled());
        EXPECT_EQ(g->m_playerImg->sprite, zarnok::kTeamSprites[static_cast<size_t>(team)]);
        // The glow and the ready ring belong to the player's turn and the hourglass to a
        // computer's, so exactly one of the two signs is on.
        bool players = team == g->m_playerTeamNumber;
        EXPECT_EQ(imageOn(g->m_playerGlow), players);
        EXPECT_EQ(imageOn(g->m_hourglass), !players);
        EXPECT_EQ(readyRingOn(*g), players);
    }
};

}  // namespace

TEST_F(SetupOpponents, GreenAgainstTwoWithRedLeftOut) {
    // With two opponents the third slot is unused, and the old "Red" in it must be replaced by
    // "color". Otherwise the next restore would find an opponent who has no pawns.
    zk::prefs().setString("AI_3", "Red");  // an earlier game's slot
    engine.ticks = ticksDrawing(kRed, kGreen);
    start();
    answerUpToTheOpponents("easy", "Green");
    pressOpponents(2);
    EXPECT_EQ(teamsWithActivePawns(), (std::set<int>{kBlue, kGreen, kYellow}));
    // With Green as the player and Red left out, Blue and Yellow remain. They take AI_1 and AI_2
    // in team order.
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{true, false, false, true}));
    zk::Prefs& prefs = zk::prefs();
    EXPECT_EQ(prefs.getString("AI_1"), "Blue");
    EXPECT_EQ(prefs.getString("AI_2"), "Yellow");
    EXPECT_EQ(prefs.getString("AI_3"), "color");
    EXPECT_EQ(zk::Log::count("Set PlayerPref: AI_1 --> Blue"), 1);
    EXPECT_EQ(zk::Log::count("Set PlayerPref: AI_2 --> Yellow"), 1);
    // Who starts is drawn as well and not fixed by this seed search, so the test accepts any team
    // but Red.
    EXPECT_NE(g->m_currentTeamNumber, kRed) << "the team left out never starts";
    expectIndicatorsFor(g->m_currentTeamNumber);
}

namespace {
struct OneCase {
    const char* name;
    int player, opponent;
};
void PrintTo(const OneCase& c, std::ostream* os) { *os << c.name; }
class SetupOneOpponent : public SetupOpponents, public ::testing::WithParamInterface<OneCase> {};
}  // namespace

TEST_P(SetupOneOpponent, OnlyTheTwoTeamsPlayAndTheOpponentsPawnsCannotBeClicked) {
    const OneCase& c = GetParam();
    // With a single opponent the drawn team is the one that plays, whereas with two it is the one
    // left out.
    engine.ticks = ticksDrawing(c.opponent, c.player);
    start();
    answerUpToTheOpponents("easy", std::string(rules::teamName(c.player)));
    // These pawns are made clickable first, so that the later check can fail if the set-up does
    // not switch an opponent's pawns off.
    for (zk::GameObject* p : zk::findWithTag("b_pawns")) zarnok::setClickable(p, true);  // left on, say
    pressOpponents(1);
    EXPECT_EQ(teamsWithActivePawns(), (std::set<int>{c.player, c.opponent}));
    // The braces set all four entries to false, and the one opponent is then marked.
    std::array<bool, 4> opponents{};
    opponents[static_cast<size_t>(c.opponent)] = true;
    EXPECT_EQ(g->m_inGameOpponentsArray, opponents);
    for (zk::GameObject* p : g->pawnsOf(c.opponent)) EXPECT_FALSE(clickable(p)) << p->name();
    EXPECT_EQ(zk::prefs().getString("AI_1"), rules::teamName(c.opponent));
    EXPECT_EQ(zk::prefs().getString("AI_2"), "color");
    EXPECT_EQ(zk::prefs().getString("AI_3"), "color");
    int s = g->m_currentTeamNumber;
    EXPECT_TRUE(s == c.player || s == c.opponent) << s;
    expectIndicatorsFor(s);
}

INSTANTIATE_TEST_SUITE_P(SetupScene, SetupOneOpponent,
                         ::testing::Values(OneCase{"GreenAgainstBlue", kGreen, kBlue},
                                           OneCase{"GreenAgainstRed", kGreen, kRed},
                                           OneCase{"GreenAgainstYellow", kGreen, kYellow},
                                           OneCase{"YellowAgainstBlue", kYellow, kBlue}),
                         [](const ::testing::TestParamInfo<OneCase>& p) { return std::string(p.param.name); });

TEST_F(SetupOpponents, ThreeOpponentsFillTheSlotsInTeamOrderAndAnyTeamMayStart) {
    // The starting team is the first draw; with three opponents it is kept,
    // the player's own team included.
    for (int first : {kYellow, kGreen}) {
        SCOPED_TRACE(first);
        // The first seed is searched whose very first draw from 0 to 3 gives the wanted team.
        uint32_t seed = 1;
        while (zk::Random(seed).range(0, 4) != first) ++seed;
        // The first pass leaves a complete stored game behind. Without this the second start would
        // restore it and no panel would appear.
        zk::prefs().setString("player_Color", "none");
        start();
        answerUpToTheOpponents("easy", "Yellow");
        // The source is seeded right before the choice, and the choice is made by a direct call. A
        // press through the driver could let frames pass, and any draw in them would shift the
        // starting team.
        zk::random().seed(seed);
        g->opponentAmountSelection(3);
        EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{true, true, true, false}));
        EXPECT_EQ(zk::prefs().getString("AI_1"), "Blue");
        EXPECT_EQ(zk::prefs().getString("AI_2"), "Green");
        EXPECT_EQ(zk::prefs().getString("AI_3"), "Red");
        EXPECT_EQ(teamsWithActivePawns().size(), 4u);
        expectIndicatorsFor(first);
    }
}

TEST_F(SetupOpponents, TheStoredGameIsWholeRightAfterTheSetUpAndRestoresAsSetUp) {
    zk::Prefs& prefs = zk::prefs();
    // What an earlier game left behind.
    prefs.setString("pawns_Red", "1,20,01;0,0,00;0,0,00;0,0,00");
    prefs.setString("pawns_Blue", "2,0,91;2,0,92;2,0,93;2,0,94");
    prefs.setString("currentColor", "Red");
    prefs.setString("AI_difficulty", "easy");
    // The strategic button ignores a press while it is locked, so the key is needed for the
    // difficulty chosen below.
    prefs.setString("unlocked_strategic", "unlocked");
    engine.ticks = ticksDrawing(kYellow, kGreen);
    start();
    answerUpToTheOpponents("strategic", "Green");
    pressOpponents(1);
    // The name is copied now, because the scene start below replaces the game object it is read
    // from.
    const std::string starter(rules::teamName(g->m_currentTeamNumber));

    // No value means no fault. The check runs before any turn is played, so the set-up alone has
    // to leave a game that can be restored.
    EXPECT_EQ(zarnok::storedGameFault(prefs), std::nullopt);
    EXPECT_EQ(prefs.getString("player_Color"), "Green");
    EXPECT_EQ(prefs.getString("pawns_Green"), "0,0,00;0,0,00;0,0,00;0,0,00");
    EXPECT_EQ(prefs.getString("pawns_Yellow"), "0,0,00;0,0,00;0,0,00;0,0,00");
    EXPECT_EQ(prefs.getString("pawns_Blue"), "none");
    EXPECT_EQ(prefs.getString("pawns_Red"), "none");
    EXPECT_EQ(prefs.getString("currentColor"), starter);
    EXPECT_EQ(prefs.getString("AI_difficulty"), "strategic");

    // Left at once: the next scene start restores this very set-up.
    zk::Log::clear();
    engine.scenes().loadScene("zarnok");
    engine.step(2);
    // The scene has been loaded anew, so the old pointer no longer belongs to it and the game must
    // be fetched again.
    g = drive.game();
    EXPECT_FALSE(zk::Log::contains("Stored game discarded"));
    EXPECT_EQ(zk::Log::count("Found Enemy: AI_1 --> Yellow"), 1);
    // The team indicator comes on with the restored turn, about 2.5 seconds in, and the current
    // team is reliable from then on.
    ASSERT_TRUE(drive.runUntil([&] { return g->m_playerImg->enabled(); }, 4));
    EXPECT_EQ(g->difficulty, "strategic");
    EXPECT_EQ(teamsWithActivePawns(), (std::set<int>{kGreen, kYellow}));
    EXPECT_EQ(std::string(rules::teamName(g->m_currentTeamNumber)), starter);
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

// ---- the panels ------------------------------------------------------------------

using SetupPanels = FlowFixture;

TEST_F(SetupPanels, EachAnswerShowsTheNextPanelHalfASecondLater) {
    // No button could produce this text, so finding it unchanged at the end shows that choosing a
    // difficulty wrote nothing.
    zk::prefs().setString("AI_difficulty", "an earlier game's");
    begin();
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
    // The table holds pointers taken from the running scene, so it has to be built after begin.
    struct Step {
        const char* button;
        zk::GameObject* next;
    } steps[] = {{"button_easy", g->m_colorSelectionObj}, {"button_red", g->m_opponentSelectionObj}};
    zk::GameObject* panel = g->m_difficultySelectionObj;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(drive.ui(s.button));
        const double t0 = zk::time().time;
        EXPECT_FALSE(shown(panel));
        ASSERT_TRUE(runUntilTrue([&] { return shown(s.next); }, 1));
        EXPECT_NEAR(zk::time().time - t0, 0.5, 0.03);
        // The panel just opened becomes the one the next answer must close, so each pass checks
        // one link of the chain.
        panel = s.next;
    }
    EXPECT_EQ(g->difficulty, "easy");
    EXPECT_EQ(zk::Log::count("DIFFICULTY: easy"), 1);
    EXPECT_EQ(zk::prefs().getString("AI_difficulty"), "an earlier game's") << "stored with the game, not before";
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Red");
    EXPECT_EQ(zk::Log::count("selected: Red"), 1);
    EXPECT_EQ(g->m_playerTeamNumber, kRed);
    // Choosing a colour sets the player's team and leaves the current team at 0. The starting team
    // is not drawn until the opponents are chosen.
    EXPECT_EQ(g->m_currentTeamNumber, 0);
}

TEST_F(SetupPanels, AColourButtonWhoseNameHoldsTwoColoursGivesTheLaterOne) {
    begin();
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
    ASSERT_TRUE(drive.ui("button_easy"));
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_colorSelectionObj); }, 1));
    // "Later" means later in the order the colours are tested, not in the name: here blue stands
    // last in the name and yet Yellow wins. Both matches write their log line, and the second
    // overwrites the first one's choice.
    zk::find("button_blue")->setName("button_yellow_or_blue");
    ASSERT_TRUE(drive.ui("button_yellow_or_blue"));
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Yellow");
    EXPECT_EQ(g->m_playerTeamNumber, kYellow);
    EXPECT_TRUE(zk::Log::contains("selected: Blue"));
    EXPECT_TRUE(zk::Log::contains("selected: Yellow"));
}

TEST_F(SetupPanels, LeavingAfterTheColourChoiceStartsTheSetUpAgain) {
    begin();
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
    ASSERT_TRUE(drive.ui("button_easy"));
    ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_colorSelectionObj); }, 1));
    ASSERT_TRUE(drive.ui("button_green"));
    ASSERT_EQ(zk::prefs().getString("player_Color"), "Green");
    // The store holds no records of this game yet: it cannot be restored.
    zk::Log::clear();
    // The store now names Green as the player but has no pawns and no turn. The scene start has to
    // see it as incomplete, discard it once and open the set-up.
    begin();
    EXPECT_EQ(zk::Log::count("Found Enemy: AI_1 --> Green"), 0);
    int discarded = 0;
    // The comparison gives 0 or 1, so the sum counts the lines that begin with this text.
    for (const std::string& l : zk::Log::lines()) discarded += l.rfind("Stored game discarded", 0) == 0;
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(zk::prefs().getString("player_Color"), "none");
    EXPECT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
}

namespace {
class SetupNewGame : public FlowFixture, public ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(SetupNewGame, TheNewGameButtonDiscardsTheGameAndStartsTheSceneAgain) {
    const bool withTutorial = GetParam();
    begin();
    playSetup({"easy", "Blue", 1});
    ASSERT_NE(zk::prefs().getString("player_Color"), "none");
    auto* die = zk::findObjectOfType<zarnok::zuppDice>();
    // The count is raised from its resting value so that a missing reset would show. It is read
    // back before the engine steps, while the old scene and this die are still there.
    die->noPlayerSixCount = 2;
    zk::findObjectOfType<zarnok::settingsHandler>()->ngStartTutorial = withTutorial;
    g->startNewGame();
    EXPECT_EQ(die->noPlayerSixCount, 0) << "the six guarantee starts afresh";
    EXPECT_EQ(zk::prefs().getString("player_Color"), "none");
    // The default of -1 is neither of the two expected values, so a flag that was never written
    // fails in both cases.
    EXPECT_EQ(zk::prefs().getInt("tutorialStart", -1), withTutorial ? 1 : 0);
    engine.step(2);
    g = drive.game();
    // The search must find the tutorial even when it is inactive, because with the plain set-up it
    // is expected to be there but switched off.
    auto* tutorial = zk::scenes().findObjectOfType<zarnok::tutorialTime>(true);
    EXPECT_EQ(tutorial->gameObject()->activeSelf(), withTutorial);
    // runUntil returns false when its time runs out. With the tutorial the whole 3 seconds must
    // pass without the difficulty panel, and without it the panel must come in that time.
    EXPECT_EQ(drive.runUntil([&] { return g->m_difficultySelectionObj->activeInHierarchy(); }, 3), !withTutorial);
}

INSTANTIATE_TEST_SUITE_P(SetupScene, SetupNewGame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "WithTheTutorial" : "WithTheSetUp");
                         });
