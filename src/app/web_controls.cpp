// The page's own buttons for a screen reader: what the game's reachable
// buttons say, and a press of one of them.
#include <emscripten.h>

#include <string>

#include "game/pageControls.h"
#include "platform/json.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* zk_controls() {
    static std::string json;
    json = "[";
    for (const zarnok::PageControl& c : zarnok::pageControls())
        json += (json.size() > 1 ? "," : "") + std::string("{\"name\":") + zk::jsonQuoted(c.name) +
                ",\"label\":" + zk::jsonQuoted(c.label) + "}";
    json += "]";
    return json.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int zk_press(const char* name) {
    return name && zarnok::pressPageControl(name) ? 1 : 0;
}
