/*
 * Gives a renderer two callbacks, one finding pictures by name, the other dressing scenes with
 * art.
 */
#include "app/art_connection.h"

#include <utility>

#include "platform/sdl/gl_renderer.h"

namespace zarnok {

void connectArt(zk::GlRenderer& renderer, PictureSource source) {
    renderer.setImageProvider(std::move(source));
    renderer.setSceneDresser([](zk::Scene& s) { art::dressScene(s); });
}

}  // namespace zarnok
