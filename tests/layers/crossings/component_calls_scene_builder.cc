// A component building the menu scene itself: a call across its wall.
#include "scenes/menu_scene.h"

namespace zarnok {
void crossesIntoTheBuilders(zk::Scene& scene) { buildMenuScene(scene); }
}  // namespace zarnok
