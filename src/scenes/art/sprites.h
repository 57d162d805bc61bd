#pragma once
// The UI's sprites, painted in code at twice the UI's units: panels, bars
// and buttons (nine-sliced), team badges, icons, the crown, the hourglass,
// glows and firework bursts.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/art/art.h"
#include "scenes/art/painter.h"

namespace zarnok::art {

/// Pictures by name, each painted when it is asked for.
using PictureMakers = std::map<std::string, std::function<Picture()>>;

/// The sprite of this name; none when it is not one of the game's.
std::optional<Picture> sprite(const std::string& name);

// The sprites by family (one file each); sprites.cpp looks them up.
const PictureMakers& frameSprites();   ///< panel, bar, buttons, slider, glow, circle
const PictureMakers& iconSprites();    ///< icon_*, player_icon
const PictureMakers& emblemSprites();  ///< team badges, crown, hourglass, fireworks
const PictureMakers& logoSprites();    ///< the menu's logo parts and backdrop

/// A team's pawn outline as seen from the side, its base's centre at `base`,
/// `scale` pixels per unit: the badges' and the spaces' emblem.
Shape pawnOutline(int team, zk::Vec2 base, float scale);

}  // namespace zarnok::art
