// A vertex array over one buffer of interleaved float attributes, refilled each frame: the UI pass's
// quads and the 3D pass's lines.
#pragma once

#include <initializer_list>

#include "engine/render/gl.h"

namespace engine::detail {

// One attribute of a vertex: its shader location and how many floats it holds.
struct VertexAttribute {
    GLuint location;
    GLint floats;
};

// Makes `array` and `buffer` and lays `attributes` out in `buffer`, in this order, without gaps.
// Leaves `buffer` bound to GL_ARRAY_BUFFER and no vertex array bound.
void create_vertex_buffer(GLuint& array, GLuint& buffer, std::initializer_list<VertexAttribute> attributes);
// Deletes what create_vertex_buffer made, if anything, and sets both names to 0.
void release_vertex_buffer(GLuint& array, GLuint& buffer);

}  // namespace engine::detail
