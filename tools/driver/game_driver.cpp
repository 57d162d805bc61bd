/*
 * Plays the game from outside by pressing pixels and running frames. Presses on buttons and scene
 * objects end in tap, which moves the shared pointer and steps the engine; the point comes from
 * the event system for UI and from the shown camera for the scene. The set-up answers and the
 * pilot look at the live game on each call and do one small piece of work, so a caller repeats
 * them. Between calls the pilot remembers its stage, the picked target, its wait counters and
 * whether it turned the top view on.
 */
#include "game_driver.h"

#include <cmath>

#include "dice/forcer.h"
#include "game/friendsSetup.h"
#include "game/gameEngine.h"
#include "platform/camera.h"
#include "platform/physics_world.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "rules/ai_choice.h"
#include "rules/board.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"
#include "game/board/targetingHandler.h"

namespace driver {

// Random shares the default with Strategic, but chooseFor deals with Random before it asks for a
// level.
rules::Level levelOf(Policy policy) {
    switch (policy) {
        case Policy::Easy: return rules::Level::Easy;
        case Policy::Hard: return rules::Level::Hard;
        case Policy::Expert: return rules::Level::Expert;
        default: return rules::Level::Strategic;
    }
}

std::optional<Policy> policyFromText(std::string_view text) {
    if (text == "easy") return Policy::Easy;
    if (text == "strategic") return Policy::Strategic;
    if (text == "random") return Policy::Random;
    if (text == "hard") return Policy::Hard;
    if (text == "expert") return Policy::Expert;
    return std::nullopt;
}

namespace {
/// The camera the board shows through: the top view's while it is on.
zk::Camera* shownCamera() {
    auto* g = zk::findObjectOfType<zarnok::gameEngine>();
    zk::Camera* top = g ? g->m_topCamera : nullptr;
    return top && top->isActiveAndEnabled() ? top : zk::Camera::main();
}

/// Does a press at this pixel reach `obj` through the camera (nothing in front)?
bool reaches(const zk::Camera& cam, zk::Vec2 pixel, const zk::GameObject* obj) {
    zk::RaycastHit hit;
    // The first thing the ray meets must be the object itself; a miss, or an object more than 100
    // units along the ray, counts as not reached.
    return zk::physics().raycast(cam.screenPointToRay(pixel), 100.f, hit) && hit.gameObject == obj;
}
}  // namespace

// Prefers a pixel where the object really shows, then falls back to its projected centre even if
// something covers it, so a press there may land on whatever is in front. UI elements get no
// fallback: the event system's answer is final.
std::optional<zk::Vec2> screenPointOf(const zk::GameObject* obj) {
    auto p = visiblePointOf(obj);
    if (p) return p;
    zk::Camera* cam = shownCamera();
    if (!obj || !cam || obj->getComponent<zk::RectTransform>()) return std::nullopt;
    zk::Vec3 c = cam->worldToScreenPoint(obj->position());
    if (c.z <= 0) return std::nullopt;
    return zk::Vec2(c.x, c.y);
}

std::optional<zk::Vec2> visiblePointOf(const zk::GameObject* obj) {
    if (!obj) return std::nullopt;
    if (obj->getComponent<zk::RectTransform>()) return zk::EventSystem::screenPointOf(obj);
    zk::Camera* cam = shownCamera();
    if (!cam) return std::nullopt;
    auto onScreen = [&](const zk::Vec3& world) -> std::optional<zk::Vec2> {
        zk::Vec3 p = cam->worldToScreenPoint(world);
        // A point at or behind the camera plane has no usable pixel.
        if (p.z <= 0) return std::nullopt;
        return zk::Vec2(p.x, p.y);
    };
    auto centre = onScreen(obj->position());
    if (centre && reaches(*cam, *centre, obj)) return centre;
    // Something stands in front of its middle (a lifted pawn over the next
    // space): press where the object still shows, as a person would.
    for (float r : {0.15f, 0.3f, 0.4f})
        for (int k = 0; k < 12; ++k) {
            // Twelve steps of 30 degrees round the object: k = 3 is a quarter turn. With three
            // radii and five heights, a fully hidden object costs 180 more tries, the nearest ring
            // first.
            float a = 0.523599f * static_cast<float>(k);
            for (float dy : {0.f, 0.25f, 0.6f, 1.0f, 1.5f}) {
                auto p = onScreen(obj->position() + zk::Vec3(r * std::cos(a), dy, r * std::sin(a)));
                if (p && reaches(*cam, *p, obj)) return p;
            }
        }
    return std::nullopt;
}

std::optional<zarnok::FriendsTeams> friendsSeating(const std::string& people, int computers,
                                                   const std::string& level, std::string* why) {
    // Writes the reason only when the caller gave somewhere to put it; on success `why` is left
    // untouched.
    auto fail = [why](const char* text) -> std::optional<zarnok::FriendsTeams> {
        if (why) *why = text;
        return std::nullopt;
    };
    std::array<bool, 4> persons{};
    if (people.empty() || !zarnok::readColourList(people, persons))
        return fail("the people are colours once each, joined by commas: Blue,Red");
    if (!rules::isLevelText(level)) return fail("the level is easy, strategic, hard or expert");
    zarnok::FriendsTeams teams;
    teams.difficulty = level;
    int free = 0;
    for (int t = 0; t < 4; ++t) {
        teams.seats[static_cast<size_t>(t)] = persons[static_cast<size_t>(t)] ? zarnok::Seat::Person : zarnok::Seat::Empty;
        if (!persons[static_cast<size_t>(t)]) ++free;
    }
    // Checked before any computer is seated, since the loop below would silently drop those that
    // find no free seat.
    if (computers < 0 || computers > free) return fail("the computer teams take the colours the people leave free");
    // Fills free seats from the lowest team number: people at 0 and 2 with one computer put it at
    // 1 and leave 3 empty.
    for (int t = 0; t < 4 && computers > 0; ++t)
        if (teams.seats[static_cast<size_t>(t)] == zarnok::Seat::Empty) {
            teams.seats[static_cast<size_t>(t)] = zarnok::Seat::Computer;
            --computers;
        }
    if (!teams.valid()) return fail("a game wants two to four colours");
    return teams;
}

zarnok::gameEngine* GameDriver::game() const { return zk::findObjectOfType<zarnok::gameEngine>(); }

// A step after the press lets the engine see the pointer down before it goes up, so each tap costs
// two frames.
void GameDriver::tap(zk::Vec2 pixel) {
    zk::pointer().press(pixel.x, pixel.y);
    step_();
    zk::pointer().release(pixel.x, pixel.y);
    step_();
}

bool GameDriver::ui(const std::string& name) {
    zk::GameObject* o = zk::find(name);
    // The name must belong to an object with a Button. True means only that its pixel was tapped,
    // not that the button reacted.
    if (!o || !o->getComponent<zk::Button>()) return false;
    auto at = zk::EventSystem::screenPointOf(o);
    if (!at) return false;
    tap(*at);
    return true;
}

// A null object, such as click passes on for an unknown name, yields no point and so false,
// without running a frame.
bool GameDriver::clickObject(const zk::GameObject* obj) {
    auto at = screenPointOf(obj);
    if (!at) return false;
    tap(*at);
    return true;
}

bool GameDriver::click(const std::string& name) { return clickObject(zk::find(name)); }

bool GameDriver::runUntil(const std::function<bool()>& done, float maxGameSeconds) {
    double end = zk::time().time + maxGameSeconds;
    long guard = 0;
    while (!done()) {
        // The limit is game time, so the frame count also ends the loop if that clock stands
        // still. `done` is tested before the first step, so a condition that already holds costs
        // no frame.
        if (zk::time().time >= end || ++guard > 50'000'000) return false;
        step_();
    }
    return true;
}

namespace {
/// The button of a level among a set-up's four.
std::string levelButton(const std::string& level, const char* easy, const char* strategic, const char* hard,
                        const char* expert) {
    switch (rules::levelFromText(level)) {
        case rules::Level::Easy: return easy;
        case rules::Level::Hard: return hard;
        case rules::Level::Expert: return expert;
        default: return strategic;
    }
}
}  // namespace

// Answers at most one panel a call, looking at difficulty, then colour, then opponents. False
// means that no panel was showing or its button could not be pressed.
bool GameDriver::answerSetup(const Setup& setup) {
    zarnok::gameEngine* g = game();
    if (!g) return false;
    auto showing = [](zk::GameObject* panel) { return panel && panel->activeInHierarchy(); };
    if (showing(g->m_difficultySelectionObj))
        return ui(levelButton(setup.difficulty, "button_easy", "button_strat", "button_hard", "button_expert"));
    if (showing(g->m_colorSelectionObj)) {
        // Button names are lower case: "Blue" presses button_blue. The unsigned char cast is
        // needed because tolower is undefined for negative values.
        std::string lower;
        for (char c : setup.colour) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return ui("button_" + lower);
    }
    if (showing(g->m_opponentSelectionObj)) return ui("button_opp" + std::to_string(setup.opponents));
    return false;
}

// Compares the panel's present teams with the wanted ones and presses for the first difference, so
// repeated calls converge on them before Start. Start also returns true, so the result alone
// doesn't tell that the set-up is finished.
bool GameDriver::answerFriendsSetup(const zarnok::FriendsTeams& wanted) {
    auto* setup = zk::findObjectOfType<zarnok::friendsSetup>();
    if (!setup || !setup->m_panel || !setup->m_panel->activeInHierarchy()) return false;
    const zarnok::FriendsTeams& now = setup->teams();
    for (int t = 0; t < 4; ++t) {
        const zarnok::Seat have = now.seats[static_cast<size_t>(t)], want = wanted.seats[static_cast<size_t>(t)];
        if (have == want) continue;
        // A seat's button seats it; pressed again it leaves the colour out.
        const zarnok::Seat press = want == zarnok::Seat::Empty ? have : want;
        const std::string colour(rules::teamName(t));
        return ui("button_friends" + colour + (press == zarnok::Seat::Person ? "Person" : "Computer"));
    }
    // The level matters only when a computer plays; otherwise a difference is ignored and Start
    // follows.
    if (wanted.anyComputer() && now.difficulty != wanted.difficulty)
        return ui(levelButton(wanted.difficulty, "button_friendsEasy", "button_friendsStrat", "button_friendsHard",
                              "button_friendsExpert"));
    return ui("button_friendsStart");
}

namespace {

/// The option the autopilot takes from the list the targeting marked.
int chooseFor(Policy policy, const zarnok::gameEngine& g, const rules::Options& options) {
    const int team = g.m_currentTeamNumber;
    rules::Board board = zarnok::boardFromScene(g);
    // The pilot takes -1 as nothing to choose yet and lets a frame pass.
    if (options.empty()) return -1;
    if (policy == Policy::Random) return zk::random().range(0, options.size());
    return rules::chooseOption(board, team, options, levelOf(policy), zk::random());
}

}  // namespace

// The order of the checks matters: pending waits run out first, then a turn that isn't a person's
// or a phase without a choice resets the stage, so a half-made pick is never carried over. Only
// then does it pick a pawn and, in a later call, its target.
void GameDriver::pilot(Policy policy) {
    zarnok::gameEngine* g = game();
    auto* dome = zk::findObjectOfType<zarnok::forcer>();
    if (!g || !dome) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        step_();
        return;
    }
    if (!g->isPlayersTurn()) {
        stage_ = PilotStage::Idle;
        step_();
        return;
    }
    if (dome->canPress) {
        click("kupu_inside");
        return;
    }
    if (!g->isChoosingMove()) {
        stage_ = PilotStage::Idle;
        // The move that needed the top view has begun: back to the view the player had.
        if (topView_ && toggleTopView()) {
            topView_ = false;
            return;
        }
        step_();
        return;
    }
    auto* targeting = zk::findObjectOfType<zarnok::targetingHandler>();
    if (stage_ == PilotStage::Idle) {
        int chosen = chooseFor(policy, *g, targeting->options());
        if (chosen < 0) {
            step_();
            return;
        }
        const rules::Option* option = &targeting->options()[chosen];
        const zarnok::PawnArray& pawns = g->pawnsOf(g->m_currentTeamNumber);
        // The target is kept by name and looked up afresh on later calls, so no pointer into the
        // options list outlives this one.
        pickedTarget_ = rules::spaceName(option->target);
        clickObject(pawns[static_cast<size_t>(option->pawn)]);
        stage_ = PilotStage::PawnClicked;
        waitFrames_ = 20;  // let the pawn rise, as a person would look before the second tap
        return;
    }
    // Wait for the camera to settle on the move when the lifted pawn hides its target.
    zk::GameObject* target = zk::find(pickedTarget_);
    // The count rises only while the target is hidden: 599 calls wait and the 600th goes on. It
    // isn't reset after the switch to the top view, so the next call doesn't wait all over again.
    if (!visiblePointOf(target) && ++hiddenFrames_ < kHiddenFrames) {
        step_();
        return;
    }
    // From some spots the lifted pawn hides the space next to it whole: a
    // person turns the top view on for the move, and off again after it.
    if (!visiblePointOf(target) && !topView_ && toggleTopView()) {
        topView_ = true;
        return;
    }
    hiddenFrames_ = 0;
    // If the target is still hidden, this presses its projected centre through screenPointOf's
    // fallback.
    clickObject(target);
    stage_ = PilotStage::Idle;
    // Gives the game ten frames to take the move; if it still wants a choice after that, the Idle
    // stage makes the pick anew.
    waitFrames_ = 10;
}

bool GameDriver::toggleTopView() {
    if (!ui("button_settings")) return false;
    const bool toggled = ui("button_camera");
    // Closes the settings even if the camera button failed, so the panel isn't left open; the
    // result speaks for the camera press alone.
    ui("button_settingsClose");
    return toggled;
}

}  // namespace driver
