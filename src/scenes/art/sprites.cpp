#include "scenes/art/sprites.h"

namespace zarnok::art {

std::optional<Picture> sprite(const std::string& name) {
    if (auto p = frameSprite(name)) return p;
    if (auto p = iconSprite(name)) return p;
    if (auto p = emblemSprite(name)) return p;
    return logoSprite(name);
}

std::vector<std::string> spriteNames() {
    std::vector<std::string> out = frameSpriteNames();
    for (auto& n : iconSpriteNames()) out.push_back(n);
    for (auto& n : emblemSpriteNames()) out.push_back(n);
    for (auto& n : logoSpriteNames()) out.push_back(n);
    return out;
}

}  // namespace zarnok::art
