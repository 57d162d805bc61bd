#pragma once
// The game scene "zarnok", built in code as a scene file would be.
namespace zk {
class Scene;
class SceneManager;
}  // namespace zk

namespace zarnok {

/// Builds every object of the game scene and wires the components' fields.
void buildZarnokScene(zk::Scene& scene);
/// Registers "zarnok" with the scene manager.
void registerZarnokScene(zk::SceneManager& scenes);

}  // namespace zarnok
