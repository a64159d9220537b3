/*
 * Keeps a GPU copy of the atlas's lower rows and draws the UI vertex list with it. The constructor
 * builds the program, texture and vertex layout and sets ready_ last; without it Sync and Draw
 * return at once. Sync must run before Draw so that the pixels the vertices refer to are in the
 * texture, and it may swap in a taller texture through Grow. Draw then scales v by the new row
 * count.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cstddef>

#include "frontend/shaders.h"
#include "platform/core/log.h"

namespace frontend {

namespace {
constexpr int kFirstRows = 128;  // rows of the atlas the texture holds at first; it doubles as they fill
}  // namespace

UiRenderer::UiRenderer(platform::Log& log) {
  std::string error;
  program_ = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, error);
  if (!program_) {
    log.Write("Renderer: the UI shader does not build: " + error);
    return;
  }
  pixelToClip_ = glGetUniformLocation(program_.Get(), "uPixelToClip");
  texture_ = glGetUniformLocation(program_.Get(), "uTexture");
  vScale_ = glGetUniformLocation(program_.Get(), "uVScale");

  atlas_ = CreateClampedTexture(UiAtlas::kWidth, kFirstRows, nullptr);
  rows_ = kFirstRows;

  vao_ = CreateVertexArray();
  vbo_ = CreateBuffer();
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  // A pointer call records the buffer bound at that moment, so vbo_ must be bound first; the
  // vertex array then keeps the layout for Draw.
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
  // The highest row over all uploads is found first, so the texture grows at most once per call.
  // That happens before the bind below, as Grow leaves no texture bound.
  int reach = 0;
  for (const UiAtlas::Upload& up : uploads) reach = std::max(reach, up.y + up.pixels.height);
  if (reach > rows_) Grow(reach);
  glBindTexture(GL_TEXTURE_2D, atlas_.Get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (const UiAtlas::Upload& up : uploads)
    glTexSubImage2D(GL_TEXTURE_2D, 0, up.x, up.y, up.pixels.width, up.pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    up.pixels.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::Grow(int reach) {
  // From 128 rows, a reach of 300 goes through 256 to 512; the result is capped at the atlas's
  // height.
  int rows = rows_;
  while (rows < reach && rows < UiAtlas::kHeight) rows *= 2;
  rows = std::min(rows, UiAtlas::kHeight);
  GlTexture grown = CreateClampedTexture(UiAtlas::kWidth, rows, nullptr);
  // The rows held so far move over on the GPU (the atlas keeps no copy): the old texture is read
  // through a framebuffer of its own; the scene's framebuffer binding is put back after.
  GLint reading = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  GLuint from = 0;
  glGenFramebuffers(1, &from);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_.Get(), 0);
  glBindTexture(GL_TEXTURE_2D, grown.Get());
  // This copies the old row count out of the old texture, so rows_ and atlas_ may change only
  // afterwards.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, UiAtlas::kWidth, rows_);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
  glDeleteFramebuffers(1, &from);
  atlas_ = std::move(grown);
  rows_ = rows;
}

void UiRenderer::Draw(const std::vector<UiVertex>& vertices, int width, int height) {
  drawCalls_ = 0;
  if (!ready_ || vertices.empty() || width <= 0 || height <= 0) return;
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const size_t bytes = vertices.size() * sizeof(UiVertex);
  if (vertices.size() > capacity_) {
    // Half as much again is reserved: 1000 vertices get room for 1500, and later lists up to that
    // size reuse the storage.
    capacity_ = vertices.size() * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());

  glUseProgram(program_.Get());
  glUniform2f(pixelToClip_, 2.0f / float(width), 2.0f / float(height));
  glUniform1i(texture_, 0);
  // Vertices carry v as a fraction of the full atlas height; with a quarter of the rows held the
  // scale is 4, and v 0.1 becomes 0.4.
  glUniform1f(vScale_, float(UiAtlas::kHeight) / float(rows_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.Get());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so coverage accumulates: 0.5 over 0.5 leaves 0.75.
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
