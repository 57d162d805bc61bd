/*
 * Finds and lists sprites across four separate maps; both functions walk them in one order, so if
 * two families held the same name, the earlier one's picture would win.
 */
#include "scenes/art/sprites.h"

#include <array>

namespace zarnok::art {

namespace {

/// Every family, in the order their names are listed.
std::array<const PictureMakers*, 4> families() {
    return {&frameSprites(), &iconSprites(), &emblemSprites(), &logoSprites()};
}

}  // namespace

std::optional<Picture> sprite(const std::string& name) {
    // Nothing is painted until the name matches, and then only that one.
    for (const PictureMakers* family : families())
        if (auto it = family->find(name); it != family->end()) return it->second();
    return std::nullopt;
}

std::vector<std::string> spriteNames() {
    std::vector<std::string> out;
    for (const PictureMakers* family : families())
        for (const auto& entry : *family) out.push_back(entry.first);
    return out;
}

}  // namespace zarnok::art
