#pragma once
// Small scene operations the game controller repeats.
#include <string>

namespace zk {
class GameObject;
}

namespace zarnok {

/// Switches the drawing of an object on or off: its mesh renderer and 3D text.
void setRenderer(zk::GameObject* obj, bool on);
/// Enables or disables the UI image on an object.
void setImage(zk::GameObject* obj, bool on);
/// Fires an animator trigger on a named child.
void triggerChild(zk::GameObject* parent, const std::string& child, const std::string& trigger);

}  // namespace zarnok
