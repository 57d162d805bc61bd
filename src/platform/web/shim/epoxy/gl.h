// GL for the page: WebGL 2, which is OpenGL ES 3.0.
#pragma once
#include <GLES3/gl3.h>

// Desktop GL's texture queries (the renderer's memory report): WebGL 2 has
// none, so the report counts such textures as 0 bytes there.
#ifndef GL_TEXTURE_WIDTH
#define GL_TEXTURE_WIDTH 0x1000
#define GL_TEXTURE_HEIGHT 0x1001
#define GL_TEXTURE_INTERNAL_FORMAT 0x1003
inline void glGetTexLevelParameteriv(GLenum, GLint, GLenum, GLint* params) { *params = 0; }
#endif
