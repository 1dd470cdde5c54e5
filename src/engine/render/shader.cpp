// Shader programs (engine/render/shader.h).
#include "engine/render/shader.h"

#include <algorithm>
#include <vector>

namespace engine::detail {
namespace {

// Builds a GL program from two GLSL bodies in one call to build(), which frees the program held
// before, compiles the vertex and then the fragment shader, binds the attribute locations and
// links. A failure at any of these steps leaves the id at 0 and a message in `error`. release()
// sets the id to 0 as it deletes, so the destructor can follow an earlier release.
constexpr std::string_view desktop_preamble = "#version 330 core\n";
constexpr std::string_view gles_preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// The length the GL reports counts the closing zero. The buffer has at least one byte and starts
// zeroed, so an object without a log gives an empty string.
std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (is_program)
        gl::GetProgramInfoLog(object, length, nullptr, text.data());
    else
        gl::GetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum kind, std::string_view body, bool gles, std::string& error) {
    // GLSL wants #version before anything else, so the preamble goes first and a body must not
    // bring its own.
    const std::string source = std::string(gles ? gles_preamble : desktop_preamble) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + info_log(shader, false);
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    if (id_) gl::DeleteProgram(id_);
    id_ = 0;
}

bool ShaderProgram::build(std::string_view label, std::string_view vertex_body,
                          std::string_view fragment_body, bool gles,
                          std::initializer_list<std::pair<GLuint, const char*>> attributes,
                          std::string& error) {
    release();
    std::string what;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_body, gles, what);
    // Skipped after a vertex failure, so `what` keeps the vertex shader's message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_body, gles, what) : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        error = "shader program \"" + std::string(label) + "\": " + what;
        return false;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vs);
    gl::AttachShader(id_, fs);
    // Locations bound by name take effect at the next link, hence before LinkProgram.
    for (const auto& [location, name] : attributes) gl::BindAttribLocation(id_, location, name);
    gl::LinkProgram(id_);
    // Detached, the shaders go at once with what the GL kept of their compiling; the program keeps
    // its own linked form.
    for (const GLuint shader : {vs, fs}) {
        gl::DetachShader(id_, shader);
        gl::DeleteShader(shader);
    }
    GLint ok = GL_FALSE;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    // The log is read while the program still exists; release() deletes it.
    error = "shader program \"" + std::string(label) + "\": link: " + info_log(id_, true);
    release();
    return false;
}

}  // namespace engine::detail
