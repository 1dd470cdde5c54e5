// The video player component: plays a clip from assets/ as a texture on its object.
//
// It plays the clip on its own clock, in scaled game time, from the frame in which it starts playing
// (by itself when its scene starts, unless play_on_start is off), at clock 0 in that frame; the first
// play opens the clip then, reading its headers only. The frame shown is the last whose time is at
// or before that clock; a frame is decoded only when it is drawn, so a run that draws nothing
// decodes nothing, and memory stays bounded. The picture goes on the first material
// of the MeshRenderer on the same object (the object gets its own copy of that material) and on a
// UITexture there; with a UITexture each frame is cut evenly at two sides to the widget's
// proportions, so that it covers the widget unstretched (then the renderer shows the cut frame too).
// The clock stands still while the component is disabled or its object inactive. The clip's sound
// is not played. At the end it stays on the last frame, or starts over with `loop`.
//
// A clip is VP9 video in a WebM file (ffmpeg -c:v libvpx-vp9 writes one). A missing or unreadable
// clip, or one of another codec or container, logs one line and shows nothing; the scene goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/component.h"

namespace engine {

namespace detail {
class VideoDecoder;  // engine/video/video_decoder.h
}  // namespace detail

class VideoPlayer : public Component {
  public:
    std::string clip;  // path under assets/, e.g. "video/intro.webm"
    bool loop = false;
    bool play_on_start = true;
    static void describe(TypeBuilder<VideoPlayer>& t);

    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);  // a copy has the fields, and starts unopened
    ~VideoPlayer() override;

    Routine start() override;
    void update() override;

    // Plays `clip` from its first frame, opening it first if needed. A clip that cannot be opened
    // is logged (one line) and nothing plays.
    void play();
    // True from the frame in which the clip is open and playing until its end.
    [[nodiscard]] bool playing() const noexcept { return playing_; }
    // Seconds of the clip played so far (0 to its length; starts over with each loop).
    [[nodiscard]] double clock() const noexcept;
    // The frame on show, as RGBA pixels; nullptr until the clip plays. Each new frame puts a pixel
    // source in its backend data in place of the GPU's, so that renderers decode and upload it again
    // when they draw it (engine::detail::load_texture_pixels makes its pixels).
    [[nodiscard]] const TextureRef& texture() const noexcept { return texture_; }

  private:
    void open_clip();
    void start_playing();
    void show_frame_at_clock();
    void end_of_clip();
    void stop_with_error(const std::string& what);
    void put_texture_on_object();
    struct NextFrame;
    bool write_frame(Texture& texture, std::string& error);
    void forget_next_frame();

    std::unique_ptr<detail::VideoDecoder> decoder_;
    TextureRef texture_;
    std::int64_t clock_ticks_ = 0;
    std::int64_t play_frame_ = -1;  // the frame play() ran in: the clock does not move in it
    bool playing_ = false;
};

}  // namespace engine
