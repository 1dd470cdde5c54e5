// An OpenGL context with no window and no display, for drawing pictures in runs that open none
// (--headless): EGL on Mesa's surfaceless platform, OpenGL 3.3 core, else OpenGL ES 3.0, with a
// renderer of its own. Its framebuffers are the renderer's; the context has no surface at all.
#pragma once

#include <memory>
#include <string>

namespace engine::detail {

class Renderer;

class OffscreenGl {
  public:
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Makes the context current on this thread, opening it and its renderer first when needed, and
    // returns the renderer. Nullptr, with `error` saying why, when no such context can be had.
    [[nodiscard]] Renderer* begin(std::string& error);
    // Makes no context current on this thread again.
    void end();

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine::detail
