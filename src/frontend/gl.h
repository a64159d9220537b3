#pragma once
// The one place that includes the OpenGL headers. The renderer keeps to the part of OpenGL 3.3
// core that OpenGL ES 3.0 also has, so the same calls serve phones.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
