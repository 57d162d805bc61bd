#pragma once
/// A soft ring of light drawn around its object (the selected pawn).
/// Switched on and off with setEnabled; the renderer draws it additively.
#include "platform/component.h"
#include "platform/math.h"

namespace zk {

class Glow : public Cloneable<Glow> {
public:
    Glow() { setEnabled(false); }
    Color color{1, 1, 1, 0.8f};
    float radius = 0.55f;
    float height = 0.02f;  ///< above the object's base
};

}  // namespace zk
