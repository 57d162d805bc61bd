#pragma once
/// A light: directional (the sun, shining along its object's forward) or a
/// point light at its object's position.
#include "platform/component.h"
#include "platform/math.h"

namespace zk {

enum class LightType { Directional, Point };

class Light : public Cloneable<Light> {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// Point lights: distance at which the light has faded out.
    float range = 10;
    /// Casts shadows (the renderer may draw them soft).
    bool shadows = false;
};

}  // namespace zk
