#pragma once

// The one place the window's drawing takes OpenGL from. Core 3.3 entry points are called
// directly: the system's OpenGL library exports them, so no loader is needed. A page draws
// with OpenGL ES 3.0 (WebGL 2), whose calls the renderer keeps to.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>
#endif
