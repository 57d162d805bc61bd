// The camera rig: the main camera with the camera director, its fourteen
// spots, the drifting position target and the look target; the top view.
#include "camera/MovingDecal.h"
#include "camera/cameraAligner.h"
#include "camera/tallScreenSpots.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/board_layout.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

namespace {
// Where each spot looks from. The player sits on the near side (-z).
//  0: the right side (spaces 13-19)  1: the far side (3-14)    2: the left side (2-6)
//  3: the near side (1, 2, 17-28)    4: the set-up view        6: the whole board
//  8-13: the tutorial's views of Blue's corner and the near side of the track:
//   8 the welcome over the whole board, 9 Blue's goal lane from its side,
//   10 Blue's pit, the die and the starting space, 11 the walk from 22 to 28,
//   12 the second pawn out, 13 the refused and the allowed move
// The spots that show the whole board (all but 4 and the tutorial's close-ups)
// stand well back from it: the picture is fitted to the screen anyway, and
// from farther off the board's near side is not out of scale with its far side.
const zk::Vec3 kSpots[14] = {
    {9.0f, 12.3f, -11.25f},   // 0
    {0.0f, 16.8f, -9.75f},    // 1
    {-9.0f, 12.3f, -11.25f},  // 2
    {0.0f, 11.55f, -15.0f},   // 3
    {0.0f, 5.0f, -13.0f},  // 4
    {0.0f, 9.0f, -9.0f},   // 5 (not used)
    {0.0f, 16.05f, -14.25f},  // 6
    {0.0f, 12.0f, -4.0f},  // 7 (not used)
    {3.75f, 11.55f, -14.25f}, // 8
    {-0.4f, 1.0f, -4.7f},  // 9
    {2.6f, 2.0f, -9.3f},   // 10
    {0.0f, 2.4f, -10.2f},  // 11
    {1.5f, 2.6f, -10.5f},  // 12
    {0.0f, 3.6f, -11.5f},  // 13
};
}  // namespace

void buildCameraRig(zk::Scene& s, gameEngine& g) {
    // The rig turns during the winner view; the position target turns with it.
    zk::GameObject* rig = s.createObject("cameraRig");
    std::vector<zk::GameObject*> spots;
    for (int i = 0; i < 14; ++i) {
        zk::GameObject* spot = s.createObject("camSpot" + std::to_string(i), rig);
        spot->setPosition(kSpots[i]);
        spots.push_back(spot);
    }
    // The spots that show the whole board look down more steeply on a tall screen.
    auto* tall = rig->addComponent<tallScreenSpots>();
    tall->m_centre = {0, layout::kSpaceY, 0};
    for (int i : {0, 1, 2, 3, 4, 6, 8}) tall->m_spots.push_back(spots[static_cast<size_t>(i)]);
    zk::GameObject* posTarget = s.createObject("camPosTarget", rig);
    posTarget->setPosition(kSpots[6]);
    posTarget->addComponent<MovingDecal>();

    // The look target's parent sits at the origin, unturned: its local
    // coordinates are world coordinates.
    zk::GameObject* lookRoot = s.createObject("lookRoot");
    zk::GameObject* follower = s.createObject("camTargetFollower", lookRoot);
    follower->setLocalPosition({0, layout::kSpaceY, 0});

    zk::GameObject* cam = s.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition(kSpots[6]);
    cam->lookAt(follower->position());
    auto* camera = cam->addComponent<zk::Camera>();
    camera->setFieldOfView(60);
    camera->minHorizontalFieldOfView = 64;  // the whole board stays in view on a phone held upright
    camera->setDepth(0);
    auto* aligner = cam->addComponent<cameraAligner>();
    aligner->m_masterOBJ = rig;
    aligner->m_camPosTarget = posTarget;
    aligner->m_targetFollower = follower;
    aligner->m_camSpot = spots;
    g.m_mainCamera = camera;

    zk::GameObject* top = s.createObject("TopCamera");
    top->setPosition({0, 17.5f, -0.01f});
    top->lookAt({0, layout::kSpaceY, 0});
    auto* topCamera = top->addComponent<zk::Camera>();
    topCamera->setFieldOfView(45);
    topCamera->setDepth(1);
    topCamera->setEnabled(false);  // the settings panel switches the top view on
    g.m_topCamera = topCamera;
}

}  // namespace zarnok
