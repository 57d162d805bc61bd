/*
 * Assembles in code the objects a dice throw needs: the dome at the board's centre, a camera
 * turned to it, and a game controller whose references are filled in by hand. The scene creates
 * the objects, and DiceStage hands back pointers to the parts that callers work with.
 */
#include "dice_stage.h"

#include <string>

#include "game/gameEngine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"

namespace sim {

namespace {

// The board's centre; board spaces stand at this height.
const zk::Vec3 kCentre{0, -2.12f, 0};

// The renderer sits two levels below the returned ring, so code that holds the ring reaches it
// through pulse.
zk::GameObject* makeReadyRing(zk::Scene& s) {
    zk::GameObject* ring = s.createObject("readyToRoll");
    ring->setPosition(kCentre);
    zk::GameObject* pulse = s.createObject("pulse", ring);
    s.createObject("ringMesh", pulse)->addComponent<zk::MeshRenderer>();
    return ring;
}

/// The game controller's set-up panels, closed: its new-game set-up opens them.
zk::GameObject* makePanel(zk::Scene& s, const std::string& name) {
    zk::GameObject* o = s.createObject(name);
    o->setActive(false);
    return o;
}

}  // namespace

void buildDiceStage(zk::Scene& s, DiceStage& out, const zarnok::DomeTuning& tuning) {
    out.dome = zarnok::addDomeFragment(s, kCentre, tuning);

    zk::GameObject* cam = s.createObject("Main Camera");
    cam->setTag("MainCamera");
    // Above and behind the centre, so that the dome lies in view and its place on screen can be
    // pressed.
    cam->setPosition(kCentre + zk::Vec3(0, 5, -6));
    cam->lookAt(kCentre);
    out.camera = cam->addComponent<zk::Camera>();

    zk::GameObject* controller = s.createObject("gameEngine");
    out.game = controller->addComponent<zarnok::gameEngine>();
    out.game->m_mainCamera = out.camera;
    out.game->m_readyToRollCircle = makeReadyRing(s);
    out.game->m_difficultySelectionObj = makePanel(s, "difficultySelection");
    out.game->m_colorSelectionObj = makePanel(s, "colorSelection");
    out.game->m_opponentSelectionObj = makePanel(s, "opponentSelection");
    for (int i = 0; i < 4; ++i) {
        zk::GameObject* pawn = s.createObject("pBlue" + std::to_string(i + 1));
        pawn->setTag("b_pawns");
        // The pawns stand in a row half a unit apart: i = 0 is at x = -4 and i = 3 at -5.5. Names
        // count from 1, the slots in m_pawnBlue from 0.
        pawn->setPosition(kCentre + zk::Vec3(-4 - 0.5f * static_cast<float>(i), 0.21f, -4));
        pawn->addComponent<zarnok::pawnHandler>();
        out.game->m_pawnBlue[static_cast<size_t>(i)] = pawn;
    }

    out.colours = s.createObject("currentColor")->addComponent<zarnok::currentColorHandler>();
}

}  // namespace sim
