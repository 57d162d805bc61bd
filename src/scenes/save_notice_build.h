#pragma once
// The notice that progress cannot be saved (game/saveNotice.h), on a canvas
// of its own above the scene's UI; both scenes build one.
#include "platform/scene.h"

namespace zarnok {

void buildSaveNotice(zk::Scene& s);

}  // namespace zarnok
