#include <vector>
#include <glm/glm.hpp>
#include "platform/engine.h"
#include "game/gameEngine.h"
#include "local.h"
