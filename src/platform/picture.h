// Pictures drawn apart from the screen: a UI tree drawn by the renderer into a frame of its own and
// written as a PNG file. It works in every kind of run: in a window and under --offscreen with the
// window's GL context, under --headless (and in tests without a backend) with an OpenGL context of
// its own that needs no window or display.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Object;

// Draws the UI under `root`, which carries a UIRoot, into `width` x `height` pixels (the 720 x 1280
// virtual space scaled by height, over black) and writes it to `file` as a PNG, its folder made when
// missing. `root` itself is drawn even when it is inactive, so that a picture's tree can stay hidden
// from the screen; inside it the usual rules hold (inactive objects and disabled widgets draw
// nothing). The file appears whole or not at all: it is written under a temporary name first, and
// an existing file of the name is not replaced. False, with `error` saying why, when there is no GL
// to draw with or the file cannot be written.
[[nodiscard]] bool render_picture(const Object& root, int width, int height, const std::filesystem::path& file,
                                  std::string& error);

}  // namespace engine
