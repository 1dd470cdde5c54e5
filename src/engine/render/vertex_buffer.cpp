// Vertex buffers of interleaved floats (engine/render/vertex_buffer.h).
#include "engine/render/vertex_buffer.h"

#include <cstdint>

namespace engine::detail {

// Records a gapless layout in a vertex array: the first loop sums the floats into the stride, the
// second starts each attribute where the one before ended, so 2 + 2 floats give a stride of 16
// bytes and offsets 0 and 8.
void create_vertex_buffer(GLuint& array, GLuint& buffer, std::initializer_list<VertexAttribute> attributes) {
    GLint floats = 0;
    for (const VertexAttribute& a : attributes) floats += a.floats;
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    gl::GenVertexArrays(1, &array);
    gl::GenBuffers(1, &buffer);
    gl::BindVertexArray(array);
    // The pointers below remember this buffer, so refilling it needs no new layout.
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    std::uintptr_t offset = 0;
    for (const VertexAttribute& a : attributes) {
        gl::EnableVertexAttribArray(a.location);
        gl::VertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
        offset += a.floats * sizeof(float);
    }
    gl::BindVertexArray(0);
}

void release_vertex_buffer(GLuint& array, GLuint& buffer) {
    if (array) gl::DeleteVertexArrays(1, &array);
    if (buffer) gl::DeleteBuffers(1, &buffer);
    // Zeroed names make a second release harmless.
    array = buffer = 0;
}

}  // namespace engine::detail
