// The framing of the board on both cameras: what must be seen, the play
// area's outline, the UI it keeps clear of, and the tutorial's close-ups;
// and the team indicator's place beside the settings button.
#include "camera/boardFraming.h"
#include "camera/indicatorPlacement.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "rules/board.h"
#include "scenes/board_layout.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

namespace {

// The play area: the ring, the goal lanes and the team pads, with a rim of
// board round them. The base's wooden edge may run off a tight screen.
constexpr float kPlayHalf = 6.6f;
constexpr float kSpaceRadius = 0.42f;
constexpr float kPawnTop = 1.0f;      // over its space, standing
constexpr float kLiftedTop = 1.85f;   // chosen, or in its walk's arc
constexpr float kPawnRadius = 0.32f;

void keepSpace(boardFraming& f, const zk::Vec3& at) {
    f.m_keepSeen.push_back({at, kSpaceRadius});
    f.m_keepSeen.push_back({at + zk::Vec3(0, kPawnTop, 0), kPawnRadius});
    f.m_keepSeen.push_back({at + zk::Vec3(0, kLiftedTop, 0), kPawnRadius});
}

void describeBoard(boardFraming& f) {
    const float y = layout::kSpaceY;
    for (float x : {-kPlayHalf, kPlayHalf})
        for (float z : {-kPlayHalf, kPlayHalf}) f.m_outline.push_back({x, y, z});
    for (int n = 1; n <= rules::kTrackSpaces; ++n) keepSpace(f, layout::trackSpace(n));
    for (int t = 0; t < rules::kTeams; ++t)
        for (int k = 1; k <= 4; ++k) {
            keepSpace(f, layout::goalSpace(t, k));
            keepSpace(f, layout::pitSpace(t, k));
        }
    // The dome, and the rolled number over it.
    f.m_keepSeen.push_back({{0, y, 0}, layout::kDomeRadius + 0.1f});
    f.m_keepSeen.push_back({{0, y + layout::kDomeRadius, 0}, 0.9f});
    f.m_keepSeen.push_back({{0, y + layout::kDomeRadius + 1.1f, 0}, 0.55f});
}

}  // namespace

void frameTheBoard(zk::Scene& s) {
    std::vector<zk::GameObject*> clearOf;
    for (const char* name : {"button_settings", "playerIcon", "playerGlow", "playerImg", "hourglass"})
        if (zk::GameObject* o = s.findAny(name)) clearOf.push_back(o);
    std::vector<zk::GameObject*> tutorialUi;
    for (const char* name : {"tutorialTextBar", "button_tutorialContinue"})
        if (zk::GameObject* o = s.findAny(name)) tutorialUi.push_back(o);

    for (const char* camera : {"Main Camera", "TopCamera"}) {
        zk::GameObject* o = s.findAny(camera);
        if (!o) continue;
        auto* f = o->addComponent<boardFraming>();
        describeBoard(*f);
        f->m_clearOf = clearOf;
        f->m_clearOfWhileShown = tutorialUi;
    }
    if (auto* main = s.findAny("Main Camera")) {
        auto* f = main->getComponent<boardFraming>();
        f->m_positionTarget = s.findAny("camPosTarget");
        // The tutorial's close-ups: its goal lane, pit, die and track views.
        for (int spot = 9; spot <= 13; ++spot) f->m_closeUps.push_back(s.findAny("camSpot" + std::to_string(spot)));
    }
    if (auto* top = s.findAny("TopCamera")) top->getComponent<boardFraming>()->m_referenceFov = 45;
    // On a wide screen the team indicator moves up beside the settings button.
    if (zk::GameObject* canvas = s.findAny("Canvas"))
        if (auto* placement = canvas->getComponent<indicatorPlacement>()) placement->m_beside = s.findAny("button_settings");
}

}  // namespace zarnok
