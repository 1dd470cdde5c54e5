// Shader programs compiled for the context at hand: the same GLSL body gets the version preamble of
// OpenGL 3.3 core ("#version 330 core") or of OpenGL ES 3.0 ("#version 300 es" with float precision).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/gl.h"

namespace engine::detail {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; `attributes` binds each attribute name to its location. False, with the
    // compiler's message and the program's `label` in `error`, when it fails.
    [[nodiscard]] bool build(std::string_view label, std::string_view vertex_body,
                             std::string_view fragment_body, bool gles,
                             std::initializer_list<std::pair<GLuint, const char*>> attributes,
                             std::string& error);
    void use() const { gl::UseProgram(id_); }
    [[nodiscard]] GLint uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
    void release();

  private:
    GLuint id_ = 0;
};

}  // namespace engine::detail
