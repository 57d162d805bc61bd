#include "dice/zuppDice.h"

#include <string>

#include "audio/soundPlayerZuppdrum.h"
#include "dice/forcer.h"
#include "game/gameEngine.h"
#include "platform/collider.h"
#include "platform/collision.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/rigid_body.h"
#include "platform/text_mesh.h"
#include "platform/zk_assert.h"
#include "rules/board.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"

namespace zarnok {

namespace {

constexpr float kTumbleBounce = 0.9f;
constexpr float kSettleBounce = 0.5f;
constexpr float kSteerBelow = 0.1f;  // slower than this the die is left to lie
constexpr float kKnockSpeed = 7;

/// The die's resting orientation that shows the six on top.
const zk::Quat& sixUp() {
    static const zk::Quat q = zk::fromEuler({0, 0, 90});
    return q;
}

/// Draws the text on an object: its renderer on, its text set.
void showText(zk::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* r = obj->getComponent<zk::MeshRenderer>()) r->setEnabled(true);
    if (auto* t = obj->getComponent<zk::TextMesh>()) {
        t->setEnabled(true);
        t->text = text;
    }
}

}  // namespace

void zuppDice::start() {
    m_rb = gameObject()->getComponent<zk::RigidBody>();
    m_collider = gameObject()->getComponent<zk::Collider>();
    readDice = false;
    diceside.clear();
    m_forcer = zk::findObjectOfType<forcer>();
    m_gameHandler = zk::findObjectOfType<gameEngine>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
}

void zuppDice::update() {
    if (!m_rb) return;
    float s = glm::length(m_rb->velocity());
    if (s > kFastSpeed) {
        if (m_collider) m_collider->material().bounciness = kTumbleBounce;
        // Both torques at once: the body holds its spin limit after every
        // torque it is given, so one after the other the second would choose
        // the axis alone, and about an upright axis the die only turns in place.
        m_rb->addRelativeTorque({999, 724, 0});
        return;
    }
    // At rest only when physics says it sleeps: a die just woken for a throw
    // (by the press, or before its push has reached it) also shows zero
    // speed, and must not be read with the face of the last roll.
    if (m_rb->isSleeping()) {
        if (readDice) zk::startRoutine(this, GetDiceCount());
        return;
    }
    if (m_collider) m_collider->material().bounciness = kSettleBounce;
    if (isSteered(s)) steer(zk::time().deltaTime);
}

bool zuppDice::isSteered(float speed) const {
    const gameEngine* g = m_gameHandler;
    return g && g->level() == rules::Level::Easy && g->isPlayersTurn() &&
           noSixCountOf(g->m_currentTeamNumber) >= 2 && speed > kSteerBelow;
}

int zuppDice::noSixCountOf(int team) const {
    const gameEngine* g = m_gameHandler;
    if (!g || team == g->m_playerTeamNumber || team < 0 || team > 3) return noPlayerSixCount;
    return m_friendNoSixCounts[static_cast<size_t>(team)];
}

int& zuppDice::sixCountOf(int team) {
    const gameEngine* g = m_gameHandler;
    if (!g || team == g->m_playerTeamNumber || team < 0 || team > 3) return noPlayerSixCount;
    return m_friendNoSixCounts[static_cast<size_t>(team)];
}

void zuppDice::resetSixCounts() {
    noPlayerSixCount = 0;
    m_friendNoSixCounts = {};
}

void zuppDice::steer(float dt) {
    zk::GameObject* die = gameObject();
    die->setRotation(zk::slerp(die->rotation(), sixUp(), 4 * dt));
}

int zuppDice::topSideIndex() const {
    int best = 0;
    for (int i = 0; i < static_cast<int>(m_dicesides.size()); ++i)
        if (m_dicesides[static_cast<size_t>(i)]->position().y > m_dicesides[static_cast<size_t>(best)]->position().y)
            best = i;
    return best;
}

zk::Routine zuppDice::GetDiceCount() {
    if (m_currentColorHandler) m_currentColorHandler->checkForColor();
    readDice = false;
    int best = topSideIndex();
    diceside = m_dicesides.empty() ? std::string() : m_dicesides[static_cast<size_t>(best)]->name();
    co_await zk::waitSeconds(0.1f);
    countSixes();
    int result = best + 1;
    // A die with no game to tell would leave the turn waiting for ever: a wiring mistake.
    ZK_ASSERT(m_gameHandler && "the die reports its result to the game");
    m_gameHandler->getDiceResult(result);
    if (m_forcer) m_forcer->waitingForDice = false;
    showResult(result);
    co_await zk::nextFrame();
}

void zuppDice::countSixes() {
    const gameEngine* g = m_gameHandler;
    if (!g || g->level() != rules::Level::Easy || !g->isPlayersTurn()) return;
    // Each person's rolls count apart, as the player's do.
    int& count = sixCountOf(g->m_currentTeamNumber);
    if (diceside == "6") {
        count = 0;
        return;
    }
    bool onTrack = false;
    const currentColorHandler* c = m_currentColorHandler;
    for (int i = 0; c && c->pawnz && i < 4; ++i) {
        zk::GameObject* pawn = c->pawn(i);
        auto* h = pawn ? pawn->getComponent<pawnHandler>() : nullptr;
        if (h && h->m_status == rules::kOnTrack) {
            zk::log(c->colour + " pawn on board.");
            onTrack = true;
        }
    }
    if (onTrack) return;
    ++count;
    zk::log("player has not gotten 6 for " + std::to_string(count) + " turns. (without pawns on board)");
}

void zuppDice::showResult(int result) {
    zk::GameObject* text = m_forcer ? m_forcer->m_diceNumberTextureTarget : nullptr;
    if (!text) return;
    std::string number = std::to_string(result);
    showText(text, number);
    showText(text->child(0), number);
    if (auto* t = text->getComponent<zk::TextMesh>()) t->color = {1, 1, 1, 1};
}

void zuppDice::onCollisionEnter(const zk::Collision& c) {
    float r = glm::length(c.relativeVelocity);
    if (r > kKnockSpeed) {
        soundPlayerZuppdrum::play(zk::random().range(32, 41));
    } else if (r < kKnockSpeed) {
        soundPlayerZuppdrum::play(zk::random().range(24, 32));
        soundPlayerZuppdrum::play(zk::random().range(0, 9));
    }
}

}  // namespace zarnok
