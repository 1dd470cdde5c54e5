// The renderer's frame (engine/render/frame_target.h).
#include "engine/render/frame_target.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace engine::detail {

// Splits a rectangle of the frame into bands and runs each through begin_world() and end_world(),
// which leave its colour in resolved_, the one framebuffer that blit_to() and read_pixels() take
// the frame from. begin() has to come first in a frame: it sets the size and the viewport that the
// later calls rely on. Each band must be ended with the rectangle it was begun with, before the
// next one reuses the same corner of drawn_. The buffers last from frame to frame until release(),
// and every call that touches them needs their GL context current.
std::vector<PixelRect> world_bands(const PixelRect& area) {
    std::vector<PixelRect> bands;
    if (area.empty()) return bands;
    // Whole rows that fit the limit: 230400 / 720 gives 320, so a 720 x 1280 area becomes four
    // bands. An area wider than the limit still advances by one row, which keeps the loop finite.
    const int rows = std::max(1, max_multisampled_pixels / area.width);
    for (int y = area.y; y < area.y + area.height; y += rows)
        bands.push_back({area.x, y, area.width, std::min(rows, area.y + area.height - y)});
    return bands;
}

FrameTarget::Buffers FrameTarget::make(int width, int height, int samples, bool with_depth) {
    Buffers b;
    gl::GenFramebuffers(1, &b.framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    gl::GenRenderbuffers(1, &b.color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, b.color);
    // 0 samples asks GL for plain storage; a count of 1 could be rounded up to a multisampled one,
    // which ReadPixels cannot read.
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    if (with_depth) add_depth(b, width, height, samples);
    return b;
}

void FrameTarget::add_depth(Buffers& b, int width, int height, int samples) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    gl::GenRenderbuffers(1, &b.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, b.depth);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24,
                                       width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
}

void FrameTarget::free(Buffers& b) {
    if (b.framebuffer) gl::DeleteFramebuffers(1, &b.framebuffer);
    if (b.color) gl::DeleteRenderbuffers(1, &b.color);
    if (b.depth) gl::DeleteRenderbuffers(1, &b.depth);
    // Zeroed names make a second free() do nothing and let begin_world() test for a missing depth
    // buffer.
    b = {};
}

void FrameTarget::release() {
    free(drawn_);
    free(area_);
    free(resolved_);
    width_ = height_ = samples_ = requested_samples_ = drawn_width_ = drawn_height_ = 0;
}

void FrameTarget::begin(int width, int height, int samples, bool gles) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != width_ || height != height_ || samples != requested_samples_ || gles != gles_) {
        // Must precede the assignments below, since it zeroes the same fields.
        release();
        width_ = width;
        height_ = height;
        requested_samples_ = samples_ = samples;
        gles_ = gles;
        resolved_ = make(width, height, 1, false);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolved_.framebuffer);
    gl::Viewport(0, 0, width_, height_);
}

void FrameTarget::begin_world(const PixelRect& a) {
    if (samples_ > 1 && (a.width > drawn_width_ || a.height > drawn_height_)) {
        free(drawn_);
        free(area_);
        // Each side grows on its own and never shrinks before release(): 300 x 100 followed by 100
        // x 200 gives 300 x 200.
        drawn_width_ = std::max(drawn_width_, a.width);
        drawn_height_ = std::max(drawn_height_, a.height);
        if (gles_) area_ = make(drawn_width_, drawn_height_, 1, false);
        // Made after area_ so that it is the framebuffer still bound when the status is checked.
        drawn_ = make(drawn_width_, drawn_height_, samples_, true);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log_engine("renderer: no " + std::to_string(samples_) +
                       "-sample framebuffer; drawing without multisampling");
            free(drawn_);
            free(area_);
            // requested_samples_ keeps the count asked for, so the next begin() sees no change and
            // the failed framebuffer is not tried again each frame.
            samples_ = 1;
        }
    }
    if (samples_ <= 1 && !resolved_.depth) add_depth(resolved_, width_, height_, 1);
    if (samples_ > 1) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
        // Moves the band's corner to (0, 0): for a band at y 320, frame row 330 lands in row 10.
        // The size stays the whole frame's, so the projection is unchanged.
        gl::Viewport(-a.x, -a.y, width_, height_);
        gl::Enable(GL_SCISSOR_TEST);
        // Clears ignore the viewport, so the scissor is what keeps them inside the band.
        gl::Scissor(0, 0, a.width, a.height);
        return;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolved_.framebuffer);
    gl::Enable(GL_SCISSOR_TEST);
    // Drawn in place here, under the whole-frame viewport left by begin() or the previous
    // end_world().
    gl::Scissor(a.x, a.y, a.width, a.height);
}

void FrameTarget::end_world(const PixelRect& a) const {
    // Blits obey the scissor, which would otherwise cut off a band placed away from the corner.
    gl::Disable(GL_SCISSOR_TEST);
    if (samples_ > 1) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
        if (gles_) {
            gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, area_.framebuffer);
            gl::BlitFramebuffer(0, 0, a.width, a.height, 0, 0, a.width, a.height, GL_COLOR_BUFFER_BIT,
                                GL_NEAREST);
            gl::BindFramebuffer(GL_READ_FRAMEBUFFER, area_.framebuffer);
        }
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
        // Reads area_ on OpenGL ES, already resolved; elsewhere it reads drawn_, resolving and
        // moving the band in one step.
        gl::BlitFramebuffer(0, 0, a.width, a.height, a.x, a.y, a.x + a.width, a.y + a.height,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolved_.framebuffer);
    gl::Viewport(0, 0, width_, height_);
}

void FrameTarget::blit_to(GLuint target) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Texture FrameTarget::read_pixels() const {
    // One buffer: GL's rows (bottom first) are read into it, then put top first in place.
    Texture image;
    image.width = width_;
    image.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(height_));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer);
    // Rows are packed without padding, matching the buffer's size of width * 4 bytes a row.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // With five rows, 0 and 4 then 1 and 3 are swapped, and row 2 stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * top,
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * (top + 1),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * bottom);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a screen has no alpha
    return image;
}

}  // namespace engine::detail
