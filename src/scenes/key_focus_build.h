#pragma once
// The keys' focus rim, on a canvas over every other, and its keyFocus.
#include "platform/scene.h"

namespace zarnok {

class keyFocus;

keyFocus* buildKeyFocus(zk::Scene& s);

}  // namespace zarnok
