// The renderer's own frame: a multisampled colour and depth framebuffer that the 3D world is drawn
// into, resolved into a plain colour framebuffer that the UI is drawn over (flat quads need no
// multisampling), and that the window shows and screenshots read. Only the area the world covers
// is multisampled and resolved: on a software renderer that is most of a frame's cost.
//
// Four samples of colour and depth over a whole 720 x 1280 frame are 29 MB. So the multisampled
// framebuffer is made at the first world drawn, only as large as the largest area so far, and an
// area of more than max_multisampled_pixels is drawn in bands of rows, one after the other, through
// a framebuffer of one band. The world is drawn into it shifted by the band's corner, so that its
// pixels are those of the whole frame, and resolved into the band's place in the frame. OpenGL ES
// resolves only between equal rectangles: there the band is resolved into a plain framebuffer of
// its size and copied from there to its place.
#pragma once

#include <vector>

#include "engine/render/gl.h"
#include "platform/assets.h"

namespace engine::detail {

// Pixels from the bottom left of the frame, as GL counts them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
};

// The most pixels multisampled at once: a quarter of a 720 x 1280 frame (about 7 MB at 4 samples).
inline constexpr int max_multisampled_pixels = 720 * 320;

// `area` cut into bands of whole rows of at most max_multisampled_pixels each, bottom first.
[[nodiscard]] std::vector<PixelRect> world_bands(const PixelRect& area);

class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget() { release(); }
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)makes the plain framebuffer when the size, the sample count or the API changed and binds
    // it. `gles`: the context is OpenGL ES (see above).
    void begin(int width, int height, int samples, bool gles);
    // Binds the multisampled framebuffer (grown first when `band` does not fit) with the viewport and
    // the scissor that put `band` of the frame in it, for the 3D world (one of world_bands()).
    void begin_world(const PixelRect& band);
    // Resolves `band` of the multisampled frame into the plain one and binds that again with the whole
    // frame's viewport, for the UI.
    void end_world(const PixelRect& band) const;
    // Copies the resolved frame to the draw framebuffer `target`.
    void blit_to(GLuint target) const;
    // The frame's pixels, top row first, read into one buffer (a screenshot holds no second copy).
    [[nodiscard]] Texture read_pixels() const;
    void release();

    // Samples of the world's pixels: as asked for, or 1 when the GL had no such framebuffer; 0 before
    // the first begin().
    [[nodiscard]] int samples() const noexcept { return samples_; }
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }

  private:
    struct Buffers {
        GLuint framebuffer = 0, color = 0, depth = 0;
    };
    static Buffers make(int width, int height, int samples, bool with_depth);
    static void add_depth(Buffers& b, int width, int height, int samples);  // binds b's framebuffer
    static void free(Buffers& b);

    int width_ = 0, height_ = 0, samples_ = 0, requested_samples_ = 0;
    int drawn_width_ = 0, drawn_height_ = 0;
    bool gles_ = false;
    Buffers drawn_;     // multisampled, with depth; made at the first world drawn (never when samples is 1)
    Buffers area_;      // OpenGL ES only: single sample, drawn_'s size, its resolved pixels
    Buffers resolved_;  // single sample; with depth from the first world drawn into it directly
};

}  // namespace engine::detail
