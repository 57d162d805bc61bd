// What the player is told along the way, read off the real scene: whose turn
// it is at every hand-over, a six's extra roll, a roll without a move, and
// the rolled number large, each on real time, at every game speed, and
// always about now.
#include <gtest/gtest.h>

#include "audio/settingsHandler.h"
#include "dice/zuppDice.h"
#include "flow_fixture.h"
#include "game/noticeBoard.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/text_mesh.h"
#include "platform/ui_event_system.h"
#include "scenes/board_layout.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

class Notices : public FlowFixture {
protected:
    zarnok::noticeBoard* notices = nullptr;

    /// A quiet new game at a speed level (0: 1.5x, 2: 4x).
    void beginAt(int speed) {
        zk::prefs().setInt("s_speed", speed);
        zk::prefs().setFloat("s_volume", 0.5f);
        startQuiet();
        notices = zk::findObjectOfType<zarnok::noticeBoard>();
        ASSERT_NE(notices, nullptr);
    }
    /// Runs frames for this much real time.
    void runReal(double seconds) {
        const double end = zk::time().unscaledTime + seconds - 1e-6;
        while (zk::time().unscaledTime < end) frames(1);
    }
    /// The notice's bar is drawn: active, and its picture not faded out.
    bool barDrawn() const {
        zk::GameObject* bar = notices->m_notice;
        return shown(bar) && bar->getComponent<zk::Image>()->color.a > 0.5f;
    }
};

}  // namespace

TEST_F(Notices, EveryHandOverSaysWhoseTurnItIs) {
    struct Case {
        int team;
        const char* text;
    };
    for (const Case& c : {Case{kGreen, "Your turn"}, Case{kBlue, "Blue's turn"}, Case{kRed, "Red's turn"},
                          Case{kYellow, "Yellow's turn"}}) {
        SCOPED_TRACE(c.text);
        beginAt(0);
        playAs(kGreen, {kBlue, kRed, kYellow});
        g->m_currentTeamNumber = c.team;
        g->turnHandOver();
        frames(1);
        EXPECT_EQ(notices->shownText(), c.text);
        runReal(0.3);
        EXPECT_TRUE(barDrawn());
        if (c.team != kGreen) continue;
        // The player's turn waits for a press: the notice goes after its time.
        runReal(3.0);
        EXPECT_EQ(notices->shownText(), "");
        EXPECT_FALSE(shown(notices->m_notice));
    }
}

TEST_F(Notices, ATurnChangeAfterASixSaysRollAgainAndNamesTheTeam) {
    beginAt(0);
    playAs(kBlue, {kGreen});
    for (int team : {kBlue, kGreen}) {
        runReal(2.5);
        turnEnded(team, 6);
        g->changeTurn();
        frames(1);
        EXPECT_EQ(notices->shownText(), "Six! Roll again");
        EXPECT_EQ(notices->shownSub(), team == kBlue ? "You" : "Green");
        EXPECT_EQ(plays("sound_reroll"), 1) << "the six's own sound as before";
    }
}

// A roll without a move is told at once, whatever was up before it, and
// stays until the next team's turn, which comes at its own time and takes
// its place in the same frame.
TEST_F(Notices, NoMoveIsToldAtOnceAndGivesWayToTheNextTurnAtItsOwnTime) {
    for (int speed : {0, 2}) {
        SCOPED_TRACE("speed level " + std::to_string(speed));
        beginAt(speed);
        playAs(kBlue, {kGreen});
        playerRolls(3);  // every Blue pawn in its pit: nothing to move
        const double gameStart = zk::time().time;
        EXPECT_EQ(notices->shownText(), "No move") << "not behind the hand-over's notice";
        EXPECT_EQ(notices->shownSub(), "You rolled 3");
        EXPECT_EQ(notices->shownRoll(), 3);
        bool greensTurn = false;
        while (!greensTurn) {
            ASSERT_LT(zk::time().time - gameStart, 3) << "Green's turn never came";
            frames(1);
            greensTurn = !told.turns.empty() && told.turns.back().team == kGreen;
            if (greensTurn) break;
            ASSERT_EQ(notices->shownText() + "/" + notices->shownSub(), "No move/You rolled 3")
                << "at " << zk::time().time - gameStart << " s of game time";
            ASSERT_EQ(notices->shownRoll(), 3);
        }
        const double frame = zk::time().timeScale / 60.0;
        EXPECT_NEAR(told.turns.back().at - gameStart, 1.75, frame + 1e-3) << "the turn changes at its own time";
        EXPECT_EQ(notices->shownText() + "/" + notices->shownSub(), "Green's turn/");
        EXPECT_EQ(notices->shownRoll(), 0) << "Blue's number goes with Blue's turn";
        EXPECT_FALSE(shown(notices->m_roll));
    }
}

// What is up is taken down by what makes it old: another team's turn, the
// same team's next throw, the player's choice of a move, and a win.
TEST_F(Notices, EachNoticeGoesWithTheMomentItTellsOf) {
    beginAt(0);
    struct Case {
        const char* what;
        std::function<void()> then;
        bool barStays, numberStays;
    };
    const std::vector<Case> cases = {
        {"the same team's turn again", [&] { notices->turnBegins(kRed); }, true, true},
        {"another team's turn", [&] { notices->turnBegins(kYellow); }, false, false},
        {"the same team's next throw", [&] { notices->throwBegins(); }, true, false},
        {"the player chooses", [&] { notices->clear(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices->rollNotice(kRed, 6);
        notices->sixNotice(kRed, "Red", false);
        frames(1);
        ASSERT_EQ(notices->shownRoll(), 6);
        ASSERT_EQ(notices->shownText(), "Six! Roll again");
        c.then();
        EXPECT_EQ(notices->shownText() != "", c.barStays);
        EXPECT_EQ(shown(notices->m_notice), c.barStays) << "what is not told is not drawn";
        EXPECT_EQ(notices->shownRoll() != 0, c.numberStays);
        EXPECT_EQ(shown(notices->m_roll), c.numberStays);
        notices->clear();
    }
}

TEST_F(Notices, NeitherTheNoticeNorTheNumberCatchesAPress) {
    beginAt(0);
    playAs(kBlue, {kGreen});
    notices->rollNotice(kGreen, 4);
    notices->turnNotice(kGreen, "Green", false);
    frames(2);
    for (zk::GameObject* o : {notices->m_notice, notices->m_roll}) {
        ASSERT_TRUE(shown(o)) << o->name();
        auto at = zk::EventSystem::screenPointOf(o);
        ASSERT_TRUE(at.has_value());
        zk::Graphic* under = zk::EventSystem::graphicAt(*at);
        EXPECT_TRUE(under == nullptr || !under->gameObject()->isChildOf(notices->gameObject())) << o->name();
    }
}

// A newer notice takes the place of the one shown at once: nothing waits.
TEST_F(Notices, ANewerNoticeReplacesTheOneShownAtOnce) {
    beginAt(2);
    struct Post {
        std::function<void()> post;
        const char* shows;
    };
    const std::vector<Post> posts = {
        {[&] { notices->noMoveNotice(kGreen, "Green", false, 2); }, "No move/Green rolled 2"},
        {[&] { notices->turnNotice(kRed, "Red", false); }, "Red's turn/"},
        {[&] { notices->turnNotice(kYellow, "Yellow", false); }, "Yellow's turn/"},
        {[&] { notices->sixNotice(kYellow, "Yellow", true); }, "Six! Roll again/You"},
        {[&] { notices->turnNotice(kGreen, "Green", true, "Computer"); }, "Your turn/Computer"},
    };
    for (const Post& p : posts) {
        p.post();
        frames(1);
        EXPECT_EQ(notices->shownText() + "/" + notices->shownSub(), p.shows);
        runReal(0.2);
    }
    runReal(zarnok::noticeBoard::kHold + 0.6);
    EXPECT_EQ(notices->shownText(), "") << "the last one goes after its time";

    // Among friends the cue to pass the device is a notice too: never drawn under or over another.
    notices->turnNotice(kRed, "Red", false, "Computer");
    notices->passCue(kYellow, "Yellow");
    frames(1);
    EXPECT_EQ(notices->shownPassCue(), "Yellow");
    EXPECT_FALSE(shown(notices->m_notice)) << "the cue takes the notice's place";
    notices->noMoveNotice(kYellow, "Yellow", false, 4);
    frames(1);
    EXPECT_EQ(notices->shownPassCue(), "") << "and a newer notice the cue's";
    EXPECT_FALSE(shown(notices->m_passCue));
    notices->passCue(kYellow, "Yellow");
    notices->throwBegins();
    frames(1);
    EXPECT_FALSE(shown(notices->m_passCue)) << "the person's throw takes it down";
}

namespace {

/// Whom a notice's words are about: "Your turn" and "You ..." the player,
/// else the colour it names; -1 when it names none.
int teamNamed(const std::string& text, const std::string& sub, int player) {
    if (text == "Your turn" || sub.rfind("You", 0) == 0) return player;
    for (int t = 0; t < 4; ++t) {
        const std::string colour(rules::teamName(t));
        if (text.rfind(colour + "'s", 0) == 0 || sub.rfind(colour, 0) == 0) return t;
    }
    return -1;
}

/// The box the dome shows in on the screen: its glass hemisphere seen by this camera.
zk::Rect domeOnScreen(const zk::Camera& cam, zk::Vec3 centre) {
    const float r = zarnok::layout::kDomeRadius;
    zk::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 16.f;
        for (float h : {0.f, 0.7f, 1.f}) {
            const float ring = std::sqrt(1 - h * h) * r;
            const zk::Vec3 p = cam.worldToScreenPoint(centre + zk::Vec3(std::cos(a) * ring, h * r, std::sin(a) * ring));
            box.min = glm::min(box.min, zk::Vec2(p.x, p.y));
            box.max = glm::max(box.max, zk::Vec2(p.x, p.y));
        }
    }
    return box;
}

}  // namespace

// A person against three computer teams, looked at in every frame, at every
// speed and on a wide and an upright screen: each notice names the team
// whose turn it is, the number shown is that team's last roll, nothing
// stands over the dome while a die flies, and nothing of the notices is up
// while the player chooses a move.
TEST_F(Notices, EveryFrameOfAGameTellsOfNow) {
    struct Shape {
        int w, h;
    };
    for (int speed : {0, 1, 2}) {
        for (Shape shape : {Shape{1280, 720}, Shape{540, 1170}}) {
            SCOPED_TRACE("speed level " + std::to_string(speed) + ", " + std::to_string(shape.w) + "x" +
                         std::to_string(shape.h));
            zk::screen().setSize(shape.w, shape.h);
            zk::prefs().setInt("s_speed", speed);
            begin();
            notices = zk::findObjectOfType<zarnok::noticeBoard>();
            playSetup({"easy", "Red", 3});
            struct Watch : zarnok::GameEvents {
                int owner = -1, rolls = 0, lastDie = 0, lastRoller = -1;
                bool numberDue = false;  // a roll the player does not choose after: its number shows large
                const zarnok::gameEngine* game = nullptr;
                void onTurn(int team) override { owner = team; }
                void onRoll(int team, int die, const std::vector<std::string>& options) override {
                    ++rolls;
                    lastDie = die;
                    lastRoller = team;
                    numberDue = !game->isPlayerTeam(team) || options.empty();
                }
            } watch;
            watch.game = g;
            watch.owner = g->m_currentTeamNumber;  // the first turn was handed over with the set-up's last press
            g->events = &watch;
            zk::GameObject* glass = zk::find("kupu");
            ASSERT_NE(glass, nullptr);
            int framesSeen = 0, failures = 0, overDome = 0, duringThrow = 0, choosing = 0;
            auto look = [&] {
                if (watch.owner < 0 || failures > 5) return;
                ++framesSeen;
                const std::string text = notices->shownText(), sub = notices->shownSub();
                if (!text.empty() && teamNamed(text, sub, g->m_playerTeamNumber) != watch.owner) {
                    ++failures;
                    ADD_FAILURE() << "\"" << text << " / " << sub << "\" in " << rules::teamName(watch.owner)
                                  << "'s turn";
                }
                if (notices->shownRoll() != 0 &&
                    (watch.lastRoller != watch.owner || notices->shownRoll() != watch.lastDie)) {
                    ++failures;
                    ADD_FAILURE() << "the number " << notices->shownRoll() << " in " << rules::teamName(watch.owner)
                                  << "'s turn after " << watch.lastDie;
                }
                if (watch.numberDue) {
                    watch.numberDue = false;
                    if (notices->shownRoll() != watch.lastDie) {
                        ++failures;
                        ADD_FAILURE() << rules::teamName(watch.lastRoller) << "'s " << watch.lastDie << " not shown";
                    }
                }
                if (g->isChoosingMove()) {
                    ++choosing;
                    if (notices->anyShown()) {
                        ++failures;
                        ADD_FAILURE() << "\"" << text << "\", number " << notices->shownRoll()
                                      << " up while the player chooses";
                    }
                }
                const bool pressed = dome->moveBottomDown && g->isPlayersTurn();
                if (!pressed && !dome->waitingForDice) return;
                ++duringThrow;
                zk::Camera* top = g->m_topCamera;
                const zk::Camera* cam = top && top->isActiveAndEnabled() ? top : zk::Camera::main();
                const zk::Rect domeBox = domeOnScreen(*cam, glass->position());
                for (zk::GameObject* o : {notices->m_notice, notices->m_roll, notices->m_passCue}) {
                    if (!shown(o)) continue;
                    auto box = zk::EventSystem::screenRectOf(o);
                    if (box && box->overlaps(domeBox)) {
                        ++overDome;
                        ++failures;
                        ADD_FAILURE() << o->name() << " over the dome while the die flies";
                    }
                }
            };
            driver::GameDriver pilot([&] {
                engine.step();
                look();
            });
            ASSERT_TRUE(pilot.runUntil(
                [&] {
                    pilot.pilot(driver::Policy::Random);
                    return watch.rolls >= 16 || g->isGameOver();
                },
                900));
            EXPECT_EQ(failures, 0);
            EXPECT_EQ(overDome, 0);
            EXPECT_GT(duringThrow, 0) << "throws were seen";
            EXPECT_GT(choosing, 0) << "the player chose";
            EXPECT_GT(framesSeen, 300);
            g->events = nullptr;
        }
    }
}

// The die at rest is small on a phone's screen: its number, over the dome,
// tells the roll while the player chooses, whole and large enough to read at
// arm's length (16 CSS pixels on a phone of 360 by 740), upright and sideways.
TEST_F(Notices, TheDiesNumberShowsWhileItRestsLargeEnoughToRead) {
    struct Phone {
        int w, h;
        float cssHigh;  // the phone's height in CSS pixels as it is held
    };
    for (Phone phone : {Phone{1080, 2340, 740}, Phone{2340, 1080, 360}, Phone{720, 1480, 740}}) {
        SCOPED_TRACE(std::to_string(phone.w) + "x" + std::to_string(phone.h));
        zk::screen().setSize(phone.w, phone.h);
        zk::prefs().setInt("s_speed", 2);
        begin();
        playSetup({"easy", "Blue", 3});
        int choices = 0;
        ASSERT_TRUE(drive.runUntil(
            [&] {
                if (g->isChoosingMove()) {
                    ++choices;
                    zk::GameObject* label = dome->m_diceNumberTextureTarget;
                    auto* text = label->getComponent<zk::TextMesh>();
                    EXPECT_TRUE(text->enabled() && label->child(0)->getComponent<zk::TextMesh>()->enabled());
                    EXPECT_EQ(text->text, std::to_string(g->diceResult));
                    const zk::Camera& cam = *zk::Camera::main();
                    // A digit stands about 0.7 of the font's size.
                    const float glyph =
                        0.7f * static_cast<float>(text->fontSize) * text->characterSize * label->lossyScale().y;
                    const zk::Vec3 low = cam.worldToScreenPoint(label->position() - label->up() * (glyph / 2));
                    const zk::Vec3 high = cam.worldToScreenPoint(label->position() + label->up() * (glyph / 2));
                    const float css = std::abs(high.y - low.y) * phone.cssHigh / static_cast<float>(phone.h);
                    EXPECT_GE(css, 16.f) << "the digit is " << css << " CSS px high";
                    if (choices >= 3) return true;
                    // Played on as the player would, the next choice after this move.
                    while (g->isChoosingMove()) drive.pilot(driver::Policy::Random);
                    return false;
                }
                drive.pilot(driver::Policy::Random);
                return false;
            },
            600));
    }
}

// An open panel or question has the screen to itself: the notices and the
// number wait hidden behind it, and come back as it closes if their time
// has not run out.
TEST_F(Notices, NothingOfTheNoticesShowsOverAnOpenPanel) {
    struct Way {
        const char* what;
        std::vector<const char*> open, close;
    };
    const std::vector<Way> ways = {
        {"the settings", {"button_settings"}, {"button_settingsClose"}},
        {"the Dice page", {"button_settings", "button_dice"}, {"button_diceClose", "button_settingsClose"}},
        {"the new-game question", {"button_settings", "button_newGame"}, {"button_confirmCancel", "button_settingsClose"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        beginAt(0);
        playAs(kBlue, {kGreen});
        zk::findObjectOfType<zarnok::settingsHandler>()->m_settingsButton->setActive(true);
        playerRolls(3);  // no move: the notice and the number
        ASSERT_TRUE(notices->anyShown());
        for (const char* b : way.open) ASSERT_TRUE(drive.ui(b)) << b;
        frames(2);
        EXPECT_FALSE(notices->anyShown());
        for (zk::GameObject* o : {notices->m_notice, notices->m_roll}) EXPECT_FALSE(o->activeInHierarchy()) << o->name();
        EXPECT_EQ(notices->shownText(), "No move") << "still told, behind the panel";
        for (const char* b : way.close) ASSERT_TRUE(drive.ui(b)) << b;
        frames(2);
        EXPECT_TRUE(shown(notices->m_notice));
        EXPECT_TRUE(shown(notices->m_roll));
    }
}

// The corner icon tells the player's own colour, "You" under it, the same in
// a new game, a game taken up again and after the tutorial.
TEST_F(Notices, ThePlayersIconShowsTheirColourInEveryWayIntoAGame) {
    struct Way {
        const char* what;
        bool stored;  // the scene starts on a stored game
    };
    for (Way way : {Way{"a new game", false}, Way{"a stored game", true}}) {
        SCOPED_TRACE(way.what);
        told.turns.clear();
        begin();  // the second time on the store the first game left
        if (!way.stored) playSetup({"easy", "Green", 2});
        ASSERT_TRUE(drive.runUntil([&] { return !told.turns.empty(); }, 10));
        EXPECT_EQ(zk::findObjectOfType<zarnok::gameEngine>()->m_playerTeamNumber, kGreen);
        auto* settings = zk::findObjectOfType<zarnok::settingsHandler>();
        zk::GameObject* icon = settings->m_playerIcon;
        ASSERT_TRUE(icon->activeInHierarchy());
        EXPECT_EQ(icon->getComponent<zk::Image>()->sprite,
                  g->m_playerImageColors[static_cast<size_t>(g->m_playerTeamNumber)]);
        zk::GameObject* caption = icon->findChild("playerIconCaption");
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->activeInHierarchy());
        EXPECT_EQ(caption->getComponent<zk::Text>()->text, "You");
    }
}
