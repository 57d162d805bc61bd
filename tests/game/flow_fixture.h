#pragma once
// The game scene started on a new game whose set-up is never answered: no
// turn runs until a test hands one over. Tests put pawns where they need them
// through the pawns' fields and the spaces' records, roll for the player as
// the die would, and click through the main camera. Every frame is watched
// for the named sounds the registry plays and for the camera spots the camera
// director's position target jumps onto.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "audio/soundHandler.h"
#include "camera/MovingDecal.h"
#include "camera/cameraAligner.h"
#include "dice/forcer.h"
#include "game/game_events.h"
#include "game_fixture.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "game/board/AI_move.h"
#include "rules/board.h"
#include "game/board/currentColorHandler.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"

namespace flow_test {

inline constexpr float kRestY = -1.91f;

/// What the game tells of its turns, moves and wins, with the game time.
struct Told : zarnok::GameEvents {
    struct Turn {
        int team;
        double at;
    };
    struct Move {
        std::string pawn, target, captured;
        double at;
    };
    std::vector<Turn> turns;
    std::vector<Move> moves;
    std::vector<int> wins;
    void onTurn(int team) override { turns.push_back({team, zk::time().time}); }
    void onMove(int, const std::string& pawn, const std::string& target, const std::string& captured) override {
        moves.push_back({pawn, target, captured, zk::time().time});
    }
    void onWin(int team) override { wins.push_back(team); }
};

/// A named sound that started (the sounds of one frame in the order of
/// watchedSounds), or a camera spot the position target jumped onto.
struct Heard {
    std::string name;
    double at;
};
struct SpotJump {
    int spot;  ///< -1: a jump onto no spot
    double at;
};

// --- looking at scene objects ---

/// The object is active, and so is every parent.
inline bool shown(const zk::GameObject* o) { return o && o->activeInHierarchy(); }
/// Its capsule collider is on: rays hit it, the player may click it.
inline bool clickable(const zk::GameObject* o) {
    auto* c = o->getComponent<zk::CapsuleCollider>();
    return c && c->enabled();
}
/// Its UI image is enabled.
inline bool imageOn(const zk::GameObject* o) {
    auto* img = o->getComponent<zk::Image>();
    return img && img->enabled();
}
/// The ready-to-roll ring over the dome is drawn.
inline bool readyRingOn(const zarnok::gameEngine& g) {
    auto* r = g.m_readyToRollCircle->child(0)->child(0)->getComponent<zk::MeshRenderer>();
    return r && r->enabled();
}

inline const std::vector<std::string>& watchedSounds() {
    static const std::vector<std::string> names{
        "sound_pawn_move1", "sound_pawn_move2", "sound_pawn_move3",  "sound_pawn_move4",   "sound_pawn_move5",
        "sound_pawn_move6", "sound_pawn_eaten", "sound_pawn_select", "sound_pawn_select2", "sound_pawn_deselect",
        "sound_pawn_deselect2", "sound_reroll", "sound_fanfare",     "sound_unlock"};
    return names;
}

class FlowFixture : public GameFixture {
protected:
    zarnok::gameEngine* g = nullptr;
    zarnok::targetingHandler* targeting = nullptr;
    zarnok::currentColorHandler* ctx = nullptr;
    zarnok::cameraAligner* director = nullptr;
    zarnok::forcer* dome = nullptr;
    zarnok::AI_move* computer = nullptr;
    Told told;
    std::vector<Heard> heard;
    std::vector<SpotJump> jumps;
    /// The spaces the watched pawn stood over while walking (see watchWalk), in order.
    std::vector<std::string> walked;

    // --- starting ---

    /// Starts the scene (the store as the test left it) and finds the companions.
    zarnok::gameEngine& begin(bool tutorialDone = true) {
        g = &startGame(tutorialDone);
        targeting = zk::findObjectOfType<zarnok::targetingHandler>();
        ctx = zk::findObjectOfType<zarnok::currentColorHandler>();
        director = zk::findObjectOfType<zarnok::cameraAligner>();
        dome = zk::findObjectOfType<zarnok::forcer>();
        computer = zk::findObjectOfType<zarnok::AI_move>();
        g->events = &told;
        listen();
        return *g;
    }

    /// A new game left before its set-up: the panels never show, and the main
    /// camera stands still on the whole-board spot, facing the board.
    void startQuiet() {
        begin();
        zk::cancelInvoke(g, "enableDifficultySelection");
        zk::GameObject* cam = director->gameObject();
        zk::tweens().stopAll(cam);
        zk::tweens().stop("followerTween");
        cam->setPosition(director->m_camSpot[6]->position());
        director->m_targetFollower->setLocalPosition(zk::find("pohjakuva")->position());
        g->m_mainCamera->setFieldOfView(60);
        frames(1);
        listen();
    }

    // --- the board ---

    zk::GameObject* pawnObj(int team, int i) const { return g->pawnsOf(team)[static_cast<size_t>(i)]; }
    zarnok::pawnHandler& pawn(int team, int i) const { return *pawnObj(team, i)->getComponent<zarnok::pawnHandler>(); }
    static zk::GameObject* spaceObj(const std::string& name) { return zk::scenes().findAny(name); }
    static zarnok::nodeCheck& space(const std::string& name) { return *spaceObj(name)->getComponent<zarnok::nodeCheck>(); }
    static std::string pitName(int team, int i) { return rules::spaceName(rules::homePit({team, i})); }

    /// Puts a pawn on a space, with the status, steps and space number it has
    /// there, resting on it; the space it left is cleared.
    void put(int team, int i, const std::string& spaceName) {
        auto s = rules::parseSpace(spaceName);
        ASSERT_TRUE(s.has_value()) << spaceName;
        zarnok::pawnHandler& h = pawn(team, i);
        if (h.m_currentNode) h.m_currentNode->getComponent<zarnok::nodeCheck>()->m_visitingPawn = nullptr;
        zk::GameObject* to = spaceObj(spaceName);
        zarnok::nodeCheck& node = *to->getComponent<zarnok::nodeCheck>();
        ASSERT_EQ(node.m_visitingPawn, nullptr) << spaceName << " is taken";
        rules::Board b = rules::newBoard();
        rules::place(b, {team, i}, *s);
        const rules::Pawn& p = b.at(team, i);
        h.m_status = p.status;
        h.m_stepsToFinishLine = p.steps;
        h.m_currentNodeNumber = p.space;
        h.m_currentNode = to;
        node.m_visitingPawn = pawnObj(team, i);
        zk::Vec3 at = to->position();
        pawnObj(team, i)->setPosition({at.x, kRestY, at.z});
    }

    /// The player's team and its computer opponents; the other teams leave the board.
    void playAs(int player, std::initializer_list<int> opponents) {
        g->m_playerTeamNumber = player;
        g->m_inGameOpponentsArray = {false, false, false, false};
        for (int t : opponents) g->m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
        zk::prefs().setString("player_Color", g->m_teamColorArray[static_cast<size_t>(player)]);
        // The opponent slots as the set-up writes them: colours in team order, then "color".
        int slot = 1;
        for (int t = 0; t < 4; ++t)
            if (g->m_inGameOpponentsArray[static_cast<size_t>(t)])
                zk::prefs().setString("AI_" + std::to_string(slot++), g->m_teamColorArray[static_cast<size_t>(t)]);
        for (; slot <= 3; ++slot) zk::prefs().setString("AI_" + std::to_string(slot), "color");
        for (int t = 0; t < 4; ++t) {
            bool inPlay = t == player || g->m_inGameOpponentsArray[static_cast<size_t>(t)];
            for (zk::GameObject* p : g->pawnsOf(t)) p->setActive(inPlay);
        }
    }

    /// Hands the turn to the player and rolls for it: the dome was pressed
    /// (it is locked again) and the die read `die`. Then one frame, in which
    /// the turn's targeting runs.
    void playerRolls(int die) {
        g->m_currentTeamNumber = g->m_playerTeamNumber;
        g->turnHandOver();
        dome->canPress = false;
        g->getDiceResult(die);
        frames(1);
    }

    /// Loads the team whose turn it is and runs the targeting pass for a die,
    /// as a computer turn does: the options listed, nothing shown.
    void computerRolled(int team, int die) {
        g->m_currentTeamNumber = team;
        g->diceResult = die;
        targeting->assignTargetMarkers();
        targeting->clearMarkers();
    }

    /// The turn of `team` has just ended with `die`, as the change after a
    /// move finds it: the team loaded, its colour the stored current one.
    void turnEnded(int team, int die) {
        g->m_currentTeamNumber = team;
        g->diceResult = die;
        ctx->checkForColor();
        zk::prefs().setString("currentColor", g->m_teamColorArray[static_cast<size_t>(team)]);
        told.turns.clear();
        listen();
    }

    // --- looking at the scene ---

    bool markerShown(int i) const { return targeting->m_targetMarkers[static_cast<size_t>(i)]->child(0)->activeSelf(); }
    zk::Vec3 markerAt(int i) const { return targeting->m_targetMarkers[static_cast<size_t>(i)]->position(); }
    /// Names of the track and goal spaces whose collider is on.
    static std::vector<std::string> clickableSpaces() {
        std::vector<std::string> out;
        for (zk::GameObject* n : zk::findWithTag("b_nodes"))
            if (clickable(n)) out.push_back(n->name());
        return out;
    }
    /// The camera spot the position target stands on now, or -1.
    int spotNow() const { return nearestSpot(director->m_camPosTarget->position()); }
    int nearestSpot(const zk::Vec3& p) const {
        for (size_t i = 0; i < director->m_camSpot.size(); ++i)
            if (glm::length(director->m_camSpot[i]->position() - p) < 0.3f) return static_cast<int>(i);
        return -1;
    }
    std::vector<int> jumpSpots() const {
        std::vector<int> out;
        for (const SpotJump& j : jumps) out.push_back(j.spot);
        return out;
    }
    std::vector<std::string> heardNames() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.name);
        return out;
    }
    int plays(const std::string& name) const {
        int n = 0;
        for (const Heard& h : heard) n += h.name == name;
        return n;
    }
    /// Game time the sound first started, or -1.
    double heardAt(const std::string& name) const {
        for (const Heard& h : heard)
            if (h.name == name) return h.at;
        return -1;
    }

    // --- time and clicks, watched ---

    /// Puts the director's position target off every spot and holds it there,
    /// so that the next camera call shows as a jump whatever spot it names.
    void parkPositionTarget() {
        director->m_camPosTarget->getComponent<zarnok::MovingDecal>()->stopLerping();
        director->m_camPosTarget->setPosition({40, 40, 40});
        lastTarget_ = director->m_camPosTarget->position();
    }
    /// Records the spaces a pawn stands over at walking height (1.15 above the space).
    void watchWalk(zk::GameObject* p) {
        walker_ = p;
        walked.clear();
    }

    /// Forgets what was heard and seen so far.
    void listen() {
        heard.clear();
        jumps.clear();
        for (const std::string& name : watchedSounds())
            if (zk::AudioSource* s = zarnok::soundHandler::getSound(name)) counts_[name] = s->playCount();
        lastTarget_ = director->m_camPosTarget->position();
    }
    void poll() {
        double now = zk::time().time;
        for (const std::string& name : watchedSounds()) {
            zk::AudioSource* s = zarnok::soundHandler::getSound(name);
            if (!s) continue;
            for (int& last = counts_[name]; last < s->playCount(); ++last) heard.push_back({name, now});
        }
        zk::Vec3 p = director->m_camPosTarget->position();
        if (glm::length(p - lastTarget_) > 0.2f) jumps.push_back({nearestSpot(p), now});
        lastTarget_ = p;
        if (walker_) pollWalk();
    }
    void pollWalk() {
        const zk::Vec3 at = walker_->position();
        for (zk::GameObject* n : zk::findWithTag("b_nodes")) {
            zk::Vec3 over = n->position() + zk::Vec3(0, 1.15f, 0);
            if (glm::length(at - over) > 1e-3f) continue;
            if (walked.empty() || walked.back() != n->name()) walked.push_back(n->name());
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
            poll();
        }
    }
    /// Runs frames for this much game time.
    void runFor(double gameSeconds) {
        double end = zk::time().time + gameSeconds - 1e-6;
        while (zk::time().time < end) frames(1);
    }
    /// Runs frames until `done` holds; false after `gameSeconds`.
    bool runUntilTrue(const std::function<bool()>& done, double gameSeconds) {
        double end = zk::time().time + gameSeconds;
        while (!done()) {
            if (zk::time().time >= end) return false;
            frames(1);
        }
        return true;
    }
    bool click(const std::string& name) {
        bool ok = drive.click(name);
        poll();
        return ok;
    }
    bool clickPawn(int team, int i) { return click(pawnObj(team, i)->name()); }
    /// Presses at one object and releases at another, a frame apart.
    void pressRelease(zk::Vec2 down, zk::Vec2 up) {
        zk::pointer().press(down.x, down.y);
        frames(1);
        zk::pointer().release(up.x, up.y);
        frames(1);
    }

private:
    std::map<std::string, int> counts_;
    zk::Vec3 lastTarget_{0};
    zk::GameObject* walker_ = nullptr;
};

}  // namespace flow_test
