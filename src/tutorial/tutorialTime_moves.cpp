// The scripted demonstrations: the real pawns lifted, carried and set down
// on the real board, and the signs that drop in over it. Every wait is on
// game time, so the tutorial's slow-down freezes a demonstration mid-way.
#include "game/scene_helpers.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "rules/board.h"
#include "tutorial/tutorialTime.h"

namespace zarnok {

namespace {

constexpr float kBelowY = -4.f;    // under the board, out of sight
constexpr float kSignHighY = 8.f;  // the signs drop in from here and go back up to it

zk::Vec3 atHeight(const zk::Vec3& p, float y) { return {p.x, y, p.z}; }

void tweenPawn(zk::GameObject* pawn, const zk::Vec3& to, float seconds) {
    zk::tweens().move(pawn, to, seconds).setEase(zk::Ease::InOutCubic);
}
void lift(zk::GameObject* pawn, float seconds) { tweenPawn(pawn, atHeight(pawn->position(), kPawnLiftY), seconds); }
void lower(zk::GameObject* pawn, float seconds) { tweenPawn(pawn, atHeight(pawn->position(), kPawnRestY), seconds); }
void carry(zk::GameObject* pawn, zk::GameObject* space, float seconds) {
    tweenPawn(pawn, atHeight(space->position(), kPawnLiftY), seconds);
}

void dropIn(zk::GameObject* sign, zk::Ease curve) {
    const zk::Vec3 rest = sign->position();
    sign->setPosition(atHeight(rest, kSignHighY));
    setRenderer(sign, true);
    zk::tweens().move(sign, rest, 2).setEase(curve);
}
void sendAway(zk::GameObject* sign) {
    zk::tweens().move(sign, atHeight(sign->position(), kSignHighY), 2).setEase(zk::Ease::OutCubic);
}

void trigger(zk::GameObject* obj, const char* name) {
    if (auto* a = obj->getComponent<zk::Animator>()) a->setTrigger(name);
}

zk::GameObject* walkSpace(int k) { return zk::find("node2" + std::to_string(k)); }

/// Gives a demonstrated pawn the game state of the move it has just shown,
/// as if the move had been played.
void settleOnTrack(zk::GameObject* pawn, zk::GameObject* home, const char* spaceName, int number, int steps) {
    auto* h = pawn->getComponent<pawnHandler>();
    h->m_currentNodeNumber = number;
    h->m_status = 1;
    h->m_stepsToFinishLine = steps;
    zk::find(spaceName)->getComponent<nodeCheck>()->m_visitingPawn = pawn;
    // A played move leaves its old space free: the home pit must not go on recording the pawn.
    if (auto* pit = home ? home->getComponent<nodeCheck>() : nullptr; pit && pit->m_visitingPawn == pawn)
        pit->m_visitingPawn = nullptr;
}

zk::GameObject* homeOf(zk::GameObject* pawn) { return pawn->getComponent<pawnHandler>()->m_currentNode; }

}  // namespace

zk::Routine tutorialTime::tutMove(int sectionToPlay) {
    switch (sectionToPlay) {
        case 1:
            co_await walkBluePawn0();
            break;
        case 2:
            co_await blueToStart(m_bluePawns[1], 2);
            // Green's pawn goes under the board, to come up on space 25 in step 6.
            tweenPawn(m_greenPawns[0], atHeight(m_greenPawns[0]->position(), kBelowY), 1);
            break;
        case 3:
            co_await blockedMove();
            break;
        case 4:
            co_await allowedMove();
            break;
        case 5:
            co_await captureAndWalk();
            break;
        default:
            co_await blueToStart(m_bluePawns[0], 3);
            break;
    }
}

zk::Routine tutorialTime::blueToStart(zk::GameObject* pawn, float firstWait) {
    zk::GameObject* start = zk::find("node22");
    co_await zk::waitSeconds(firstWait);
    lift(pawn, 1);
    co_await zk::waitSeconds(1);
    carry(pawn, start, 1);
    co_await zk::waitSeconds(1);
    lower(pawn, 1);
}

zk::Routine tutorialTime::walkBluePawn0() {
    zk::GameObject* pawn = m_bluePawns[0];
    zk::GameObject* home = homeOf(pawn);
    co_await zk::waitSeconds(1);
    lift(pawn, 1);
    co_await zk::waitSeconds(1);
    for (int k = 3; k <= 8; ++k) {
        zk::GameObject* space = walkSpace(k);
        carry(pawn, space, 0.33f);
        co_await zk::waitSeconds(0.33f);
        pawn->getComponent<pawnHandler>()->m_currentNode = space;
    }
    co_await zk::waitSeconds(1);
    lower(pawn, 1);
    settleOnTrack(pawn, home, "node28", 28, 21);
}

zk::Routine tutorialTime::blockedMove() {
    trigger(m_tutDice, "rise");
    co_await zk::waitSeconds(2);
    dropIn(m_tutArrowLong, zk::Ease::InOutCubic);
    co_await zk::waitSeconds(1.5f);
    dropIn(m_tutDenied, zk::Ease::OutCubic);
}

zk::Routine tutorialTime::allowedMove() {
    zk::GameObject* green = m_greenPawns[0];
    trigger(m_tutDice, "reset");
    sendAway(m_tutArrowLong);
    sendAway(m_tutDenied);
    green->setPosition(atHeight(zk::find("node25")->position(), kBelowY));
    co_await zk::nextFrame();
    tweenPawn(green, atHeight(green->position(), kPawnRestY), 1);
    co_await zk::waitSeconds(1);
    // The die falls again from a turned and shifted model: another face, another place.
    zk::GameObject* model = m_tutDice->child(0);
    model->rotate({1, 0, 0}, 80, zk::Space::Self);
    model->translate({2.25f, 0, 0}, zk::Space::World);
    co_await zk::nextFrame();
    trigger(m_tutDice, "fall1");
    dropIn(m_tutArrow, zk::Ease::InOutCubic);
    co_await zk::waitSeconds(1.5f);
    dropIn(m_tutAccepted, zk::Ease::OutCubic);
}

zk::Routine tutorialTime::captureAndWalk() {
    zk::GameObject* pawn = m_bluePawns[1];
    zk::GameObject* green = m_greenPawns[0];
    zk::GameObject* home = homeOf(pawn);
    sendAway(m_tutArrow);
    sendAway(m_tutAccepted);
    trigger(m_tutDice, "rise");
    co_await zk::waitSeconds(1);
    lift(pawn, 1);
    lift(green, 1);
    co_await zk::waitSeconds(1);
    for (zk::GameObject* sign : {m_tutArrowLong, m_tutArrow, m_tutDenied, m_tutAccepted}) setRenderer(sign, false);
    setRenderer(m_tutDice->child(0), false);
    zk::GameObject* pit = zk::find("pitG1");
    carry(green, pit, 1);
    for (int k = 3; k <= 5; ++k) {
        zk::GameObject* space = walkSpace(k);
        carry(pawn, space, 0.33f);
        co_await zk::waitSeconds(0.4f);
        pawn->getComponent<pawnHandler>()->m_currentNode = space;
    }
    co_await zk::waitSeconds(1);
    tweenPawn(green, atHeight(pit->position(), kPawnRestY), 1);
    lower(pawn, 1);
    settleOnTrack(pawn, home, "node25", 25, 24);
}

void tutorialTime::settleDemonstrations() {
    auto stopAndRest = [](zk::GameObject* pawn, zk::GameObject* space) {
        zk::tweens().stopAll(pawn);
        pawn->setPosition(atHeight(space->position(), kPawnRestY));
    };
    auto pit = [](int team, int i) { return zk::find(rules::spaceName(rules::homePit({team, i}))); };
    // Blue's first two pawns stand on 28 and 25, its other two in their pits;
    // Green's captured pawn is back in its pit with the others.
    for (int i = 0; i < 4; ++i) {
        zk::GameObject* blue = m_bluePawns[static_cast<size_t>(i)];
        zk::GameObject* green = m_greenPawns[static_cast<size_t>(i)];
        auto* h = blue->getComponent<pawnHandler>();
        if (i < 2) {
            const char* space = i == 0 ? "node28" : "node25";
            if (h->m_status != 1) {
                settleOnTrack(blue, pit(0, i), space, i == 0 ? 28 : 25, i == 0 ? 21 : 24);
            }
            h->m_currentNode = zk::find(space);
            stopAndRest(blue, zk::find(space));
        } else {
            stopAndRest(blue, pit(0, i));
        }
        stopAndRest(green, green->getComponent<pawnHandler>()->m_currentNode);
    }
    // Red and Yellow sit below the board; the close leaves them out.
    for (const auto* team : {&m_redPawns, &m_yellowPawns})
        for (zk::GameObject* p : *team) {
            zk::tweens().stopAll(p);
            p->setPosition(atHeight(p->position(), kBelowY));
        }
    for (zk::GameObject* p : m_tutPawns) p->setActive(false);
    for (zk::GameObject* sign : {m_tutArrowLong, m_tutArrow, m_tutDenied, m_tutAccepted}) {
        zk::tweens().stopAll(sign);
        setRenderer(sign, false);
    }
    setRenderer(m_tutDice->child(0), false);
}

}  // namespace zarnok
