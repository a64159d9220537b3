#pragma once
// UiRenderer: draws UiPainter's triangles with OpenGL in one call: the atlas as one texture (the
// rectangles the atlas hands over are copied into it), the vertices streamed each frame, alpha
// blended.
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
  bool ready_ = false;
  GlProgram program_;
  GLint pixelToClip_ = -1, texture_ = -1;
  GlTexture atlas_;
  GlVertexArray vao_;
  GlBuffer vbo_;
  size_t capacity_ = 0;  // vertices the buffer holds
  int drawCalls_ = 0;
};

}  // namespace frontend
