/*
 * Carries out the script commands that need the running game, by polling its objects and pressing
 * its controls through the driver. run() dispatches a line that has already passed the arity table
 * and argumentProblem(), and answers with an empty text or the reason it failed. until() runs its
 * frames through frame(), so an autopilot set by an earlier line plays while it waits. Captures
 * and wins arrive as engine events: listen() subscribes to them, and onMove() and onWin() keep
 * them as flags for until() to test.
 */
#include "game_commands.h"

#include <cstdio>

#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "game/gameEngine.h"
#include "game/noticeBoard.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "rules/ai_choice.h"
#include "platform/rigid_body.h"
#include "platform/stop_signal.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"
#include "game/board/targetingHandler.h"

namespace shot {

namespace {

struct Arity {
    const char* command;
    size_t args;
};
// An `until` waits at most a day of game time.
constexpr double kMinUntil = 0.01, kMaxUntil = 86400;

// A command added here also needs a branch in run(), which takes whatever matches no earlier
// branch for `until`. The counts are what lets run() index line.args without a check of its own.
constexpr Arity kGameCommands[] = {{"setup", 3},  {"friends", 3}, {"autopilot", 1},
                                   {"roll", 0},   {"select", 0},  {"until", 2}};

zarnok::gameEngine* game() { return zk::findObjectOfType<zarnok::gameEngine>(); }
zarnok::forcer* dome() { return zk::findObjectOfType<zarnok::forcer>(); }

bool playersTurn(const zarnok::gameEngine& g) { return g.isPlayersTurn(); }

bool anyPanelShowing(const zarnok::gameEngine& g) {
    for (zk::GameObject* p : {g.m_difficultySelectionObj, g.m_colorSelectionObj, g.m_opponentSelectionObj})
        if (p && p->activeInHierarchy()) return true;
    return false;
}

/// The die thrown and still well above the board.
bool dieFlying() {
    // Judged by speed alone: a die moving at 2.0 counts as flying, one at 1.0 does not. A missing
    // dome, die or body, or an unset readDice, reads as not flying.
    zarnok::forcer* f = dome();
    if (!f || !f->m_zuppDice || !f->m_zuppDice->readDice || !f->m_zuppDice->m_rb) return false;
    return glm::length(f->m_zuppDice->m_rb->velocity()) > 1.5f;
}

bool anySelected(const zarnok::gameEngine& g) {
    for (zk::GameObject* pawn : g.pawnsOf(g.m_currentTeamNumber)) {
        auto* h = pawn ? pawn->getComponent<zarnok::pawnHandler>() : nullptr;
        if (h && h->isSelected()) return true;
    }
    return false;
}

}  // namespace

// frame_ is declared before driver_, so it copies the function before the driver takes the moved
// original. Swapping the two members would make frame_ copy from a moved-from function.
GameCommands::GameCommands(std::function<void()> frame) : frame_(frame), driver_(std::move(frame)) {}

GameCommands::~GameCommands() {
    // The engine holds a plain pointer to this object, which must not outlive it. The comparison
    // leaves another listener in place.
    if (zarnok::gameEngine* g = game(); g && g->events == this) g->events = nullptr;
}

std::optional<size_t> GameCommands::arity(const std::string& command) {
    for (const Arity& a : kGameCommands)
        if (command == a.command) return a.args;
    return std::nullopt;
}

void GameCommands::listen() {
    // Repeated at the start of each frame() and run(), so an engine that appears after a scene
    // change gets its listener too.
    if (zarnok::gameEngine* g = game()) g->events = this;
}

void GameCommands::onMove(int, const std::string&, const std::string&, const std::string& captured) {
    if (!captured.empty()) captured_ = true;
}

// Nothing clears this flag: after a reported win, a later `until winner` is met at once while a
// game is there. captured_ differs, as until() resets it.
void GameCommands::onWin(int) { won_ = true; }

void GameCommands::frame() {
    listen();
    if (pilot_)
        driver_.pilot(*pilot_);
    else
        frame_();
}

std::string GameCommands::run(const ScriptLine& line) {
    listen();
    const std::string& c = line.command;
    if (c == "setup") return setup(line);
    if (c == "friends") return friends(line);
    if (c == "autopilot") {
        if (line.args[0] == "off") {
            pilot_.reset();
            return "";
        }
        // A name that reads as no policy leaves pilot_ empty, so the failed command also ends a
        // pilot that was on.
        pilot_ = driver::policyFromText(line.args[0]);
        return pilot_ ? "" : "autopilot wants easy, strategic, random or off";
    }
    if (c == "roll") {
        zarnok::forcer* f = dome();
        if (!f || !f->canPress) return "the dome cannot be pressed now";
        return driver_.click("kupu_inside") ? "" : "the dome is not on screen";
    }
    if (c == "select") return select();
    return until(line.args[0], zk::readReal(line.args[1], kMinUntil, kMaxUntil).value_or(kMinUntil));
}

std::string GameCommands::argumentProblem(const ScriptLine& line) {
    // Only the count is read at this point; setup() tests the level when the line runs.
    if (line.command == "setup" && !zk::readWhole(line.args[2], 1, 3))
        return "setup wants easy|strategic, a colour and 1 to 3 opponents";
    if (line.command == "friends") {
        std::string why;
        const auto computers = zk::readWhole(line.args[1], 0, 3);
        if (!computers) return "friends wants the people (Blue,Red), 0 to 3 computer teams and easy|strategic";
        // A trial seating, wanted only for its reason in `why`; friends() works the teams out
        // again when the line runs.
        if (!driver::friendsSeating(line.args[0], static_cast<int>(*computers), line.args[2], &why)) return "friends: " + why;
    }
    if (line.command == "until" && !zk::readReal(line.args[1], kMinUntil, kMaxUntil))
        return zk::realProblem("until", line.args[1], kMinUntil, kMaxUntil);
    return "";
}

std::string GameCommands::setup(const ScriptLine& line) {
    driver::GameDriver::Setup s;
    s.difficulty = line.args[0];
    s.colour = line.args[1];
    // The fallback 0 lies outside 1 to 3, so a count that does not read is refused below.
    s.opponents = static_cast<int>(zk::readWhole(line.args[2], 1, 3).value_or(0));
    if (!rules::isLevelText(s.difficulty) || s.opponents < 1 || s.opponents > 3)
        return "setup wants easy|strategic|hard|expert, a colour and 1 to 3 opponents";
    int pressed = 0;
    // Each pass either answers a panel or runs one frame, 3600 passes at most. frame_ is called
    // directly, so an autopilot does not play during the set-up.
    for (long i = 0; i < 60L * 60 && !zk::stopRequested(); ++i) {
        zarnok::gameEngine* g = game();
        if (!g) return "no game in this scene";
        if (driver_.answerSetup(s)) {
            ++pressed;
            continue;
        }
        // Hidden panels alone prove nothing, since they may not have come up yet; the three
        // answers (difficulty, colour, opponents) must have been given as well.
        if (pressed == 3 && !anyPanelShowing(*g)) return "";
        frame_();
    }
    return "the set-up did not finish";
}

std::string GameCommands::friends(const ScriptLine& line) {
    const auto teams = driver::friendsSeating(line.args[0], static_cast<int>(zk::readWhole(line.args[1], 0, 3).value_or(0)),
                                              line.args[2]);
    if (!teams) return "friends wants the people (Blue,Red), 0 to 3 computer teams and easy|strategic";
    // The started flag is tested before anything is pressed, so a game with friends already under
    // way counts as done.
    for (long i = 0; i < 60L * 60 && !zk::stopRequested(); ++i) {
        zarnok::gameEngine* g = game();
        if (!g) return "no game in this scene";
        if (g->m_withFriends) return "";  // started: its first turn is handed over
        if (!driver_.answerFriendsSetup(*teams)) frame_();
    }
    return "the set-up with friends did not finish";
}

std::string GameCommands::select() {
    zarnok::gameEngine* g = game();
    auto* targeting = zk::findObjectOfType<zarnok::targetingHandler>();
    if (!g || !targeting || !g->isChoosingMove() || targeting->options().empty())
        return "no move to choose now";
    // An option names its pawn by index into the current team's array. The check for empty options
    // above is what makes options()[0] valid.
    const zarnok::PawnArray& pawns = g->pawnsOf(g->m_currentTeamNumber);
    return driver_.clickObject(pawns[static_cast<size_t>(targeting->options()[0].pawn)]) ? "" : "the pawn is not on screen";
}

std::string GameCommands::until(const std::string& moment, double seconds) {
    std::function<bool(const zarnok::gameEngine&)> reached;
    if (moment == "roll")
        reached = [](const zarnok::gameEngine& g) { return playersTurn(g) && dome() && dome()->canPress; };
    else if (moment == "flying")
        reached = [](const zarnok::gameEngine&) { return dieFlying(); };
    else if (moment == "resting")
        reached = [](const zarnok::gameEngine& g) { return g.receivedDiceResultForTests() && !dieFlying(); };
    else if (moment == "choosing")
        reached = [](const zarnok::gameEngine& g) { return playersTurn(g) && g.isChoosingMove(); };
    else if (moment == "hint")  // a person's roll with two moves or more: the hint is offered
        reached = [](const zarnok::gameEngine& g) { return playersTurn(g) && g.isChoosingMove() && g.rollOptions().size() >= 2; };
    else if (moment == "selected")
        reached = [](const zarnok::gameEngine& g) { return anySelected(g); };
    else if (moment == "capture")
        reached = [this](const zarnok::gameEngine&) { return captured_; };
    else if (moment == "winner")
        reached = [this](const zarnok::gameEngine&) { return won_; };
    else if (moment == "passcue")
        reached = [](const zarnok::gameEngine&) {
            auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
            return notices && !notices->shownPassCue().empty();
        };
    else if (moment == "nomove")
        reached = [](const zarnok::gameEngine&) {
            auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
            // The whole text is compared, so a change to the notice's wording must be made here
            // too.
            return notices && notices->shownText() == "No move";
        };
    else
        return "no moment named '" + moment + "'";
    // Forgets earlier captures: one made two lines before does not end this wait, only one made
    // during it.
    captured_ = false;
    // The engine is looked up anew at each test, so a scene without one counts as the moment not
    // having come.
    const bool came = runGameTime([this] { frame(); }, [] { return zk::time().time; }, seconds, [&] {
        zarnok::gameEngine* g = game();
        return g && reached(*g);
    });
    if (came) return "";
    char within[32];
    std::snprintf(within, sizeof within, "%g", seconds);
    return "'" + moment + "' did not come within " + within + " s";
}

}  // namespace shot
