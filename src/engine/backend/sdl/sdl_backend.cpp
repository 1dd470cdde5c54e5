// The SDL backend (engine/backend/sdl/sdl_backend.h).
//
// The GL context: OpenGL 3.3 core, else OpenGL ES 3.0; the same shaders serve both. The window's own
// framebuffer has neither depth nor samples: the renderer draws into its own frame (its world
// multisampled or outlined, as edge_smoothing() chooses) and copies it to the window, and screenshots
// read that frame, so a window and the offscreen driver give the same pixels.
//
// Libraries: SDL2 (video, events, timer, clipboard: SDL keeps the text itself on video drivers without
// a clipboard of their own, such as the offscreen one), OpenGL through SDL_GL_GetProcAddress.
#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/backend/sdl/sdl_events.h"
#include "engine/core/png.h"
#include "engine/render/renderer.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace engine::detail {
namespace {

// Runs the window side of the frame loop. init() starts SDL video, opens a window with a current
// GL context, sets up the renderer on it and then starts the audio opening. Each frame,
// poll_events() passes device events and sizes to input_, frame_step_ticks() paces and measures
// the frame, and present() draws it and writes a requested screenshot. The calls share
// renderer_ready_, which is true only between a successful init() and shutdown(). GL objects
// depend on the context, so shutdown() releases the renderer first, then the context, then the
// window.
constexpr int default_frame_rate = 60;
constexpr double longest_step_s = 0.1;  // a longer stall (a dragged window) counts as this much

struct ContextKind {
    int profile, major, minor;
    bool gles;
};
// In order of preference: open_window() takes the first entry that yields a current context.
constexpr ContextKind context_kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                         {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};

// SDL's video and its GL library start once and stay for the whole process: GL drivers do not
// unload cleanly (Mesa's leave allocations behind), and tests open backends again and again. The
// first start picks the video driver (the offscreen one when asked).
// A touch, click or key press: what a browser takes as the user's leave to start sound.
bool is_user_gesture(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}

// SDL's video and its GL library start once and stay for the whole process: GL drivers do not
// unload cleanly (Mesa's leave allocations behind), and tests open backends again and again. The
// first start picks the video driver (the offscreen one when asked).
bool start_video(bool offscreen, std::string& error) {
    // Filled by the initialiser below and kept, so every later call after a failed start reports
    // the same reason.
    static std::string failure;
    // Runs on the first call only. A later call with another offscreen value does not change the
    // driver, and a failed start is not tried again.
    static const bool started = [&] {
        // SDL reads this hint while video starts, so it has to be set before SDL_InitSubSystem.
        if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0)
            failure = SDL_GetError();
        return failure.empty();
    }();
    if (!started)
        error = std::string("cannot start SDL video") + (offscreen ? " (offscreen driver)" : "") + ": " +
                failure + (offscreen ? "" : "; without a display, run with --headless or --offscreen");
    return started;
}

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(GlPreference gl) : gl_(gl) {}
    // Also covers a backend that was already shut down: the pointers are null and renderer_ready_
    // is false by then, so nothing is released twice.
    ~SdlBackend() override { shutdown(); }

    std::string_view name() const override { return offscreen_ ? "offscreen" : "sdl"; }

    bool init(const BackendConfig& config, std::string& error) override {
        offscreen_ = config.offscreen;
        fixed_step_ = config.offscreen || config.simulated_time;
        in_page_ = config.in_page;
        if (!start_video(offscreen_, error)) return false;
        if (!open_window(config, error) ||
            !renderer_.init(&SDL_GL_GetProcAddress, {gles_, 4, edge_smoothing()}, error)) {
            shutdown();
            return false;
        }
        renderer_ready_ = true;
        // Without a device: one log line, and plays are only recorded.
        if (!in_page_) start_opening_audio_device();
        SDL_StopTextInput();  // on only while a text input has the focus
        if (!in_page_) {
            if (!offscreen_ && SDL_GL_SetSwapInterval(-1) != 0) (void)SDL_GL_SetSwapInterval(1);
            if (offscreen_) (void)SDL_GL_SetSwapInterval(0);
        }
        update_sizes();
        log_engine(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", " +
                   reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + ", " + renderer_.gl_renderer() +
                   ", " + std::to_string(renderer_.samples()) + " samples" +
                   (renderer_.samples() == 1 ? ", outlined edges" : ""));
        return true;
    }

    bool poll_events() override {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_sizes();
            if (in_page_ && !sound_started_ && is_user_gesture(e)) {
                sound_started_ = true;
                start_opening_audio_device();
            }
            open = input_.handle(e) && open;
        }
        update_sizes();
        input_.follow_focus();
        if (renderer_ready_) renderer_.prepare();  // the frame's own work goes on beside it
        return open;
    }

    std::int64_t frame_step_ticks() override {
        if (fixed_step_) return ticks_per_second / default_frame_rate;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const int rate = target_frame_rate() > 0 ? target_frame_rate() : default_frame_rate;
        const Uint64 period = frequency / static_cast<Uint64>(rate);
        Uint64 now = SDL_GetPerformanceCounter();
        if (!last_frame_) {
            last_frame_ = now;
            next_frame_ = now + period;
            return ticks_per_second / rate;
        }
        if (now < next_frame_ &&
            !in_page_) {  // early (no vsync, or a faster display): sleep to the frame's time
            SDL_Delay(static_cast<Uint32>((next_frame_ - now) * 1000 / frequency));
            while ((now = SDL_GetPerformanceCounter()) < next_frame_) {
            }
        }
        next_frame_ = now - next_frame_ > period ? now + period : next_frame_ + period;
        const double elapsed =
            std::min(static_cast<double>(now - last_frame_) / static_cast<double>(frequency), longest_step_s);
        last_frame_ = now;
        return seconds_to_ticks(elapsed);
    }

    void present() override {
        if (!renderer_ready_) return;
        renderer_.draw(pixel_width_, pixel_height_, {input_.composition()});
        // After draw(), so the file holds the frame just drawn, and before the offscreen return,
        // so both modes can capture.
        if (pending_capture_) write_capture();
        if (offscreen_) {
            renderer_.finish();
            return;
        }
        renderer_.show(0);
        SDL_GL_SwapWindow(window_);
    }

    bool resize(int width, int height, std::string& error) override {
        if (!window_) {
            error = "cannot resize: the window is not open";
            return false;
        }
        // The window's own units, of which a high-DPI screen has fewer than pixels.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const double per_pixel_x = static_cast<double>(std::max(1, ww)) / std::max(1, pixel_width_);
        const double per_pixel_y = static_cast<double>(std::max(1, wh)) / std::max(1, pixel_height_);
        SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width * per_pixel_x))),
                          std::max(1, static_cast<int>(std::lround(height * per_pixel_y))));
        update_sizes();
        return true;
    }

    // Only notes the path; the next present() writes the file. A second request before then
    // replaces the first, and a failed write shows up only in the log, since true was returned
    // long before.
    bool capture(const std::filesystem::path& file, std::string& error) override {
        if (!renderer_ready_) {
            error = "cannot capture " + file.string() + ": the window is not open";
            return false;
        }
        pending_capture_ = file;
        return true;
    }

    bool set_clipboard_text(const std::string& utf8, std::string& error) override {
        if (in_page_) {
            error = "the page cannot reach the system clipboard: not available here";
            return false;
        }
        if (SDL_SetClipboardText(utf8.c_str()) == 0) return true;
        error = std::string("cannot set the clipboard: ") + SDL_GetError();
        return false;
    }

    std::optional<std::string> clipboard_text() override {
        if (in_page_) return std::nullopt;
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }

    // May be called at any stage, including after a failed init() or twice in a row. SDL's video
    // itself stays started.
    void shutdown() override {
        close_audio_device();
        if (renderer_ready_) renderer_.shutdown();
        renderer_ready_ = false;
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }

    [[nodiscard]] Renderer* renderer() { return renderer_ready_ ? &renderer_ : nullptr; }

  private:
    bool open_window(const BackendConfig& config, std::string& error) {
        std::string tried;
        for (const ContextKind& kind : context_kinds) {
            if (gl_ == GlPreference::gles_only && !kind.gles) continue;
            // Drops what the previous attempt set. The attributes must be in place before
            // SDL_CreateWindow, because the window's pixel format is chosen from them.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
            window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
            // When the window failed, context_ is still null from the cleanup of the round before,
            // so the next test fails too.
            if (window_) context_ = SDL_GL_CreateContext(window_);
            if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) {
                gles_ = kind.gles;
                return true;
            }
            // SDL_GetError() is read before the cleanup, whose own SDL calls could replace the
            // message.
            tried += std::string(tried.empty() ? "" : "; ") +
                     (kind.gles ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") + SDL_GetError();
            if (context_) SDL_GL_DeleteContext(context_);
            if (window_) SDL_DestroyWindow(window_);
            context_ = nullptr;
            window_ = nullptr;
        }
        error = "cannot open a " + std::to_string(config.width) + " x " + std::to_string(config.height) +
                " window with OpenGL (" + tried + ")";
        return false;
    }

    void update_sizes() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Differs from the window size on high-DPI displays: a 360 x 640 window may have 720 x
        // 1280 pixels. Input needs both to convert mouse positions.
        SDL_GL_GetDrawableSize(window_, &pixel_width_, &pixel_height_);
        input_.set_sizes(ww, wh, pixel_width_, pixel_height_);
        if (pixel_width_ != screen_width() || pixel_height_ != screen_height())
            set_screen_size(pixel_width_, pixel_height_);
    }

    void write_capture() {
        const std::filesystem::path file = *pending_capture_;
        // Cleared before writing, so a failed write is not repeated on every following frame.
        pending_capture_.reset();
        std::string error;
        if (write_png(renderer_.read_pixels(), file, error))
            log_engine("screenshot " + file.string());
        else
            log_engine("screenshot: " + error);
    }

    GlPreference gl_;
    bool offscreen_ = false, fixed_step_ = false, in_page_ = false, gles_ = false, renderer_ready_ = false;
    bool sound_started_ = false;  // in a page: at the first gesture
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Renderer renderer_;
    DeviceInput input_;
    int pixel_width_ = 1, pixel_height_ = 1;
    Uint64 last_frame_ = 0, next_frame_ = 0;
    std::optional<std::filesystem::path> pending_capture_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(GlPreference gl) { return std::make_unique<SdlBackend>(gl); }

// The cast gives nullptr for another kind of backend, such as the headless one.
Renderer* sdl_renderer(Backend& backend) {
    auto* sdl = dynamic_cast<SdlBackend*>(&backend);
    return sdl ? sdl->renderer() : nullptr;
}

}  // namespace engine::detail
