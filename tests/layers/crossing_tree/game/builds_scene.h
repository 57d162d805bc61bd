#include "scenes/menu_scene.h"
