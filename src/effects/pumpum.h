#pragma once
// One firework burst: grows, turns a little, fades to transparent and goes.
#include "platform/component.h"
#include "platform/math.h"

namespace zk {
class Image;
}

namespace zarnok {

class pumpum : public zk::Cloneable<pumpum> {
public:
    zk::Image* targetImg = nullptr;
    zk::Color targetColor{1, 1, 1, 0};

    void start() override;
    void OnColorUpdated(const zk::Color& color);
    void killMe();
    void remapReferences(const zk::CloneMap& map) override { targetImg = map.map(targetImg); }
};

}  // namespace zarnok
