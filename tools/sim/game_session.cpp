/*
 * Runs one headless game and watches it. The constructor builds an engine, a driver on that engine
 * and the scene registry; start() opens the first scene, and each frame() steps the engine,
 * attaches the session to a controller that has just appeared, then checks the board. Once
 * attached, the controller reports back through onRoll, onMove, onTurn and onWin, which update the
 * public counters and write trace lines. Faults from the per-frame and per-turn checks meet in
 * violation(). dump() stands apart: it reads the current state on request, whether tracing is on
 * or not.
 */
#include "game_session.h"

#include "rules/ai_choice.h"

#include "game/gameEngine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "rules/board.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace sim {

using zk::Json;

// Both scenes are registered here because start() opens one by name, and a run begun on the menu
// goes on to the game scene.
GameSession::GameSession(const SessionOptions& options) : options_(options) {
    zk::HeadlessOptions h;
    h.seed = options.seed;
    h.dataDir = options.dataDir;
    h.frameSeconds = options.frameSeconds;
    engine_ = std::make_unique<zk::HeadlessEngine>(h);
    driver_ = std::make_unique<driver::GameDriver>(*engine_);
    zarnok::registerMenuScene(engine_->scenes());
    zarnok::registerZarnokScene(engine_->scenes());
}

GameSession::~GameSession() {
    // The engine member is still alive in the destructor body, so a living controller can be told
    // to forget this session before the scene goes. hooked_ may be stale after a scene change, so
    // it is compared with the current controller before it is dereferenced.
    if (hooked_ && game() == hooked_) hooked_->events = nullptr;
}

void GameSession::start() {
    engine_->start(options_.scene);
    hooked_ = game();  // none yet when the run opens on the menu: frame() hooks the game when it comes
    if (hooked_) hooked_->events = this;
}

void GameSession::frame() {
    engine_->step();
    zarnok::gameEngine* g = game();
    // A new game scene (a new game from the settings) has a controller that
    // does not tell us yet; its address may well be the old one's.
    if (g && g->events != this) {
        // A null hooked_ means the run opened on the menu, so its first game is no restart: menu,
        // game, new game counts 1, not 2.
        if (hooked_) ++restarts;
        hooked_ = g;
        g->events = this;
    }
    if (!g) return;
    if (std::string fault = zarnok::sceneInvariantFault(*g); !fault.empty()) violation(fault);
}

void GameSession::violation(const std::string& fault) {
    // Every fault counts, but only the first is kept and traced: a board that stays broken for 500
    // frames gives 500 violations and one line.
    if (violations++ == 0) {
        firstViolation = fault;
        Json j;
        line(j.beginObject().key("event").value("violation").key("time").value(engine_->time().time).key("fault").value(fault).endObject().str());
    }
}

void GameSession::line(const std::string& json) const {
    if (options_.trace) std::fprintf(options_.out, "%s\n", json.c_str());
}

void GameSession::onRoll(int team, int die, const std::vector<std::string>& options) {
    ++rollsCount;
    // Faces 1 to 6 land in slots 0 to 5. A die outside that range still counts in rollsCount, so
    // the faces can add up to less.
    if (die >= 1 && die <= 6) ++faces[static_cast<size_t>(die - 1)];
    // Leaves after the counting, so untraced runs skip the walk over the pawns.
    if (!options_.trace) return;
    Json j;
    j.beginObject().key("event").value("roll").key("team").value(rules::teamName(team)).key("die").value(die);
    j.key("pawns").beginObject();
    for (int t = 0; t < 4; ++t)
        for (zk::GameObject* p : game()->pawnsOf(t)) {
            if (!p || !p->activeInHierarchy()) continue;
            auto* h = p->getComponent<zarnok::pawnHandler>();
            // Readers of the trace tell these three numbers apart by position alone, so their
            // order is part of the format.
            j.key(p->name()).beginArray().value(h->m_status).value(h->m_stepsToFinishLine).value(h->m_currentNodeNumber).endArray();
        }
    j.endObject().key("options").beginArray();
    for (auto& o : options) j.value(o);
    j.endArray().endObject();
    line(j.str());
}

void GameSession::onMove(int team, const std::string& pawn, const std::string& target, const std::string& captured) {
    Json j;
    j.beginObject().key("event").value("move").key("team").value(rules::teamName(team)).key("pawn").value(pawn);
    j.key("target").value(target).key("captured");
    if (captured.empty())
        j.null();
    else
        j.value(captured);
    line(j.endObject().str());
}

void GameSession::onTurn(int team) {
    // Every move has ended by the hand-over: each pawn is drawn on its space.
    if (std::string fault = zarnok::pawnPlacementFault(*game()); !fault.empty()) violation(fault);
    const zarnok::gameEngine& g = *game();
    const bool person = g.isPlayerTeam(team);
    // Among friends each team keeps the seat it was given, across every turn and restore.
    if (seating_ && (person != seating_->isPerson(team) ||
                     g.m_inGameOpponentsArray[static_cast<size_t>(team & 3)] != seating_->isComputer(team)))
        violation(std::string(rules::teamName(team)) + "'s turn is not played by the seat it was given");
    Json j;
    j.beginObject().key("event").value("turn").key("team").value(rules::teamName(team));
    j.key("plays").value(person ? "person" : "computer");
    // A computer team plays at the game's level.
    if (!person) j.key("level").value(rules::levelText(g.level()));
    line(j.endObject().str());
}

void GameSession::onWin(int team) {
    // playOne() loops while winner is negative, so setting it ends the game there after the
    // current frame.
    winner = team;
    Json j;
    line(j.beginObject().key("event").value("win").key("team").value(rules::teamName(team)).endObject().str());
}

namespace {

// Writes null for no object, so the key is present either way.
void space(Json& j, const char* key, const zk::GameObject* s) {
    j.key(key);
    if (s)
        j.value(s->name());
    else
        j.null();
}

void vec(Json& j, const zk::Vec3& v) { j.beginArray().value(double(v.x)).value(double(v.y)).value(double(v.z)).endArray(); }

// Each key needs exactly one value after it. The variant holds one type at a time, so at most one
// of the three tests writes; a new stored type would need its own test here.
void prefsDump(Json& j, const zk::Prefs& prefs) {
    j.key("prefs").beginObject();
    for (auto& [k, v] : prefs.all()) {
        j.key(k);
        if (auto* i = std::get_if<int>(&v)) j.value(*i);
        if (auto* f = std::get_if<float>(&v)) j.value(double(*f));
        if (auto* s = std::get_if<std::string>(&v)) j.value(*s);
    }
    j.endObject();
}

}  // namespace

std::string GameSession::dump() const {
    Json j;
    j.beginObject();
    zk::Scene* scene = engine_->scenes().active();
    j.key("scene").value(scene ? scene->name() : "");
    j.key("time").value(engine_->time().time).key("time_scale").value(double(engine_->time().timeScale));
    if (zarnok::gameEngine* g = game()) {
        j.key("m_currentTeamNumber").value(g->m_currentTeamNumber).key("m_playerTeamNumber").value(g->m_playerTeamNumber);
        j.key("diceResult").value(g->diceResult).key("difficulty").value(g->difficulty);
        j.key("m_inGameOpponentsArray").beginArray();
        for (bool b : g->m_inGameOpponentsArray) j.value(b);
        j.endArray();
        j.key("pawns").beginArray();
        // Inactive pawns are listed too, marked by "active", whereas the roll trace leaves them
        // out.
        for (int t = 0; t < 4; ++t)
            for (zk::GameObject* p : g->pawnsOf(t)) {
                if (!p) continue;
                auto* h = p->getComponent<zarnok::pawnHandler>();
                j.beginObject().key("name").value(p->name()).key("active").value(p->activeInHierarchy());
                j.key("m_status").value(h->m_status).key("m_stepsToFinishLine").value(h->m_stepsToFinishLine);
                j.key("m_currentNodeNumber").value(h->m_currentNodeNumber);
                space(j, "space", h->m_currentNode);
                j.key("position");
                vec(j, p->position());
                j.endObject();
            }
        j.endArray();
        j.key("spaces").beginObject();
        // Finds the space's object by its rule name and writes the pawn visiting it, or null. A
        // space with no object in the scene is left out, so the list holds at most 28 + 16 + 16 =
        // 60 entries.
        auto visit = [&](const rules::Space& s) {
            std::string n = rules::spaceName(s);
            zk::GameObject* o = engine_->scenes().findAny(n);
            if (!o) return;
            space(j, n.c_str(), o->getComponent<zarnok::nodeCheck>()->m_visitingPawn);
        };
        for (int n = 1; n <= 28; ++n) visit(rules::trackSpace(n));
        for (int t = 0; t < 4; ++t)
            for (int k = 1; k <= 4; ++k) visit(rules::goalSpace(t, k));
        for (int t = 0; t < 4; ++t)
            for (int k = 1; k <= 4; ++k) visit(rules::pitSpace(t, k));
        j.endObject();
    }
    prefsDump(j, engine_->prefs());
    return j.endObject().str();
}

}  // namespace sim
