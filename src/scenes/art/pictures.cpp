// Every picture of the game by name: material textures and UI sprites.
#include "scenes/art/art.h"
#include "scenes/art/board_art.h"
#include "scenes/art/die_art.h"
#include "scenes/art/marker_art.h"
#include "scenes/art/sprites.h"

namespace zarnok::art {

namespace {

// The table is built on the first call and shared by every later one. It holds makers, not
// pictures, so building it paints nothing; a picture is painted when picture() calls its entry.
const PictureMakers& textures() {
    static const PictureMakers m{
        {"board_top", boardTexture},   {"space_inlay", spaceInlayTexture}, {"die_faces", dieFacesTexture},
        {"marker_glow", markerTexture}, {"ready_ring", readyRingTexture},
        {"space_inlay_B", [] { return teamInlayTexture(0); }}, {"space_inlay_G", [] { return teamInlayTexture(1); }},
        {"space_inlay_R", [] { return teamInlayTexture(2); }}, {"space_inlay_Y", [] { return teamInlayTexture(3); }},
    };
    return m;
}

}  // namespace

std::vector<std::string> pictureNames() {
    std::vector<std::string> out{"board_top"};  // by far the largest: painted first
    // The list already opens with board_top, so the loop skips that entry; otherwise it would be
    // named twice.
    for (const auto& entry : textures())
        if (entry.first != out.front()) out.push_back(entry.first);
    for (std::string& n : spriteNames()) out.push_back(std::move(n));
    return out;
}

std::optional<Picture> picture(const std::string& name) {
    // Textures are looked up before sprites, so a texture hides a sprite of the same name. Nothing
    // is kept here: asking twice runs the maker twice.
    if (auto it = textures().find(name); it != textures().end()) return it->second();
    return sprite(name);
}

}  // namespace zarnok::art
