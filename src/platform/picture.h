// Pictures drawn apart from the screen: a UI tree drawn by the renderer into a frame of its own and
// written as a PNG file. It works in every kind of run: in a window and under --offscreen with the
// window's GL context, under --headless (and in tests without a backend) with an OpenGL context of
// its own that needs no window or display.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Object;

// What kept a picture from being saved.
enum class PictureFault {
    none,
    no_drawing,    // no GL to draw with, or nothing was drawn
    no_space,      // the disk or the user's quota is full
    not_writable,  // the folder or the disk may not be written
    other,         // another failure of the file system: the text says which
};

struct SavedPicture {
    std::filesystem::path file;  // the name the picture took; empty when it was not saved
    PictureFault fault = PictureFault::none;
    std::string error;  // what failed and why, naming the file; empty when saved

    [[nodiscard]] explicit operator bool() const noexcept { return fault == PictureFault::none; }
};

// Draws the UI under `root`, which carries a UIRoot, into `width` x `height` pixels (the 720 x 1280
// virtual space scaled by height, over black) and saves it as a new PNG file named `file`, its
// folder made when missing, or, when that name is taken, STEM_2.png, STEM_3.png, ...: an existing
// file or link is never replaced or written through, and two pictures saved at once never take the
// same name (engine/system/new_file.h: write_new_file). The file appears whole or not at all.
// `root` itself is drawn even when it is inactive, so that a picture's tree can stay hidden from
// the screen; inside it the usual rules hold (inactive objects and disabled widgets draw nothing).
[[nodiscard]] SavedPicture render_picture(const Object& root, int width, int height,
                                          const std::filesystem::path& file);

}  // namespace engine
