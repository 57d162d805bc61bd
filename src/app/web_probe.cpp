// The browser suite's window into the running page: where the things a
// player taps show on the page (in CSS pixels, y down, as the browser's
// input takes them), what the board holds and what the store keeps. The
// suite taps those points itself with real touch and mouse events; this
// only reads.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/web_game.h"
#include "dice/forcer.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"
#include "game/gameEngine.h"
#include "game/noticeBoard.h"
#include "game/stored_game.h"
#include "game_driver.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "rules/targeting.h"

zarnok::WebGame* webGame();

namespace {

/// A drawable pixel (y up) as a point on the page (CSS pixels, y down).
std::string pagePoint(std::optional<zk::Vec2> pixel) {
    if (!pixel) return "null";
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    zk::Window& w = webGame()->window();
    const double sx = cssW / w.pixelWidth(), sy = cssH / w.pixelHeight();
    char buf[64];
    std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f}", pixel->x * sx, (w.pixelHeight() - pixel->y) * sy);
    return buf;
}

/// Buttons a player can press now, by name.
std::string buttons() {
    std::string out = "{";
    for (zk::Scene* s : zk::engine().scenes().all())
        for (auto& o : s->objects()) {
            auto* b = o->getComponent<zk::Button>();
            if (!b || !b->interactable || !o->activeInHierarchy()) continue;
            auto at = zk::EventSystem::screenPointOf(o.get());
            if (!at) continue;
            if (out.size() > 1) out += ",";
            out += zk::jsonQuoted(o->name()) + ":" + pagePoint(at);
        }
    return out + "}";
}

/// Whether a notice is drawn over the board now (it may cover pawns).
bool noticeShown() {
    auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
    return notices && notices->anyShown();
}

std::string game() {
    auto* g = zk::findObjectOfType<zarnok::gameEngine>();
    if (!g) return "null";
    auto* dome = zk::findObjectOfType<zarnok::forcer>();
    std::string out = "{\"current\":" + std::to_string(g->m_currentTeamNumber) +
                      ",\"player\":" + std::to_string(g->m_playerTeamNumber) +
                      ",\"canPress\":" + (dome && dome->canPress ? "true" : "false") +
                      ",\"choosing\":" + (g->isChoosingMove() ? "true" : "false") +
                      ",\"notice\":" + (noticeShown() ? "true" : "false") +
                      ",\"dome\":" + pagePoint(driver::visiblePointOf(zk::find("kupu_inside")));
    // The board as the scene holds it, in the store's own records; a team
    // with all four pawns home has won.
    const rules::Board board = zarnok::boardFromScene(*g);
    bool winner = false;
    for (int t = 0; t < rules::kTeams; ++t)
        winner = winner || (board.inPlay[static_cast<size_t>(t)] && rules::hasWon(board, t));
    out += std::string(",\"winner\":") + (winner ? "true" : "false");
    out += ",\"board\":{";
    for (int t = 0; t < rules::kTeams; ++t) {
        std::string records;
        for (const rules::Pawn& p : board.pawns[static_cast<size_t>(t)])
            records += (records.empty() ? "" : ";") + zarnok::pawnRecord(p.status, p.steps, p.space);
        out += std::string(t ? "," : "") + zk::jsonQuoted(rules::teamName(t)) + ":" +
               zk::jsonQuoted(board.inPlay[static_cast<size_t>(t)] ? records : "none");
    }
    out += "}";
    // The pawn the player has picked, lifted with its target ringed.
    std::string selected;
    for (const zk::GameObject* pawn : g->pawnsOf(g->m_currentTeamNumber))
        if (auto* h = pawn ? pawn->getComponent<zarnok::pawnHandler>() : nullptr; h && h->isSelected()) selected = pawn->name();
    out += ",\"selected\":" + zk::jsonQuoted(selected);
    // Where each pawn in play shows (the screenshots' checks look there).
    out += ",\"pawns\":[";
    bool firstPawn = true;
    for (int t = 0; t < rules::kTeams; ++t)
        for (const zk::GameObject* pawn : g->pawnsOf(t)) {
            if (!pawn || !pawn->activeInHierarchy()) continue;
            out += std::string(firstPawn ? "" : ",") + "{\"team\":" + std::to_string(t) +
                   ",\"at\":" + pagePoint(driver::screenPointOf(pawn)) + "}";
            firstPawn = false;
        }
    out += "]";
    // The marked moves: the pawn to tap, then its target.
    out += ",\"moves\":[";
    auto* targeting = zk::findObjectOfType<zarnok::targetingHandler>();
    if (targeting && g->isChoosingMove()) {
        bool first = true;
        for (const rules::Option& option : targeting->options()) {
            const zk::GameObject* pawn = g->pawnsOf(g->m_currentTeamNumber)[static_cast<size_t>(option.pawn)];
            const std::string target = rules::spaceName(option.target);
            out += std::string(first ? "" : ",") + "{\"pawn\":" + pagePoint(driver::visiblePointOf(pawn)) +
                   ",\"pawnName\":" + zk::jsonQuoted(pawn ? pawn->name() : "") + ",\"targetName\":" + zk::jsonQuoted(target) +
                   ",\"target\":" + pagePoint(driver::visiblePointOf(zk::find(target))) + "}";
            first = false;
        }
    }
    return out + "]}";
}

std::string store() {
    std::string out = "{";
    for (const auto& [key, value] : zk::prefs().all()) {
        if (out.size() > 1) out += ",";
        out += zk::jsonQuoted(key) + ":";
        if (const int* i = std::get_if<int>(&value)) out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) out += std::to_string(*f);
        else out += zk::jsonQuoted(std::get<std::string>(value));
    }
    return out + "}";
}

std::string lastLines(size_t n) {
    const auto& lines = zk::Log::lines();
    std::string out = "[";
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += (out.size() > 1 ? "," : "") + zk::jsonQuoted(lines[i]);
    return out + "]";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* zk_probe() {
    static std::string json;
    if (!webGame()) return "null";
    std::string scenes = "[";
    for (zk::Scene* s : zk::engine().scenes().all())
        scenes += (scenes.size() > 1 ? "," : "") + zk::jsonQuoted(s->name());
    json = "{\"frames\":" + std::to_string(webGame()->frames()) + ",\"scenes\":" + scenes + "]" +
           ",\"buttons\":" + buttons() + ",\"game\":" + game() + ",\"store\":" + store() +
           ",\"storeAvailable\":" + (zk::BrowserStore::available() ? "true" : "false") +
           ",\"log\":" + lastLines(40) + "}";
    return json.c_str();
}
