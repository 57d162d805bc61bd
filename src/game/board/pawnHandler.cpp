/*
 * Carries a pawn through selection, move and capture, and keeps its rule state and the spaces'
 * visiting-pawn records in step. For the computer, AI_move_init shows the selected look and then
 * starts movePawn. movePawn frees the old space, asks the rules for the path and the result, waits
 * for walkTo, stores the new state and ends in finishMove, which deselects the pawn and asks for
 * the next turn. A captured pawn runs getEaten on its own routine beside the capturer's walk and
 * goes back to its pit.
 */
#include "game/board/pawnHandler.h"

#include <algorithm>

#include "audio/soundHandler.h"
#include "camera/cameraAligner.h"
#include "game/gameEngine.h"
#include "platform/announcer.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/glow.h"
#include "platform/mesh_renderer.h"
#include "rules/board.h"
#include "rules/move.h"
#include "game/board/currentColorHandler.h"
#include "game/board/nodeCheck.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"
#include "game/store_keys.h"
#include "game/scene_names.h"

namespace zarnok {

namespace {
constexpr float kWalkAbove = 1.15f;
// How high a captured pawn's way home rises over the straight line, by its length.
constexpr float kHomeArcPerUnit = 0.35f;
// The bounds take over at both ends: a way home shorter than about 3.4 units still rises 1.2, and
// one longer than about 7.4 rises no more than 2.6.
constexpr float kHomeArcMin = 1.2f;
constexpr float kHomeArcMax = 2.6f;

void play(const char* name) { soundHandler::playSound(name, 0); }

nodeCheck* spaceOf(zk::GameObject* o) { return o ? o->getComponent<nodeCheck>() : nullptr; }

// Picks the camera spot for a track walk by the number of the target: 17 gives 0, 10 gives 1, 4
// gives 2, and the rest, 1 and 20 upwards, gives 3.
int walkSpot(int t) {
    if (t >= 15 && t <= 19) return 0;
    if (t >= 7 && t <= 14) return 1;
    if (t >= 2 && t <= 6) return 2;
    return 3;
}

// Picks the spot by the space the pawn stands on, with other bounds than walkSpot: 5 gives 1 here
// but 2 there.
int selectSpot(int n) {
    if (n >= 13 && n <= 16) return 0;
    if (n >= 3 && n <= 12) return 1;
    return 3;  // 1, 2 and above 16 (the goal included)
}
}  // namespace

void pawnHandler::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
    m_targetingHandler = zk::findObjectOfType<targetingHandler>();
}

// The selection is not stored anywhere: this turns true with the crossFade in showSelected and
// false again with the stop in deSelectPawn.
bool pawnHandler::isSelected() const {
    auto* a = gameObject()->getComponent<zk::Animation>();
    return a && a->isPlaying();
}

void pawnHandler::setCollider(bool on) { setClickable(gameObject(), on); }

void pawnHandler::showSelected() {
    zk::GameObject* me = gameObject();
    if (auto* glow = me->getComponent<zk::Glow>()) glow->setEnabled(true);
    if (auto* r = me->getComponent<zk::MeshRenderer>(); r && m_pawnMaterialsBGRY.size() > 1)
        r->setSharedMaterial(m_pawnMaterialsBGRY[1]);
    if (auto* a = me->getComponent<zk::Animation>()) a->crossFade("pawnSelected");
    zk::Vec3 p = me->position();
    zk::tweens().move(me, {p.x, kPawnLiftY, p.z}, 1.f).setEase(zk::Ease::InOutCubic);
}

void pawnHandler::selectPawn() {
    play("sound_pawn_select");
    play("sound_pawn_select2");
    // Must run before the camera code below, which reads marker 0 after this call has put it over
    // the target space.
    m_targetingHandler->assignMoveMarker(gameObject());
    zk::Vec3 p = gameObject()->position();  // before the lift tween has moved it
    showSelected();
    cameraAligner* cam = m_gameEngine->m_cameraAligner;
    if (!cam) return;
    // A pawn in the pit has no track number to pick a spot by, so the view goes to the team's
    // starting space, which the colour context must have loaded.
    if (m_currentNodeNumber == 0) {
        const int team = m_currentColorHandler->team();
        int spot = (team == rules::kYellow || team == rules::kRed) ? 1 : 3;
        cam->alignCamera(spot, m_currentColorHandler->startingNode->position(), 2);
        return;
    }
    zk::Vec3 m = m_targetingHandler->m_targetMarkers[0]->position();
    // Aims halfway between pawn and marker: with the pawn at x 2 and the marker at x 6 the view
    // centres on x 4.
    cam->alignCamera(selectSpot(m_currentNodeNumber), p + (m - p) * 0.5f, 2);
}

void pawnHandler::deSelectPawn() {
    play("sound_pawn_deselect");
    play("sound_pawn_deselect2");
    // Clearing comes first, then the options of the roll are marked afresh, so after a dropped
    // selection the team's movable pawns can be clicked again.
    m_targetingHandler->clearMarkers();
    m_targetingHandler->assignTargetMarkers();
    zk::GameObject* me = gameObject();
    if (auto* glow = me->getComponent<zk::Glow>()) glow->setEnabled(false);
    if (auto* r = me->getComponent<zk::MeshRenderer>(); r && !m_pawnMaterialsBGRY.empty())
        r->setSharedMaterial(m_pawnMaterialsBGRY[0]);
    if (auto* a = me->getComponent<zk::Animation>()) {
        // Rewinding and sampling before the stop puts the pawn back into the animation's first
        // pose instead of the one it had reached.
        a->rewind();
        a->sample();
        a->stop();
    }
    zk::Vec3 p = me->position();
    zk::tweens().move(me, {p.x, kPawnRestY, p.z}, 1.f).setEase(zk::Ease::InOutCubic);
    if (m_currentColorHandler->team() == m_gameEngine->m_currentTeamNumber && m_gameEngine->m_cameraAligner)
        m_gameEngine->m_cameraAligner->alignCamera(6, zk::find(names::kBoardBase)->position(), 4);
}

zk::Routine pawnHandler::AI_move_init(zk::GameObject* targetNode) {
    play("sound_pawn_select");
    play("sound_pawn_select2");
    // walkTo turns the camera for track and goal walks but not for the hop out of the pit, so a
    // move to the starting space gets its view here.
    if (targetNode == m_currentColorHandler->startingNode && m_gameEngine->m_cameraAligner)
        m_gameEngine->m_cameraAligner->alignCamera(6, targetNode->position(), 2);
    showSelected();
    // As long as the lift tween in showSelected, so the pawn is up before the walk's tweens take
    // over its position.
    co_await zk::waitSeconds(1.f);
    zk::startRoutine(this, movePawn(targetNode));
}

zk::Routine pawnHandler::walk(std::vector<zk::GameObject*> path, bool withSound) {
    const size_t last = path.size() - 1;
    for (size_t g = 0; g < path.size(); ++g) {
        zk::Vec3 p = path[g]->position() + zk::Vec3(0, kWalkAbove, 0);
        bool final = g == last;
        if (withSound) play(final ? "sound_pawn_move6" : ("sound_pawn_move" + std::to_string(g + 1)).c_str());
        float seconds = final ? 0.8f : 0.5f;
        zk::tweens().move(gameObject(), p, seconds).setEase(zk::Ease::InOutQuad);
        co_await zk::waitSeconds(seconds);
    }
}

namespace {
/// Counts a running move for as long as the sequence lives (it may be cut short).
struct MovingMark {
    // The destructor writes through this reference when the routine ends, so the counter has to
    // outlive the routine.
    int& count;
    explicit MovingMark(int& c) : count(c) { ++count; }
    ~MovingMark() { --count; }
};
}  // namespace

zk::Routine pawnHandler::movePawn(zk::GameObject* nodeToMoveTo) {
    MovingMark mark(m_moving);
    gameEngine& g = *m_gameEngine;
    if (g.isPlayerTeam(g.m_currentTeamNumber)) setCollider(false);
    nodeCheck* target = spaceOf(nodeToMoveTo);
    // Reported before the capture starts, while the target space still records the pawn that is
    // about to be taken.
    if (g.events)
        g.events->onMove(g.m_currentTeamNumber, gameObject()->name(), nodeToMoveTo->name(),
                         target->m_visitingPawn ? target->m_visitingPawn->name() : "");
    // Not waited for, so the captured pawn goes home while this one walks. Its fields change only
    // after its own 0.4 second wait, so the board read below still has it on the target space.
    if (target->m_visitingPawn)
        zk::startRoutine(target->m_visitingPawn->getComponent<pawnHandler>(),
                         target->m_visitingPawn->getComponent<pawnHandler>()->getEaten());
    // The old space is freed now, but the new one records this pawn only after the walk; in
    // between, no space names it.
    if (nodeCheck* here = spaceOf(m_currentNode)) here->m_visitingPawn = nullptr;

    // The rules say where the walk goes and what the pawn holds after it.
    const rules::PawnRef me = pawnRefOf(gameObject()).value_or(rules::PawnRef{});
    const auto space = rules::parseSpace(nodeToMoveTo->name()).value_or(rules::Space{});
    rules::Board board = boardFromScene(g);
    const rules::Path walked = rules::walkPath(board, me, space, g.diceResult);
    // The outcome is worked out on the copied board before the walk, yet the pawn's own fields are
    // written after it, because walkTo picks the kind of movement by the old m_status.
    rules::applyMove(board, me, space, g.diceResult);
    std::vector<zk::GameObject*> path;
    for (const rules::Space& s : walked) path.push_back(spaceObject(s));
    if (path.empty()) path.push_back(nodeToMoveTo);  // never empty: a legal move goes forward
    co_await walkTo(path, nodeToMoveTo, space.number);

    const rules::Pawn& after = board.at(me);
    m_status = after.status;
    m_stepsToFinishLine = after.steps;
    m_currentNodeNumber = after.space;
    m_currentNode = path.back();
    spaceOf(path.back())->m_visitingPawn = gameObject();
    finishMove();
}

zk::Routine pawnHandler::walkTo(std::vector<zk::GameObject*> path, zk::GameObject* target, int number) {
    cameraAligner* cam = m_gameEngine->m_cameraAligner;
    // The camera takes 0.3 seconds longer than the walk: three spaces give 2.1 seconds against
    // 1.8.
    const float seconds = static_cast<float>(path.size()) * 0.5f + 0.6f;
    switch (m_status) {
        case rules::kInPit:
            // Out of the pit in one hop, without the step sounds.
            zk::tweens().move(gameObject(), path.back()->position() + zk::Vec3(0, kWalkAbove, 0), 0.8f)
                .setEase(zk::Ease::InOutQuad);
            co_await zk::waitSeconds(0.8f);
            break;
        case rules::kOnTrack:
            if (cam) cam->alignCamera(walkSpot(number), target->position(), seconds);
            co_await walk(path, true);
            break;
        default:
            if (cam) cam->alignCamera(3, target->position(), seconds);
            co_await walk(path, false);
            break;
    }
}

void pawnHandler::finishMove() {
    deSelectPawn();
    if (tutorial) return;
    // deSelectPawn has just marked the options of the finished roll again, so they are taken down
    // before the next turn. A tutorial pawn returns above, keeps those marks and asks for no turn.
    m_targetingHandler->clearMarkers();
    zk::startRoutine(this, m_gameEngine->nextTurn(2.5f));
}

zk::Routine pawnHandler::getEaten() {
    MovingMark mark(m_moving);
    play("sound_pawn_eaten");
    // "pGreen3": the screen reader hears whose pawn goes home.
    const std::string& eaten = gameObject()->name();
    // Cuts off the leading letter and the closing digit, so "pGreen3" is announced as "Green"; a
    // name of two characters or fewer is not announced.
    if (eaten.size() > 2) zk::announce(eaten.substr(1, eaten.size() - 2) + " pawn captured");
    if (auto* a = gameObject()->getComponent<zk::Animation>()) a->crossFade("pawnEaten");
    zk::Vec3 p = gameObject()->position();
    // Lifts the pawn 0.87 above its resting height. The tween ends inside the 0.4 second wait, so
    // flyHome starts from the raised place.
    zk::tweens().move(gameObject(), {p.x, -1.04f, p.z}, 0.25f).setEase(zk::Ease::InOutCubic);
    co_await zk::waitSeconds(0.4f);
    const std::string& name = gameObject()->name();
    // The pit's name takes the colour's first letter and the pawn's digit: "pGreen3" belongs in
    // "pitG3".
    zk::GameObject* pit = zk::find(std::string("pit") + name[1] + name.back());
    // The records are settled before the flight, so the rules count the pawn as home while it is
    // still in the air.
    spaceOf(pit)->m_visitingPawn = gameObject();
    m_currentNode = pit;
    m_stepsToFinishLine = 0;
    m_currentNodeNumber = 0;
    m_status = rules::kInPit;
    const zk::Vec3 q = pit->position();
    // Not waited for: the routine ends here and isMoving() stops counting this capture while the
    // arc is still being drawn.
    flyHome({q.x, kPawnRestY, q.z}, 1.5f);
}

void pawnHandler::flyHome(const zk::Vec3& to, float seconds) {
    // An arc over the board rather than a slide along it: at the fastest
    // speed the way home lasts a third of a second, and a slide under the
    // other pawns was gone before the eye found it. It leaves and lands as
    // the straight move would, at the same moments.
    zk::GameObject* me = gameObject();
    const zk::Vec3 from = me->position();
    // A way of 5 units gives a rise of 1.75. The tween keeps its own copies of these values, as it
    // runs on after this function has returned.
    const float rise = std::clamp(glm::length(to - from) * kHomeArcPerUnit, kHomeArcMin, kHomeArcMax);
    zk::tweens()
        .value(me, 0.f, 1.f, seconds,
               [me, from, to, rise](float k) {
                   zk::Vec3 p = k >= 1 ? to : from + (to - from) * k;
                   // 4k(1 - k) is 0 at both ends and 1 in the middle, so the start and landing
                   // heights are untouched: a rise of 2 adds 1.5 at k = 0.25 and 2 at k = 0.5.
                   p.y += rise * 4 * k * (1 - k);
                   me->setPosition(p);
               })
        .setEase(zk::Ease::InOutCubic);
}

}  // namespace zarnok
