// GL for the page: WebGL 2, which is OpenGL ES 3.0.
#pragma once
#include <GLES3/gl3.h>
