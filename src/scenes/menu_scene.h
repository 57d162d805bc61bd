#pragma once
// The main menu scene "menu", built in code as a scene file would be: the
// turning background, the logo, the New game and Continue buttons, the
// confirmation box, the sound registry that lives for the whole run, the
// event system with its input blocker, and a camera.
namespace zk {
class Scene;
class SceneManager;
}  // namespace zk

namespace zarnok {

/// Builds every object of the menu scene and wires the menu's fields.
void buildMenuScene(zk::Scene& scene);
/// Registers "menu" with the scene manager.
void registerMenuScene(zk::SceneManager& scenes);

}  // namespace zarnok
