// The ways on after a game and back through the set-up, pressed through the
// event system: the winner's Play again and Menu, the settings' New game on a
// finished game, the set-up's Back buttons and the locked level's hint.
#include <gtest/gtest.h>

#include "audio/settingsHandler.h"
#include "flow_fixture.h"
#include "game/playAgainRequest.h"
#include "menu/menuHandler.h"
#include "platform/screen.h"
#include "scenes/menu_scene.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

// Presses the named buttons that lead out of a game and through the set-up, then reads the outcome
// from the engine, the stored prefs, the loaded scenes and the log. Wins are staged, not played:
// four pawns are put on their goal nodes and the turn is ended and changed, after which the winner
// screen comes up. Prefs that a game should start with are written before it starts. A press that
// loads a scene brings a new engine, so the tests then ask drive.game() for it instead of going on
// with g.
class AfterGame : public FlowFixture {
protected:
    /// The player has just won; the winner screen is up with its choices.
    void win(int player, std::initializer_list<int> opponents, const std::string& difficulty) {
        startQuiet();
        playAs(player, opponents);
        g->difficulty = difficulty;
        const char L = rules::teamLetter(player);
        for (int i = 0; i < 4; ++i) put(player, i, std::string("goal") + L + std::to_string(i + 1));
        turnEnded(player, 3);
        g->changeTurn();
        engine.runRealSeconds(2.5f);  // the reveal, then the choices come up
    }
    /// The button can be pressed where it shows.
    static bool pressable(const std::string& name) {
        // A missing object gives no point and so false. A button covered by another one fails too,
        // because the button found at that point has to be this object's own.
        zk::GameObject* o = zk::find(name);
        auto at = o ? zk::EventSystem::screenPointOf(o) : std::nullopt;
        return at && zk::EventSystem::buttonAt(*at) == o->getComponent<zk::Button>();
    }
    /// The set-up panel shown now, by name ("" none).
    std::string panelShown() const {
        // The panels are asked in the order the set-up shows them, so the earliest one is named if
        // two were up together.
        for (zk::GameObject* p : {g->m_difficultySelectionObj, g->m_colorSelectionObj, g->m_opponentSelectionObj})
            if (shown(p)) return p->name();
        return "";
    }
    /// Runs frames until the set-up shows this panel; false after a few seconds.
    bool waitForPanel(const std::string& name) {
        return drive.runUntil([&] { return panelShown() == name; }, 4);
    }
    // Looked up anew at each call, so it finds the handler of the scene that is loaded now, also
    // after a restart.
    zarnok::settingsHandler* settings() const { return zk::findObjectOfType<zarnok::settingsHandler>(); }
};

// One set of choices that Play again has to repeat. The opponents are team numbers, used as
// indexes into the engine's opponent flags.
struct ReplayCase {
    const char* name;
    const char* difficulty;
    int player;
    std::vector<int> opponents;
};
// GoogleTest finds this by its name and argument types and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }
class PlayAgain : public AfterGame, public ::testing::WithParamInterface<ReplayCase> {};

// Takes the engine as an argument so that it can count in the game made by a restart as well as in
// g. Each flag that is set adds one.
int opponentCount(const zarnok::gameEngine& game) {
    int n = 0;
    for (bool b : game.m_inGameOpponentsArray) n += b;
    return n;
}

}  // namespace

TEST_P(PlayAgain, StartsANewGameWithTheSameChoicesAndNoPanels) {
    const ReplayCase& c = GetParam();
    // Written for every case, though only one of them picks the strategic level, and before the
    // start so that the game begins with the level unlocked.
    zk::prefs().setString("unlocked_strategic", "unlocked");
    startQuiet();
    playAs(c.player, {});
    for (int t : c.opponents) {
        // Each opponent needs both steps: the flag that counts the team in, and its pawns switched
        // on. playAs was given no opponents, so the case's list is applied here.
        g->m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
        for (zk::GameObject* p : g->pawnsOf(t)) p->setActive(true);
    }
    g->difficulty = c.difficulty;
    const char L = rules::teamLetter(c.player);
    // Goal nodes count from 1 and pawns from 0: for Blue, pawns 0 to 3 go to goalB1 to goalB4.
    for (int i = 0; i < 4; ++i) put(c.player, i, std::string("goal") + L + std::to_string(i + 1));
    turnEnded(c.player, 3);
    g->changeTurn();
    engine.runRealSeconds(2.5f);
    ASSERT_TRUE(g->isGameOver());
    ASSERT_TRUE(pressable("button_playAgain"));
    ASSERT_TRUE(pressable("button_winnerMenu"));

    ASSERT_TRUE(drive.ui("button_playAgain"));
    bool panels = false;
    ASSERT_TRUE(drive.runUntil(
        [&] {
            zarnok::gameEngine* now = drive.game();
            // The result is gathered over all frames of the wait, so a panel that shows for a
            // single frame is still caught. The engine is tested for null first, as there may be
            // none while the scene loads.
            panels |= now && (shown(now->m_difficultySelectionObj) || shown(now->m_colorSelectionObj) ||
                       shown(now->m_opponentSelectionObj));
            // The set-up logs this line when the number of opponents is picked, its last choice,
            // so the wait ends with all choices made.
            return zk::Log::contains("Selected opponent Amount.");
        },
        5));
    EXPECT_FALSE(panels) << "the set-up answers itself";
    zarnok::gameEngine* fresh = drive.game();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isGameOver());
    EXPECT_EQ(fresh->difficulty, c.difficulty);
    EXPECT_EQ(fresh->m_playerTeamNumber, c.player);
    // Only the number of opponents is compared here, not which teams they are.
    EXPECT_EQ(opponentCount(*fresh), static_cast<int>(c.opponents.size()));
    const std::string colour = fresh->m_teamColorArray[static_cast<size_t>(c.player)];
    EXPECT_EQ(zk::prefs().getString("player_Color"), colour);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(zk::prefs().getInt("tutorialStart", -1), 0);
    EXPECT_EQ(zk::Log::count("selected: " + colour), 1);
    // A whole board of a new game: every pawn of the player's team in its pit.
    for (zk::GameObject* p : fresh->pawnsOf(c.player)) EXPECT_EQ(p->getComponent<zarnok::pawnHandler>()->m_status, 0);
    // The request has to be gone once the new game has its answers.
    EXPECT_EQ(zk::scenes().findObjectOfType<zarnok::playAgainRequest>(), nullptr);
}

// The cases cover one, two and three opponents and both levels. The last argument makes each name
// part of the test's name, so a name may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(AfterGameScene, PlayAgain,
                         ::testing::Values(ReplayCase{"EasyGreenAgainstOne", "easy", kGreen, {kBlue}},
                                           ReplayCase{"StrategicYellowAgainstTwo", "strategic", kYellow, {kBlue, kRed}},
                                           ReplayCase{"EasyBlueAgainstThree", "easy", kBlue, {kGreen, kRed, kYellow}}),
                         [](const ::testing::TestParamInfo<ReplayCase>& p) { return std::string(p.param.name); });

TEST_F(AfterGame, MenuGoesBackToTheMenuAndTheWonGameStaysStored) {
    // The menu scene has to be registered before a button asks for it, or there would be nothing
    // to load.
    zarnok::registerMenuScene(engine.scenes());
    win(kRed, {kGreen}, "easy");
    ASSERT_TRUE(pressable("button_winnerMenu"));
    // Copied before the press, so that the check after the scene change compares with what the won
    // game had stored.
    const std::string storedPawns = zk::prefs().getString("pawns_Red");
    ASSERT_TRUE(drive.ui("button_winnerMenu"));
    engine.step(3);
    EXPECT_NE(engine.scenes().scene("menu"), nullptr);
    EXPECT_EQ(engine.scenes().scene("zarnok"), nullptr);
    EXPECT_EQ(zk::time().timeScale, 1.f);
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Red") << "the finished game is kept, as a won game always is";
    EXPECT_EQ(zk::prefs().getString("pawns_Red"), storedPawns);
    ASSERT_NE(zk::findObjectOfType<zarnok::menuHandler>(), nullptr);
    EXPECT_FALSE(zarnok::soundHandler::getSound("music1")->isPlaying()) << "the game's own music stops";
    EXPECT_TRUE(zarnok::soundHandler::getSound("music2")->isPlaying()) << "the menu's plays";
    // The round trip: Continue brings the finished game back to its winner screen.
    engine.runRealSeconds(1);
    ASSERT_TRUE(drive.ui("button_menuContinue"));
    // The engine is missing until Continue has loaded the game scene, so it is tested before it is
    // asked.
    ASSERT_TRUE(drive.runUntil([&] { return drive.game() && drive.game()->isGameOver(); }, 10));
    EXPECT_EQ(engine.scenes().scene("menu"), nullptr);
}

// Mid-game the settings panel's Menu leaves for the menu and keeps the game
// stored as the last turn change left it; the menu's Continue takes it up
// again, the same pawns on the same spaces, at the speed the player set.
TEST_F(AfterGame, TheSettingsMenuKeepsTheGameInPlayAndContinueTakesItUp) {
    zarnok::registerMenuScene(engine.scenes());
    // Stored before the game begins. Speed setting 2 is what gives the time scale of 4 expected at
    // the end, while the menu in between runs at 1.
    zk::prefs().setInt("s_speed", 2);
    begin();
    playSetup({"easy", "Yellow", 2});
    int changes = 0;
    // Counts turn changes through a pointer, because a member function of a local struct cannot
    // use the local variables of the function around it.
    struct Turns : zarnok::GameEvents {
        int* count = nullptr;
        void onTurn(int) override { ++*count; }
    } turns;
    turns.count = &changes;
    g->events = &turns;
    ASSERT_TRUE(drive.runUntil(
        [&] {
            drive.pilot(driver::Policy::Random);
            // At least four changes make sure the game has been played and stored, and a dome that
            // can be pressed on the player's turn means no throw or move is under way.
            return changes >= 4 && g->isPlayersTurn() && dome->canPress;
        },
        300));
    // The player's turn waits for the throw: the board is as stored.
    auto places = [](zarnok::gameEngine& game) {
        // Lists each pawn's status and node in a fixed order of teams and pawns, so two boards are
        // equal exactly when every pawn matches. Plain numbers are kept, not pointers, since the
        // objects go with their scene.
        std::vector<std::pair<int, int>> out;
        for (int t : {kYellow, kRed, kGreen})
            for (zk::GameObject* p : game.pawnsOf(t)) {
                auto* h = p->getComponent<zarnok::pawnHandler>();
                out.push_back({h->m_status, h->m_currentNodeNumber});
            }
        return out;
    };
    const auto before = places(*g);
    // The stored strings are noted before leaving; going to the menu may not rewrite any of them.
    std::map<std::string, std::string> stored;
    for (const char* key : {"player_Color", "pawns_Yellow", "pawns_Red", "pawns_Green", "currentColor", "AI_1"})
        stored[key] = zk::prefs().getString(key);
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(pressable("button_settingsMenu"));
    ASSERT_TRUE(drive.ui("button_settingsMenu"));
    engine.step(3);
    ASSERT_NE(engine.scenes().scene("menu"), nullptr);
    EXPECT_EQ(engine.scenes().scene("zarnok"), nullptr);
    EXPECT_EQ(zk::time().timeScale, 1.f) << "the menu runs at real time";
    for (const auto& [key, value] : stored) EXPECT_EQ(zk::prefs().getString(key), value) << key;
    EXPECT_EQ(zk::prefs().getInt("s_speed"), 2) << "the speed stays as set";
    engine.runRealSeconds(1);
    ASSERT_TRUE(drive.ui("button_menuContinue"));
    auto* resumed = zk::findObjectOfType<zarnok::forcer>();
    // The handler is looked up again on every frame, because the game scene is still loading at
    // first. The assignment inside the condition keeps the last one found, and canPress is read
    // only when there is one.
    ASSERT_TRUE(drive.runUntil([&] { return (resumed = zk::findObjectOfType<zarnok::forcer>()) && resumed->canPress; }, 20))
        << "the player's turn comes back, the dome to press";
    zarnok::gameEngine& back = *drive.game();
    EXPECT_EQ(back.m_playerTeamNumber, kYellow);
    EXPECT_TRUE(back.isPlayersTurn());
    EXPECT_EQ(places(back), before) << "the pawns stand where they were";
    EXPECT_EQ(zk::time().timeScale, 4.f) << "at the speed the player set";
}

// The winner screen on every screen shape: both lines inside the bar, the
// unlock banner and the choices clear of it and of each other, and the
// buttons a finger's size (44 points, a point a 360th of the shorter side)
// and 16 points clear of the screen's edges.
TEST_F(AfterGame, TheWinnerScreenLaysOutWholeOnEveryShape) {
    struct Shape {
        int w, h;
    };
    // Green wins as the computer, since the player is Blue; Blue wins against three opponents,
    // which is the win that unlocks the strategic level.
    struct Outcome {
        const char* what;
        int winner;
        std::initializer_list<int> opponents;
    };
    for (Shape shape : {Shape{1280, 720}, Shape{2340, 1080}, Shape{1080, 2340}, Shape{540, 1170}, Shape{1536, 2048},
                        Shape{720, 1480}}) {
        for (Outcome o : {Outcome{"the computer won", kGreen, {kGreen}}, Outcome{"the player won, unlocking", kBlue,
                                                                             {kGreen, kRed, kYellow}}}) {
            SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + ", " + o.what);
            // The size is set before the game starts, so each pass lays out its screen for this
            // shape from the beginning.
            zk::screen().setSize(shape.w, shape.h);
            // The unlock of an earlier pass would stay stored, and a later win would then have
            // nothing left to unlock and no banner to measure.
            zk::prefs().deleteKey("unlocked_strategic");
            startQuiet();
            playAs(kBlue, o.opponents);
            const char L = rules::teamLetter(o.winner);
            for (int i = 0; i < 4; ++i) put(o.winner, i, std::string("goal") + L + std::to_string(i + 1));
            turnEnded(o.winner, 3);
            g->changeTurn();
            engine.runRealSeconds(5);
            // A missing object is reported here and then measured as an empty Rect, so the
            // remaining checks still run instead of stopping on a null pointer.
            auto box = [](const char* name) {
                zk::GameObject* obj = zk::find(name);
                EXPECT_NE(obj, nullptr) << name;
                return obj ? zk::EventSystem::screenRectOf(obj).value_or(zk::Rect{}) : zk::Rect{};
            };
            // Half a pixel of slack on each side keeps rounding in the layout from failing a box
            // that lies right on the edge.
            auto inside = [](const zk::Rect& in, const zk::Rect& out) {
                return in.min.x >= out.min.x - 0.5f && in.min.y >= out.min.y - 0.5f && in.max.x <= out.max.x + 0.5f &&
                       in.max.y <= out.max.y + 0.5f;
            };
            const zk::Rect bar = box("textBGBar");
            EXPECT_TRUE(inside(box("winnerText"), bar));
            const bool computerWon = o.winner != kBlue;
            // The second line counts as visible only if its object is shown and its Text is
            // enabled; that has to be so exactly when the computer won.
            EXPECT_EQ(shown(zk::find("computerWonText")) &&
                          zk::find("computerWonText")->getComponent<zk::Text>()->enabled(),
                      computerWon);
            if (computerWon) {
                EXPECT_TRUE(inside(box("computerWonText"), bar)) << "the second line lies inside the bar";
                EXPECT_FALSE(box("computerWonText").overlaps(box("winnerText"))) << "under the first";
            }
            // At 1280x720 the shorter side is 720, so a point is 2 pixels: a button must be at
            // least 88 pixels high and 32 clear of the edges. At 1080x2340 a point is 3 pixels,
            // which makes 132 and 48.
            const float point = static_cast<float>(std::min(shape.w, shape.h)) / 360.f;
            const zk::Rect screen{{0, 0}, {static_cast<float>(shape.w), static_cast<float>(shape.h)}};
            const zk::Rect again = box("button_playAgain"), menu = box("button_winnerMenu");
            for (const zk::Rect& b : {again, menu}) {
                EXPECT_GE(b.size().y, 44 * point - 0.5f) << "a finger's height";
                // Screen y grows upwards, so min.y is the distance from the bottom edge.
                EXPECT_GE(b.min.y, 16 * point - 0.5f) << "clear of the bottom edge";
                EXPECT_GE(b.min.x, 16 * point - 0.5f);
                EXPECT_LE(b.max.x, screen.max.x - 16 * point + 0.5f);
                EXPECT_FALSE(b.overlaps(bar));
                if (!computerWon) {
                    EXPECT_FALSE(b.overlaps(box("unlockedBG"))) << "clear of the unlock banner";
                }
            }
            EXPECT_FALSE(again.overlaps(menu));
            if (!computerWon) {
                EXPECT_FALSE(box("unlockedBG").overlaps(bar));
            }
            // Boxes that do not overlap are not enough: something else could still lie over a
            // button and take its press.
            EXPECT_TRUE(pressable("button_playAgain"));
            EXPECT_TRUE(pressable("button_winnerMenu"));
        }
    }
}

TEST_F(AfterGame, TheChoicesStayHiddenUntilATeamHasWon) {
    startQuiet();
    playAs(kBlue, {kGreen});
    // Longer than the 2.5 seconds after which a won game offers its choices, so they would be up
    // by now if they came without a win.
    engine.runRealSeconds(3);
    EXPECT_FALSE(g->isGameOver());
    EXPECT_FALSE(shown(zk::scenes().findAny("winnerChoices")));
    EXPECT_FALSE(pressable("button_playAgain"));
}

// A finished game, live or restored, has nothing to lose: the settings' New
// game starts at once. A game in progress still asks first.
TEST_F(AfterGame, NewGameAsksOnlyWhileAGameIsInProgress) {
    struct Case {
        const char* name;
        bool finished;
        bool restored;
    };
    for (const Case& c : {Case{"in progress", false, false}, Case{"won just now", true, false},
                          Case{"won and restored", true, true}}) {
        SCOPED_TRACE(c.name);
        // Clears what the pass before has stored, so that each case starts only from its own game.
        zk::prefs().deleteAll();
        if (c.restored) {
            // This game is written straight into the prefs and has to come back as already won by
            // Blue; no turn is played. All keys must be there before begin(), which starts the
            // game that restores them.
            zk::prefs().setInt("tutorialStart", 0);
            zk::prefs().setString("player_Color", "Blue");
            zk::prefs().setString("AI_1", "Green");
            zk::prefs().setString("AI_2", "color");
            zk::prefs().setString("AI_3", "color");
            zk::prefs().setString("pawns_Blue", "2,0,91;2,0,92;2,0,93;2,0,94");
            zk::prefs().setString("pawns_Green", "0,0,00;0,0,00;0,0,00;0,0,00");
            zk::prefs().setString("pawns_Red", "none");
            zk::prefs().setString("pawns_Yellow", "none");
            zk::prefs().setString("currentColor", "Blue");
            begin();
            engine.runGameSeconds(2.6f);  // the restore's wait, then the winner screen
            engine.runRealSeconds(2);
            ASSERT_TRUE(pressable("button_playAgain")) << "the restored winner offers the choices too";
        } else if (c.finished) {
            win(kBlue, {kGreen}, "easy");
        } else {
            startQuiet();
            playAs(kBlue, {kGreen});
        }
        ASSERT_EQ(g->isGameOver(), c.finished);
        ASSERT_TRUE(drive.ui("button_settings"));
        ASSERT_TRUE(drive.ui("button_newGame"));
        // With a game in progress New game stops at the question and nothing is reset, so the
        // checks below hold for finished games only.
        if (!c.finished) {
            EXPECT_TRUE(shown(settings()->m_confirmationWindow));
            continue;
        }
        EXPECT_FALSE(shown(settings()->m_confirmationWindow));
        // "none" as the player's colour means that no game is stored, so the reloaded scene runs
        // the set-up instead of restoring the won game.
        EXPECT_EQ(zk::prefs().getString("player_Color"), "none");
        EXPECT_EQ(zk::prefs().getInt("tutorialStart", -1), 0);
        // Gives the scene change its frames before the engine is fetched; g belongs to the scene
        // that was left.
        engine.step(2);
        zarnok::gameEngine* fresh = drive.game();
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->isGameOver()) << "the scene was loaded anew";
        EXPECT_TRUE(drive.runUntil([&] { return shown(fresh->m_difficultySelectionObj); }, 3)) << "the set-up runs";
    }
}

// ---- the set-up ------------------------------------------------------------

TEST_F(AfterGame, TheLockedLevelSaysHowItIsUnlocked) {
    // Locked comes first because that pass expects no DIFFICULTY line at all. The easy choice it
    // logs at its end cannot be mistaken for the strategic one the second pass looks for.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        zk::prefs().deleteAll();
        if (unlocked) zk::prefs().setString("unlocked_strategic", "unlocked");
        begin();
        ASSERT_TRUE(waitForPanel("difficultyPanel"));
        zk::GameObject* hint = g->m_difficultySelectionObj->findChild("lockHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(shown(hint));
        // The press has to reach the button in both passes: a locked level still answers, with its
        // hint instead of a choice.
        ASSERT_TRUE(drive.ui("button_strat"));
        engine.runRealSeconds(0.5f);
        if (unlocked) {
            EXPECT_TRUE(zk::Log::contains("DIFFICULTY: strategic"));
            EXPECT_FALSE(shown(hint));
            continue;
        }
        EXPECT_FALSE(zk::Log::contains("DIFFICULTY:"));
        EXPECT_TRUE(shown(g->m_difficultySelectionObj)) << "still choosing";
        ASSERT_TRUE(shown(hint));
        zk::Text* text = hint->getComponentInChildren<zk::Text>();
        EXPECT_NE(text->text.find("three opponents"), std::string::npos) << text->text;
        EXPECT_NE(text->text.find("Strategic"), std::string::npos) << text->text;
        // An active object could still be transparent, so the colour as displayed is checked:
        // after half a second the hint must be almost fully faded in.
        EXPECT_GT(text->displayedColor().a, 0.9f);
        // Easy still works beside it.
        ASSERT_TRUE(drive.ui("button_easy"));
        EXPECT_TRUE(zk::Log::contains("DIFFICULTY: easy"));
    }
}

TEST_F(AfterGame, BackGoesOnePanelBackAndTheColourIsChosenAfresh) {
    zarnok::registerMenuScene(engine.scenes());
    begin();
    ASSERT_TRUE(waitForPanel("difficultyPanel"));
    ASSERT_TRUE(drive.ui("button_easy"));
    ASSERT_TRUE(waitForPanel("colorPanel"));
    ASSERT_TRUE(drive.ui("colorPanel_back"));
    EXPECT_EQ(panelShown(), "difficultyPanel");
    ASSERT_TRUE(drive.ui("button_easy"));
    ASSERT_TRUE(waitForPanel("colorPanel"));
    // Red is stored as soon as it is pressed, before the opponents are chosen. Going back must
    // therefore clear it, or a half-finished set-up would look like a stored game.
    ASSERT_TRUE(drive.ui("button_red"));
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Red");
    ASSERT_TRUE(waitForPanel("opponentPanel"));
    ASSERT_TRUE(drive.ui("opponentPanel_back"));
    EXPECT_EQ(panelShown(), "colorPanel");
    EXPECT_EQ(zk::prefs().getString("player_Color"), "none") << "no colour, no stored game";
    ASSERT_TRUE(drive.ui("button_green"));
    ASSERT_TRUE(waitForPanel("opponentPanel"));
    ASSERT_TRUE(drive.ui("button_opp2"));
    EXPECT_TRUE(zk::Log::contains("Selected opponent Amount."));
    // Green, chosen second, has to replace Red both in the engine and in the prefs.
    EXPECT_EQ(g->m_playerTeamNumber, kGreen);
    EXPECT_EQ(zk::prefs().getString("player_Color"), "Green");
    EXPECT_EQ(opponentCount(*g), 2);
    EXPECT_EQ(panelShown(), "");
}

TEST_F(AfterGame, BackFromTheDifficultyGoesToTheMenu) {
    zarnok::registerMenuScene(engine.scenes());
    begin();
    ASSERT_TRUE(waitForPanel("difficultyPanel"));
    ASSERT_TRUE(drive.ui("difficultyPanel_back"));
    engine.step(3);
    EXPECT_NE(engine.scenes().scene("menu"), nullptr);
    EXPECT_EQ(engine.scenes().scene("zarnok"), nullptr);
    // The default makes a missing key and a stored "none" count alike; either way no game is kept.
    EXPECT_EQ(zk::prefs().getString("player_Color", "none"), "none");
}
