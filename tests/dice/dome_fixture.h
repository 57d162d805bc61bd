#pragma once
// The dome on a small board, as the game scene has it: the dome fragment at
// the board's centre, a board collider around it, a main camera looking at
// the dome, the game controller with its ready-to-roll ring and set-up
// panels, the current-colour context and Blue's four pawns (all in the pit).
// Presses go through the pointer at the screen points of world points, so
// the real ray casts decide what was hit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "audio/soundPlayerZuppdrum.h"
#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "game/gameEngine.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"
#include "scenes/dome_fragment.h"

namespace dice_test {

using zk::Vec3;

inline const Vec3 kCentre{0, -2.12f, 0};
inline const char* const kTimeOutLine = "COULDN'T GET DICE ROLL! ... RE ROLLING! ... or getting dice count... idk...";

/// Where a press lands.
enum class Spot { Inside, Outside, Board, Sky };

inline const char* spotName(Spot s) {
    switch (s) {
        case Spot::Inside: return "inside";
        case Spot::Outside: return "outside";
        case Spot::Board: return "board";
        default: return "sky";
    }
}

class DomeTest : public ::testing::Test {
protected:
    zk::HeadlessEngine engine;
    zarnok::DomeFragment dome;
    zarnok::gameEngine* game = nullptr;
    zk::Camera* camera = nullptr;
    zk::GameObject* board = nullptr;
    zk::GameObject* ringMesh = nullptr;
    zarnok::forcer* f = nullptr;
    zarnok::zuppDice* die = nullptr;
    zk::RigidBody* body = nullptr;

    void SetUp() override {
        // The controller's scene start takes the new-game way, as in a game.
        zk::prefs().setInt("tutorialStart", 0);
        engine.scenes().registerScene("dome", [this](zk::Scene& s) { build(s); });
        engine.start("dome");
        engine.step();
        // The set-up never shows: while its panels are open no press reaches the dome.
        zk::cancelInvoke(game, "enableDifficultySelection");
        f = dome.dome;
        die = dome.dice;
        body = dome.die->getComponent<zk::RigidBody>();
        // The player of Blue rolls; the controller's set-up left the dome locked.
        game->difficulty = "strategic";
        game->m_currentTeamNumber = game->m_playerTeamNumber = 0;
    }

    void build(zk::Scene& s) {
        dome = zarnok::addDomeFragment(s, kCentre);
        board = s.createObject("board");
        // Under the dome's floor even when the floor sinks (by 0.05).
        board->setPosition(kCentre - Vec3(0, 0.2f, 0));
        board->addComponent<zk::BoxCollider>()->setSize({16, 0.2f, 16});

        zk::GameObject* cam = s.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition(kCentre + Vec3(0, 5, -6));
        cam->lookAt(kCentre);
        camera = cam->addComponent<zk::Camera>();

        game = s.createObject("gameEngine")->addComponent<zarnok::gameEngine>();
        game->m_mainCamera = camera;
        zk::GameObject* ring = s.createObject("readyToRoll");
        ringMesh = s.createObject("ringMesh", s.createObject("pulse", ring));
        ringMesh->addComponent<zk::MeshRenderer>();
        game->m_readyToRollCircle = ring;
        auto& g = *game;
        for (auto* panel : {&g.m_difficultySelectionObj, &g.m_colorSelectionObj, &g.m_opponentSelectionObj}) {
            *panel = s.createObject("panel");
            (*panel)->setActive(false);
        }
        for (int i = 0; i < 4; ++i) {
            zk::GameObject* pawn = s.createObject("pBlue" + std::to_string(i + 1));
            pawn->addComponent<zarnok::pawnHandler>();
            game->m_pawnBlue[static_cast<size_t>(i)] = pawn;
        }
        s.createObject("currentColor")->addComponent<zarnok::currentColorHandler>();
    }

    // --- the pointer ---

    /// A world point on the spot, in sight of the camera.
    Vec3 worldPoint(Spot spot) const {
        float r = dome.dieEdge * 5 + 0.08f;  // the press targets' sphere
        float polar = glm::radians(78.f);
        switch (spot) {
            case Spot::Inside: return dome.inside->position();
            case Spot::Outside: return dome.outside->position() + Vec3(0, r * std::cos(polar), -r * std::sin(polar));
            case Spot::Board: return kCentre + Vec3(3, 0, 0);
            default: return kCentre + Vec3(0, 30, 30);
        }
    }
    zk::Vec2 screenPoint(Spot spot) const {
        Vec3 p = camera->worldToScreenPoint(worldPoint(spot));
        return {p.x, p.y};
    }
    /// What the pointer's ray at the spot meets, or null.
    zk::GameObject* hitAt(Spot spot) const {
        zk::RaycastHit hit;
        zk::Ray ray = camera->screenPointToRay(screenPoint(spot));
        return zk::physics().raycast(ray, 100.f, hit) ? hit.gameObject : nullptr;
    }
    /// The spot's ray meets what it is meant to (the table below relies on it).
    void expectAims(Spot spot) const {
        zk::GameObject* hit = hitAt(spot);
        switch (spot) {
            case Spot::Inside: ASSERT_EQ(hit, dome.inside); break;
            case Spot::Outside: ASSERT_EQ(hit, dome.outside); break;
            case Spot::Board: ASSERT_EQ(hit, board); break;
            case Spot::Sky: ASSERT_EQ(hit, nullptr); break;
        }
    }
    void press(Spot spot) {
        zk::Vec2 p = screenPoint(spot);
        zk::pointer().press(p.x, p.y);
        engine.step();
    }
    void release(Spot spot) {
        zk::Vec2 p = screenPoint(spot);
        zk::pointer().release(p.x, p.y);
        engine.step();
    }
    /// The player's throw: press and hold the dome, let go.
    void throwDie(int holdFrames = 12) {
        f->canPress = true;
        press(Spot::Inside);
        engine.step(holdFrames);
        release(Spot::Inside);
    }

    // --- the die ---

    /// Turns the die to show `face` on top, resting on the floor, and lets it fall asleep.
    void layDie(int face) {
        static const Vec3 turns[6] = {{0, 0, -90}, {0, 0, 0}, {-90, 0, 0}, {90, 0, 0}, {180, 0, 0}, {0, 0, 90}};
        dome.die->setPosition({kCentre.x, dome.restHeight, kCentre.z});
        dome.die->setEulerAngles(turns[face - 1]);
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
        body->wakeUp();
        ASSERT_TRUE(runUntil([&] { return body->isSleeping(); }, 5)) << "the die did not settle";
    }
    /// Reads the die where it lies through the die's own watch: armed, it reads once it sleeps.
    int readLyingDie(int face) {
        layDie(face);
        game->diceResult = 0;
        die->readDice = true;
        runUntil([&] { return game->diceResult != 0; }, 2);
        return game->diceResult;
    }

    // --- time ---

    /// Runs frames until `done` holds or `seconds` of game time passed; false on time-out.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        double end = zk::time().time + seconds;
        while (!done()) {
            if (zk::time().time >= end) return false;
            engine.step();
        }
        return true;
    }

    // --- the dome's sound bank ---

    /// Plays so far of the bank's sources with ids from..to (both included).
    static int plays(int from, int to) {
        int n = 0;
        const auto& bank = zarnok::soundPlayerZuppdrum::m_audios;
        for (int id = from; id <= to; ++id) n += bank[static_cast<size_t>(id)]->playCount();
        return n;
    }
    static int allPlays() { return plays(0, zarnok::kDomeSoundCount - 1); }
};

}  // namespace dice_test
