/*
 * Builds the whole game scene from one function, which is registered under the name "zarnok" for
 * the scene manager to run. The controller component is made early because the later builders take
 * it by reference and fill in its fields. The board, its markers, the dome and the ready ring
 * follow, then the cameras, the UI and the tutorial.
 */
#include "scenes/zarnok_scene.h"

#include "audio/settingsHandler.h"
#include "game/gameEngine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "game/board/AI_move.h"
#include "game/board/currentColorHandler.h"
#include "game/board/targetingHandler.h"
#include "scenes/board_layout.h"
#include "scenes/dome_fragment.h"
#include "scenes/save_notice_build.h"
#include "scenes/zarnok_parts.h"
#include "tutorial/tutorialTime.h"

namespace zarnok {

namespace {
void addLights(zk::Scene& s) {
    zk::GameObject* sun = s.createObject("keyLight");
    // Over the player's right shoulder, on the side of Blue's corner.
    sun->setEulerAngles({55, -30, 0});
    auto* key = sun->addComponent<zk::Light>();
    key->color = {1.f, 0.96f, 0.88f, 1};
    key->intensity = 1.1f;
    key->shadows = true;
}
}  // namespace

void buildZarnokScene(zk::Scene& s) {
    buildSoundRegistry(s);
    addLights(s);

    zk::GameObject* controller = s.createObject("gameEngine");
    auto* g = controller->addComponent<gameEngine>();
    s.createObject("currentColorHandler")->addComponent<currentColorHandler>();
    auto* targeting = s.createObject("targetingHandler")->addComponent<targetingHandler>();
    s.createObject("AI_move")->addComponent<AI_move>();

    zk::GameObject* boardRoot = s.createObject("board");
    buildBoard(s, *g, boardRoot);
    // The markers share the board's root object, and the targeting component made above keeps the
    // four pointers.
    targeting->m_targetMarkers = buildMarkers(s, boardRoot);

    DomeFragment dome = addDomeFragment(s, {0, layout::kSpaceY, 0});
    // The ring is built from the dome fragment, so the dome has to be added first.
    g->m_readyToRollCircle = buildReadyRing(s, dome);

    buildCameraRig(s, *g);
    buildGameUi(s, *g);
    buildTutorial(s, *g);
    buildSaveNotice(s);
    frameTheBoard(s);
}

void registerZarnokScene(zk::SceneManager& scenes) { scenes.registerScene("zarnok", buildZarnokScene); }

}  // namespace zarnok
