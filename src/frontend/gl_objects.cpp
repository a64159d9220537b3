/*
 * Creates and deletes the OpenGL objects held by the move-only owners, and builds shader programs.
 * BuildProgram compiles both stages through Compile, then links them; a failure at either step
 * comes back as an empty program with a message. All of it needs a current GL context.
 */
#include "frontend/gl_objects.h"

#include <vector>

namespace frontend {

namespace detail {
// GlName's template argument takes one name, while these GL calls take a count and an array; the
// wrappers bridge the two.
void DeleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void DeleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void DeleteProgram(GLuint name) { glDeleteProgram(name); }
}  // namespace detail

GlBuffer CreateBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlVertexArray CreateVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}

GlTexture CreateTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

// Leaves no 2D texture bound on the active unit, whatever was bound before.
GlTexture CreateClampedTexture(int width, int height, const void* rgba) {
  GlTexture texture = CreateTexture();
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The default minifying filter reads mipmaps; with only one level present the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

namespace {

// GLSL 330 core; the bodies avoid everything GLSL ES 300 lacks, so an ES build only swaps this
// line for "#version 300 es" plus a precision statement.
constexpr const char* kVersionLine = "#version 330 core\n";

// Returns 0 on failure, with the stage named in front of the driver's message.
GLuint Compile(GLenum kind, const std::string& body, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const std::string source = std::string(kVersionLine) + body;
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, zeroed, so the text is terminated even when the driver reports an empty
    // log.
    std::vector<char> log(size_t(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram BuildProgram(const std::string& vertexBody, const std::string& fragmentBody, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return {};
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return {};
  }
  // Owned from the start, so the early return after a failed link deletes it.
  GlProgram program(glCreateProgram());
  glAttachShader(program.Get(), vs);
  glAttachShader(program.Get(), fs);
  glLinkProgram(program.Get());
  // Still attached, the shaders are only marked here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program.Get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length > 1 ? length : 1));
    glGetProgramInfoLog(program.Get(), GLsizei(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    return {};
  }
  return program;
}

}  // namespace frontend
