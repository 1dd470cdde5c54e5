// The run-time loader of engine/render/gl.h.
#include "engine/render/gl.h"

namespace engine::gl {

// Asks the loader for each listed function under its gl name and carries on after a null, so that
// the error names all the missing ones at once.
bool load_functions(ProcLoader loader, std::string& error) {
    std::string missing;
#define TAROT_GL_LOAD(type, name)                      \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) missing += missing.empty() ? "gl" #name : ", gl" #name;
    TAROT_GL_FUNCTIONS(TAROT_GL_LOAD)
#undef TAROT_GL_LOAD
    if (missing.empty()) return true;
    error = "the OpenGL context lacks " + missing + " (OpenGL 3.3 core or OpenGL ES 3.0 is needed)";
    return false;
}

}  // namespace engine::gl
