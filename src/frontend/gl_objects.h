#pragma once
// Move-only owners of OpenGL objects. Each deletes its object when it goes; all of them must go
// before the GL context does.
#include <string>
#include <utility>

#include "frontend/gl.h"

namespace frontend {

/// Owner of one GL name, deleted with `Delete`.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  ~GlName() { Reset(); }
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  GLuint Get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace detail {
void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteTexture(GLuint name);
void DeleteProgram(GLuint name);
}  // namespace detail

using GlBuffer = GlName<detail::DeleteBuffer>;
using GlVertexArray = GlName<detail::DeleteVertexArray>;
using GlTexture = GlName<detail::DeleteTexture>;
using GlProgram = GlName<detail::DeleteProgram>;

GlBuffer CreateBuffer();
GlVertexArray CreateVertexArray();
GlTexture CreateTexture();
/// An RGBA texture of one level, filtered linearly and clamped at its edges; `rgba` may be null
/// (contents uploaded later).
GlTexture CreateClampedTexture(int width, int height, const void* rgba);

/// Compiles and links a program from vertex and fragment source bodies (the version line is
/// added here). On failure returns an empty program and puts the driver's message in `error`.
GlProgram BuildProgram(const std::string& vertexBody, const std::string& fragmentBody, std::string& error);

}  // namespace frontend
