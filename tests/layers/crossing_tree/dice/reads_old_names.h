#include "scenes/scene_names.h"
