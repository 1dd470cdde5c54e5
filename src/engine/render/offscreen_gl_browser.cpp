// OffscreenGl (engine/render/offscreen_gl.h) in a browser: a page draws only with its canvas's
// context, which the backend's renderer always has, so no context of its own is ever opened.
#include "engine/render/offscreen_gl.h"

#include "engine/render/renderer.h"

namespace engine::detail {

struct OffscreenGl::State {};

OffscreenGl::OffscreenGl() = default;
OffscreenGl::~OffscreenGl() = default;

Renderer* OffscreenGl::begin(std::string& error) {
    error = "a page has no GL context but its canvas's";
    return nullptr;
}

void OffscreenGl::end() {}

}  // namespace engine::detail
