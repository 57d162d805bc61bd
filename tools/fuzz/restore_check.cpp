/*
 * Fills the stored-game keys from an input, starts the scene on them and judges the result. The
 * keys are set before the engine starts, so that the restore finds them. A broken board is
 * reported first, then a discard that left the stored game behind.
 */
#include "restore_check.h"

#include <memory>

#include "game/gameEngine.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "game/board/scene_board.h"
#include "scenes/zarnok_scene.h"

namespace fuzz {

const char* const kStoredKeys[11] = {"pawns_Blue", "pawns_Green", "pawns_Red", "pawns_Yellow",
                                     "currentColor", "player_Color", "AI_1",      "AI_2",
                                     "AI_3", "AI_difficulty", "friends_Colors"};

std::string restoreAndCheck(std::string_view input) {
    zk::HeadlessEngine engine;
    zk::prefs().setInt("tutorialStart", 0);
    size_t k = 0, at = 0;
    // Lines fill the keys in order and later keys stay unset: "a\n\nb" gives pawns_Blue "a",
    // pawns_Green an empty text and pawns_Red "b". Because at may equal the size, a closing
    // newline adds one empty value.
    while (k < 11 && at <= input.size()) {
        size_t nl = input.find('\n', at);
        std::string_view value = input.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        // A single player's game has no friends key at all: an input of ten lines stays one.
        if (k < 10 || !value.empty()) zk::prefs().setString(kStoredKeys[k], std::string(value));
        ++k;
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    zarnok::registerZarnokScene(engine.scenes());
    engine.start("zarnok");
    engine.runGameSeconds(3.f);  // past the restore's 2.5 s wait: the turn is handed over
    auto* g = zk::findObjectOfType<zarnok::gameEngine>();
    if (!g) return "no game controller";
    std::string fault = zarnok::sceneInvariantFault(*g);
    if (!fault.empty()) return "broken board: " + fault;
    bool discarded = zk::Log::contains("Stored game discarded");
    bool stored = zk::prefs().getString("player_Color", "none") != "none";
    if (discarded && stored) return "discarded, yet still stored";
    return {};
}

}  // namespace fuzz
