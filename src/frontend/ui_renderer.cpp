#include "frontend/ui_renderer.h"

#include <cstddef>

#include "frontend/shaders.h"
#include "platform/core/log.h"

namespace frontend {

UiRenderer::UiRenderer(platform::Log& log) {
  std::string error;
  program_ = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, error);
  if (!program_) {
    log.Write("Renderer: the UI shader does not build: " + error);
    return;
  }
  pixelToClip_ = glGetUniformLocation(program_.Get(), "uPixelToClip");
  texture_ = glGetUniformLocation(program_.Get(), "uTexture");

  atlas_ = CreateClampedTexture(UiAtlas::kSize, UiAtlas::kSize, nullptr);

  vao_ = CreateVertexArray();
  vbo_ = CreateBuffer();
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  ready_ = true;
}

void UiRenderer::Sync(UiAtlas& atlas) {
  if (!ready_) return;
  const std::vector<UiAtlas::Upload> uploads = atlas.TakeUploads();
  if (uploads.empty()) return;
  glBindTexture(GL_TEXTURE_2D, atlas_.Get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (const UiAtlas::Upload& up : uploads)
    glTexSubImage2D(GL_TEXTURE_2D, 0, up.x, up.y, up.pixels.width, up.pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    up.pixels.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::Draw(const std::vector<UiVertex>& vertices, int width, int height) {
  drawCalls_ = 0;
  if (!ready_ || vertices.empty() || width <= 0 || height <= 0) return;
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const size_t bytes = vertices.size() * sizeof(UiVertex);
  if (vertices.size() > capacity_) {
    capacity_ = vertices.size() * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());

  glUseProgram(program_.Get());
  glUniform2f(pixelToClip_, 2.0f / float(width), 2.0f / float(height));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.Get());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
  drawCalls_ = 1;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindVertexArray(0);
}

}  // namespace frontend
