// The video player component (platform/video.h) over the decoder of engine/video/video_decoder.h.
//
// Works the same with or without a window: the clock moves through the clip's packets, and a frame
// is decoded into the player's own RGBA texture only when a renderer draws it (the texture's pixel
// source, engine/core/assets_internal.h), so runs that draw nothing decode nothing. The first play
// opens the clip: its headers only, a fraction of a millisecond. On an object with a texture widget
// each frame is cut to cover the widget (engine/ui/cover.h), so that it is never stretched. Every
// failure is logged once, naming the object, the field and the file; the player then stops and the
// scene goes on.
#include <tuple>
#include <utility>

#include "engine/core/assets_internal.h"
#include "engine/core/engine_state.h"
#include "engine/ui/cover.h"
#include "engine/video/video_decoder.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "platform/world.h"

namespace engine {

// The frame on show, decoded when a renderer (or a test) first wants its pixels.
struct VideoPlayer::NextFrame final : detail::PixelSource {
    explicit NextFrame(VideoPlayer& p) : player(p) {}
    bool write_pixels(Texture& texture, std::string& error) override {
        return player.write_frame(texture, error);
    }
    VideoPlayer& player;
};

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", &VideoPlayer::clip)
        .field("loop", &VideoPlayer::loop)
        .field("play_on_start", &VideoPlayer::play_on_start);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), clip(other.clip), loop(other.loop), play_on_start(other.play_on_start) {}
VideoPlayer::~VideoPlayer() { forget_next_frame(); }

Routine VideoPlayer::start() {
    if (play_on_start) play();
    return {};
}

void VideoPlayer::play() {
    playing_ = false;
    try {
        if (decoder_)
            decoder_->rewind();
        else
            open_clip();
    } catch (const std::exception& e) {
        return stop_with_error(e.what());
    }
    start_playing();
}

void VideoPlayer::update() {
    if (!playing_ || frame_count() == play_frame_) return;
    clock_ticks_ += detail::state().clock.delta_ticks;
    show_frame_at_clock();
}

double VideoPlayer::clock() const noexcept { return static_cast<double>(clock_ticks_) / ticks_per_second; }

// Opens the clip (its headers and first packet: no picture is decoded yet). Throws.
void VideoPlayer::open_clip() {
    if (clip.empty()) throw detail::VideoError("no clip is set");
    decoder_ = std::make_unique<detail::VideoDecoder>(detail::asset_file(clip, "video clip"));
}

// Plays the open clip from its first frame: clock 0 in this frame.
void VideoPlayer::start_playing() {
    playing_ = true;
    clock_ticks_ = 0;
    play_frame_ = frame_count();
    show_frame_at_clock();
    put_texture_on_object();
}

// Moves the frame on show to the clock; when it changed, its pixels are made when first wanted.
void VideoPlayer::show_frame_at_clock() {
    try {
        if (decoder_->ended_by(clock_ticks_)) end_of_clip();
        if (!playing_ || !decoder_->advance_to(clock_ticks_)) return;
    } catch (const std::exception& e) {
        return stop_with_error(e.what());
    }
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->width = decoder_->width();
        texture_->height = decoder_->height();
        if (const auto* widget = object().get_component<UITexture>())
            std::tie(texture_->width, texture_->height) =
                detail::cover_size(texture_->width, texture_->height, *widget);
    }
    texture_->backend = std::make_unique<NextFrame>(*this);
}

bool VideoPlayer::write_frame(Texture& texture, std::string& error) {
    try {
        if (decoder_) decoder_->write_rgba(texture);
        if (const auto* widget = object().get_component<UITexture>()) detail::crop_to_cover(texture, *widget);
    } catch (const std::exception& e) {
        stop_with_error(e.what());
    }
    if (!texture.rgba.empty()) return true;
    error = "the VideoPlayer on \"" + object().path() + "\" has no frame to show";
    return false;
}

// Takes the frame still to be made off the texture, which may outlive the player.
void VideoPlayer::forget_next_frame() {
    if (texture_ && dynamic_cast<NextFrame*>(texture_->backend.get())) texture_->backend.reset();
}

// At the end: start over (keeping the time past the end) with `loop`, else stay on the last frame.
void VideoPlayer::end_of_clip() {
    const std::int64_t length = decoder_->length().value_or(0);
    if (!loop || length <= 0) {
        playing_ = false;
        return;
    }
    clock_ticks_ %= length;
    decoder_->rewind();
}

void VideoPlayer::stop_with_error(const std::string& what) {
    log_engine("VideoPlayer on \"" + object().path() + "\": field \"clip\" (\"" + clip + "\"): " + what +
               "; the video is not shown (check the file under assets/)");
    playing_ = false;
    forget_next_frame();
    decoder_.reset();
}

// Shows the texture on the object's renderer (its own copy of the first material) and texture widget.
void VideoPlayer::put_texture_on_object() {
    if (!texture_) return;
    if (auto* renderer = object().get_component<MeshRenderer>()) {
        auto& materials = renderer->materials;
        if (materials.empty()) materials.push_back(make_material("video", texture_));
        if (materials.front()->texture != texture_) {
            auto own = std::make_shared<Material>(*materials.front());
            own->texture = texture_;
            materials.front() = std::move(own);
        }
    }
    if (auto* widget = object().get_component<UITexture>()) widget->texture = texture_;
}

}  // namespace engine
