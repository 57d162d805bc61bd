#pragma once
// OpenGL entry points, loaded by libepoxy (works under GLX and EGL alike).
#include <epoxy/gl.h>
