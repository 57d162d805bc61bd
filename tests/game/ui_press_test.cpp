// Presses that belong to the UI stay there: a press on a button, or any
// press while a panel or a question is open, never reaches the dome or the
// board, even where the button lies right over the dome or a pawn.
#include <gtest/gtest.h>

#include <array>

#include <functional>
#include <string>

#include "audio/settingsHandler.h"
#include "flow_fixture.h"
#include "platform/camera.h"
#include "platform/physics_world.h"
#include "platform/screen.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

class UiPress : public FlowFixture {
protected:
    zarnok::settingsHandler* settings = nullptr;

    void SetUp() override {
        startQuiet();
        playAs(kBlue, {kGreen});
        settings = zk::findObjectOfType<zarnok::settingsHandler>();
        settings->m_settingsButton->setActive(true);  // as the set-up's end shows it
    }
    /// The player's turn begins: the dome may be pressed.
    void playersTurn() {
        g->m_currentTeamNumber = g->m_playerTeamNumber;
        g->turnHandOver();
        frames(1);
        ASSERT_TRUE(dome->canPress);
    }
    static zk::Vec2 pointOf(const std::string& name) {
        auto p = zk::EventSystem::screenPointOf(zk::scenes().findAny(name));
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(zk::Vec2(0));
    }
    /// What the main camera's ray at this pixel meets in the scene, or "".
    std::string sceneUnder(zk::Vec2 pixel) const {
        zk::RaycastHit hit;
        if (!zk::physics().raycast(g->m_mainCamera->screenPointToRay(pixel), 100.f, hit)) return "";
        return hit.gameObject->name();
    }
    static bool isDome(const std::string& name) { return name == "kupu_inside" || name == "kupu_outside"; }
    /// Press, hold a few frames, release, at one pixel, as a finger on a button does.
    void tapHeld(zk::Vec2 at) {
        zk::pointer().press(at.x, at.y);
        frames(4);
        EXPECT_FALSE(dome->moveBottomDown) << "the dome sank under the press";
        zk::pointer().release(at.x, at.y);
        frames(2);
    }
    /// The dome was neither thrown nor left held.
    void expectDomeUntouched(const std::string& why) {
        EXPECT_TRUE(dome->canPress) << why;
        EXPECT_FALSE(dome->waitingForDice) << why << ": the die was thrown";
        EXPECT_FALSE(dome->moveBottomDown) << why;
    }
    bool anySelected() const {
        for (int i = 0; i < 4; ++i)
            if (pawn(kBlue, i).isSelected()) return true;
        return false;
    }
};

struct ButtonCase {
    const char* button;
    std::function<int(zarnok::settingsHandler&)> state;  // what the button changes
};

const std::vector<ButtonCase>& settingsButtons() {
    static const std::vector<ButtonCase> cases{
        {"button_music", [](zarnok::settingsHandler&) { return zk::prefs().getInt("mutedMusic", 0); }},
        {"button_speed", [](zarnok::settingsHandler& s) { return s.m_gameSpeed; }},
        {"button_camera", [](zarnok::settingsHandler& s) { return s.m_cameraTopView->enabled() ? 1 : 0; }},
    };
    return cases;
}

}  // namespace

TEST_F(UiPress, ASettingsButtonOverTheDomeNeitherPressesNorThrowsIt) {
    playersTurn();
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(settings->m_settingsBG->activeInHierarchy());
    int overTheDome = 0;
    for (const ButtonCase& c : settingsButtons()) {
        SCOPED_TRACE(c.button);
        const zk::Vec2 at = pointOf(c.button);
        overTheDome += isDome(sceneUnder(at));
        const int before = c.state(*settings);
        tapHeld(at);
        EXPECT_NE(c.state(*settings), before) << "the press reached the button";
        expectDomeUntouched(c.button);
    }
    ASSERT_GT(overTheDome, 0) << "no settings button lies over the dome on this screen";

    ASSERT_TRUE(drive.ui("button_settingsClose"));
    runFor(3);
    expectDomeUntouched("after the panel closed");
    EXPECT_FALSE(g->receivedDiceResultForTests());
    // The dome itself still throws.
    ASSERT_TRUE(click("kupu_inside"));
    EXPECT_TRUE(dome->waitingForDice);
}

TEST_F(UiPress, ASettingsButtonOverAMarkedPawnNeverSelectsIt) {
    // Blue's pawns stand where the music and camera buttons lie over the board:
    // on the spaces nearest to them on the screen, seen from the left side of
    // the board, as after a walk there.
    director->gameObject()->setPosition(director->m_camSpot[2]->position());
    frames(3);
    auto spaceUnder = [&](const char* button) {
        const zk::Vec2 at = pointOf(button);
        std::string nearest;
        float best = 1e9f;
        std::vector<std::string> spaces;
        for (int n = 1; n <= 28; ++n) spaces.push_back(rules::trackName(n));
        for (int k = 1; k <= 4; ++k) spaces.push_back("goalB" + std::to_string(k));
        for (const std::string& name : spaces) {
            const zk::Vec3 p = spaceObj(name)->position() + zk::Vec3(0, 0.5f, 0);
            const float d = glm::length(zk::Vec2(g->m_mainCamera->worldToScreenPoint(p)) - at);
            if (d < best) {
                best = d;
                nearest = name;
            }
        }
        return nearest;
    };
    put(kBlue, 0, spaceUnder("button_music"));
    put(kBlue, 1, spaceUnder("button_camera"));
    playerRolls(2);
    ASSERT_TRUE(clickable(pawnObj(kBlue, 0)) && clickable(pawnObj(kBlue, 1)));
    // The press lands on the button where the pawn shows through it.
    const std::pair<const char*, int> overPawn[] = {{"button_music", 0}, {"button_camera", 1}};
    auto pressAt = [&](int i) {
        const zk::Vec3 p = g->m_mainCamera->worldToScreenPoint(pawnObj(kBlue, i)->position() + zk::Vec3(0, 0.3f, 0));
        return zk::Vec2(p.x, p.y);
    };
    for (const auto& [b, i] : overPawn) {
        ASSERT_TRUE(zk::EventSystem::screenRectOf(zk::scenes().findAny(b))->contains(pressAt(i)))
            << b << " lies elsewhere on this screen";
        ASSERT_EQ(sceneUnder(pressAt(i)), pawnObj(kBlue, i)->name());
    }

    ASSERT_TRUE(drive.ui("button_settings"));
    for (const auto& [b, i] : overPawn) {
        SCOPED_TRACE(b);
        for (int twice = 0; twice < 2; ++twice) {  // on and off again: the top view ends as it was
            tapHeld(pressAt(i));
            EXPECT_FALSE(anySelected());
        }
    }
    ASSERT_TRUE(drive.ui("button_settingsClose"));
    frames(2);
    EXPECT_FALSE(anySelected());
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_TRUE(pawn(kBlue, 0).isSelected()) << "with the panel closed the board takes clicks again";
}

namespace {

class UiPressPanel : public UiPress, public ::testing::WithParamInterface<std::string> {
protected:
    /// Opens the panel as the game does: the settings, its question and its
    /// Dice page by their buttons, the set-up's panels as the set-up shows them.
    void open(const std::string& panel) {
        if (panel == "Settings" || panel == "Question" || panel == "DicePage") {
            ASSERT_TRUE(drive.ui("button_settings"));
        }
        if (panel == "DicePage") {
            ASSERT_TRUE(drive.ui("button_dice"));
        }
        if (panel == "Question") {
            ASSERT_TRUE(drive.ui("button_newGame"));
        }
        if (panel == "Difficulty") g->m_difficultySelectionObj->setActive(true);
        if (panel == "Colour") g->m_colorSelectionObj->setActive(true);
        if (panel == "Opponents") g->m_opponentSelectionObj->setActive(true);
    }
};

}  // namespace

TEST_P(UiPressPanel, NoPressReachesTheDomeOrTheBoardWhileItIsOpen) {
    // The camera closer in, as the game's 3D views are: the board reaches out beside the panels.
    g->m_mainCamera->setFieldOfView(24);
    playersTurn();
    open(GetParam());
    frames(1);
    ASSERT_TRUE(g->panelOpen());
    const zk::Vec2 screen{static_cast<float>(zk::screen().width()), static_cast<float>(zk::screen().height())};
    auto onScreen = [&](zk::Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y; };

    // The dome, pressed where it shows and no button lies (a button takes its own press, tested above).
    auto centre = driver::screenPointOf(zk::find("kupu_inside"));
    ASSERT_TRUE(centre.has_value());
    int domePresses = 0;
    for (float dx = -300; dx <= 300 && domePresses < 3; dx += 25)
        for (float dy = -200; dy <= 200 && domePresses < 3; dy += 25) {
            const zk::Vec2 at = *centre + zk::Vec2(dx, dy);
            if (!onScreen(at) || !isDome(sceneUnder(at)) || zk::EventSystem::selectableAt(at)) continue;
            ++domePresses;
            tapHeld(at);
            expectDomeUntouched("a press on the dome");
        }
    EXPECT_GT(domePresses, 0);

    // The board: Blue's pawns, beside the panel where there is room, each marked for a roll of 1.
    int placed = 0;
    std::array<bool, rules::kTrackSpaces + 2> used{};
    for (int n = 1; n <= rules::kTrackSpaces && placed < 4; n += 2) {
        auto at = driver::screenPointOf(spaceObj(rules::trackName(n)));
        if (at && onScreen(*at) && !zk::EventSystem::isPointerOverUi(*at)) {
            put(kBlue, placed++, rules::trackName(n));
            used[static_cast<size_t>(n)] = true;
        }
    }
    // The rest under the panel, each with a free space ahead for the roll of 1.
    for (int n = 2; placed < 4 && n < rules::kTrackSpaces; n += 2)
        if (!used[static_cast<size_t>(n)] && !used[static_cast<size_t>(n + 1)] && !used[static_cast<size_t>(n - 1)]) {
            put(kBlue, placed++, rules::trackName(n));
            used[static_cast<size_t>(n)] = true;
        }
    ASSERT_EQ(placed, 4);
    dome->canPress = false;
    g->getDiceResult(1);
    frames(1);
    int besideThePanel = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pawnObj(kBlue, i)->name());
        ASSERT_TRUE(clickable(pawnObj(kBlue, i)));
        auto at = driver::screenPointOf(pawnObj(kBlue, i));
        if (!at || !onScreen(*at) || zk::EventSystem::selectableAt(*at)) continue;
        besideThePanel += !zk::EventSystem::isPointerOverUi(*at);
        tapHeld(*at);
        EXPECT_FALSE(anySelected());
    }
    // The set-up's panels leave some of the board in view: presses there are the panel's too.
    if (GetParam() != "Settings" && GetParam() != "Question" && GetParam() != "DicePage") {
        EXPECT_GT(besideThePanel, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, UiPressPanel,
                         ::testing::Values("Settings", "Question", "DicePage", "Difficulty", "Colour", "Opponents"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST_F(UiPress, TheReleaseThatClosesThePanelOverTheDomeDoesNotThrowTheDie) {
    // A layout where the panel's close button lies over the dome: where the speed button is.
    playersTurn();
    ASSERT_TRUE(drive.ui("button_settings"));
    zk::GameObject* close = zk::find("button_settingsClose");
    zk::find("button_speed")->setActive(false);
    close->getComponent<zk::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {96, 80});
    frames(1);
    const zk::Vec2 at = pointOf("button_settingsClose");
    ASSERT_EQ(zk::EventSystem::buttonAt(at), close->getComponent<zk::Button>());
    ASSERT_TRUE(isDome(sceneUnder(at)));

    tapHeld(at);
    EXPECT_FALSE(settings->m_settingsBG->activeInHierarchy()) << "the press closed the panel";
    runFor(2);
    expectDomeUntouched("the release after the panel closed");
}

TEST_F(UiPress, AFingerThatSlidesOffTheDomeOntoAButtonLetsTheDomeUpUnthrown) {
    playersTurn();
    auto domeAt = driver::visiblePointOf(zk::find("kupu_inside"));
    ASSERT_TRUE(domeAt.has_value());
    zk::pointer().press(domeAt->x, domeAt->y);
    frames(3);
    ASSERT_TRUE(dome->moveBottomDown) << "the dome sinks under the finger";
    const zk::Vec2 button = pointOf("button_settings");
    zk::pointer().release(button.x, button.y);
    frames(2);
    expectDomeUntouched("released over the settings button");
    EXPECT_FALSE(settings->m_settingsBG->activeInHierarchy()) << "a press that began elsewhere clicks no button";
}
