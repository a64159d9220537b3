#pragma once
// UiRenderer: draws UiPainter's triangles with OpenGL in one call: the atlas as one texture (the
// rectangles the atlas hands over are copied into it), the vertices streamed each frame, alpha
// blended. The texture holds only the atlas's rows from the bottom up to the highest placed so
// far (1 MiB for a page in flight rather than 4): it doubles when a placement reaches past it, and
// the shader scales the atlas's v to the rows held.
#include <vector>

#include "frontend/gl_objects.h"
#include "frontend/ui_atlas.h"
#include "frontend/ui_painter.h"

namespace platform {
class Log;
}

namespace frontend {

class UiRenderer {
 public:
  /// Needs a current GL context; check Ready().
  explicit UiRenderer(platform::Log& log);

  bool Ready() const { return ready_; }
  /// Copies what the atlas placed since the last call into the texture.
  void Sync(UiAtlas& atlas);
  /// Draws over a window of `width` × `height` pixels; leaves blending off and no program bound.
  void Draw(const std::vector<UiVertex>& vertices, int width, int height);
  int DrawCalls() const { return drawCalls_; }

 private:
  /// Makes the texture hold at least `reach` rows, keeping what it holds.
  void Grow(int reach);

  bool ready_ = false;
  GlProgram program_;
  GLint pixelToClip_ = -1, texture_ = -1, vScale_ = -1;
  GlTexture atlas_;
  int rows_ = 0;  // of the atlas, from the bottom, that the texture holds
  GlVertexArray vao_;
  GlBuffer vbo_;
  size_t capacity_ = 0;  // vertices the buffer holds
  int drawCalls_ = 0;
};

}  // namespace frontend
