#pragma once
// The UI's sprites, painted in code at twice the UI's units: panels, bars
// and buttons (nine-sliced), team badges, icons, the crown, the hourglass,
// glows and firework bursts.
#include <optional>
#include <string>
#include <vector>

#include "scenes/art/art.h"

namespace zarnok::art {

/// The sprite of this name; none when it is not one of the game's.
std::optional<Picture> sprite(const std::string& name);

// Makers by family (one file each).
std::optional<Picture> frameSprite(const std::string& name);  ///< panel, bar, buttons, slider, glow, circle
std::optional<Picture> iconSprite(const std::string& name);   ///< icon_*, player_icon
std::optional<Picture> emblemSprite(const std::string& name); ///< team badges, crown, hourglass, fireworks
std::optional<Picture> logoSprite(const std::string& name);   ///< the menu's logo parts and backdrop

std::vector<std::string> frameSpriteNames();
std::vector<std::string> iconSpriteNames();
std::vector<std::string> emblemSpriteNames();
std::vector<std::string> logoSpriteNames();

}  // namespace zarnok::art
