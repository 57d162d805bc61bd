#include "app/art_connection.h"

#include <utility>

#include "platform/sdl/gl_renderer.h"

namespace zarnok {

namespace {

zk::ImageData toImage(art::Picture&& p) {
    zk::ImageData d;
    d.width = p.width;
    d.height = p.height;
    d.rgba = std::move(p.rgba);
    d.border = p.border;
    d.borderUnitsPerPixel = p.borderUnitsPerPixel;
    d.repeat = p.repeat;
    return d;
}

}  // namespace

void connectArt(zk::GlRenderer& renderer, PictureSource source) {
    renderer.setImageProvider([source = std::move(source)](const std::string& name) -> std::optional<zk::ImageData> {
        std::optional<art::Picture> p = source(name);
        if (!p) return std::nullopt;
        return toImage(std::move(*p));
    });
    renderer.setSceneDresser([](zk::Scene& s) { art::dressScene(s); });
}

}  // namespace zarnok
