// The renderer (engine/render/renderer.h): the frame target, the 3D pass and the UI pass.
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/render/frame_target.h"
#include "engine/render/gpu_assets.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_pass.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine::detail {
namespace {

EdgeSmoothing& process_edge_smoothing() {
    static EdgeSmoothing smoothing = EdgeSmoothing::automatic;
    return smoothing;
}

std::string gl_string(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(gl::GetString(name));
    return text ? text : "";
}

// WebGL masks GL_RENDERER ("WebKit WebGL"); its debug-renderer-info extension tells the real one
// under this name, where the browser allows it.
constexpr GLenum unmasked_renderer_webgl = 0x9246;

std::string renderer_name() {
    if (gl_string(GL_VERSION).find("WebGL") != std::string::npos)
        if (std::string unmasked = gl_string(unmasked_renderer_webgl); !unmasked.empty()) return unmasked;
    return gl_string(GL_RENDERER);
}

}  // namespace

EdgeSmoothing edge_smoothing_from(const Settings& settings) {
    constexpr std::array<std::pair<std::string_view, EdgeSmoothing>, 3> names{
        {{"auto", EdgeSmoothing::automatic},
         {"multisample", EdgeSmoothing::multisample},
         {"outline", EdgeSmoothing::outline}}};
    const std::string value = settings.get_string("edge_smoothing");
    for (const auto& [name, smoothing] : names)
        if (value == name) return smoothing;
    throw SettingsError("setting edge_smoothing: expected \"auto\", \"multisample\" or \"outline\", got \"" +
                        value + "\"");
}

void set_edge_smoothing(EdgeSmoothing smoothing) { process_edge_smoothing() = smoothing; }
EdgeSmoothing edge_smoothing() { return process_edge_smoothing(); }

bool is_software_rasteriser(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view name :
         {"llvmpipe", "softpipe", "swiftshader", "software", "swrast", "gdi generic", "basic render driver"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

struct Renderer::State {
    RendererOptions options;
    std::string gl_renderer;
    int samples = 1;
    GpuContextRef context;
    FrameTarget target;
    WorldPass world;
    UIPass ui;
    UIPass picture_ui;  // its own label images, so that pictures leave the screen's alone
    bool picture_ui_ready = false;
    long long frames_drawn = 0;
    enum class Shaders { unbuilt, built, failed } world_shaders = Shaders::unbuilt;

    // Builds the world's shaders when a world is first drawn (a screen of UI alone needs none): a
    // failure is logged once and the world is then left out.
    bool world_ready() {
        if (world_shaders == Shaders::unbuilt) {
            std::string error;
            world_shaders = world.init(options.gles, error) ? Shaders::built : Shaders::failed;
            if (world_shaders == Shaders::failed) log_engine("renderer: the 3D world is not drawn: " + error);
        }
        return world_shaders == Shaders::built;
    }

    // The screen rectangle `covered` as the world is drawn through it: in bands when multisampled
    // (frame_target.h), else at once.
    [[nodiscard]] std::vector<PixelRect> bands(const PixelRect& covered) const {
        return target.samples() > 1 ? world_bands(covered) : std::vector<PixelRect>{covered};
    }

    // What the 3D world and the UI need at their first use costs a software GL tens of milliseconds
    // (the world's shaders, their variants for each kind of texture sampling, blended or not, and for
    // outlines, and when multisampled, the framebuffer of a whole band and the resolve's blit
    // shaders): made in the second frame of a run, which the first screen shows unchanged, rather
    // than in the frame of the first screen with a world (where each variant would also add to the
    // start's peak memory). The band is the one a world covering the screen is drawn through; it is
    // resolved into the frame, then drawn over by the frame itself.
    void warm_up() {
        if (!world_ready()) return;
        const PixelRect band = bands({0, 0, target.width(), target.height()}).front();
        target.begin_world(band);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.warm_up(context, target.width(), target.height(), target.samples() == 1);
        target.end_world(band);
        ui.warm_up(target.width(), target.height());
    }
};

Renderer::Renderer() : s_(std::make_unique<State>()) {}
Renderer::~Renderer() { shutdown(); }

bool Renderer::init(gl::ProcLoader loader, const RendererOptions& options, std::string& error) {
    shutdown();
    if (!gl::load_functions(loader, error)) return false;
    s_->options = options;
    s_->gl_renderer = renderer_name();
    const bool multisampled =
        options.edges == EdgeSmoothing::multisample ||
        (options.edges == EdgeSmoothing::automatic && !is_software_rasteriser(s_->gl_renderer));
    GLint max_samples = 1;
    gl::GetIntegerv(GL_MAX_SAMPLES, &max_samples);
    s_->samples =
        multisampled ? std::clamp(options.samples, 1, std::max(1, static_cast<int>(max_samples))) : 1;
    s_->context = std::make_shared<GpuContext>();
    s_->context->white_texture = make_white_texture();
    s_->world_shaders = State::Shaders::unbuilt;
    if (!s_->ui.init(options.gles, error)) {
        shutdown();
        return false;
    }
    return true;
}

void Renderer::prepare() {
    if (!s_->context) return;
    const int width = screen_width(), height = screen_height();
    s_->ui.start_reading_textures(static_cast<float>(height) / UIRoot::virtual_height, s_->context);
    if (const Camera* camera = main_camera())
        s_->world.start_reading_textures(*camera, width, height, s_->context);
}

void Renderer::draw(int width, int height, const FrameOverlay& overlay) {
    if (!s_->context) return;
    State& s = *s_;
    prepare();
    s.target.begin(width, height, s.samples, s.options.gles);
    if (++s.frames_drawn == 2) s.warm_up();
    const Camera* camera = main_camera();
    const Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    if (camera) {
        const WorldView view = s.world.look(*camera, s.target.width(), s.target.height(), s.context);
        if (!view.covered.empty() && s.world_ready())
            for (const PixelRect& band : s.bands(view.covered)) {
                s.target.begin_world(band);
                gl::DepthMask(GL_TRUE);
                // A multisampled band starts anew; with one sample the world is drawn straight over
                // the background.
                gl::Clear(s.target.samples() > 1 ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                 : GL_DEPTH_BUFFER_BIT);
                s.world.draw(view, s.context, s.target.samples() == 1);
                s.target.end_world(band);
            }
    }
    s.ui.draw(s.target.width(), s.target.height(), overlay, s.context);
}

void Renderer::show(GLuint target) const {
    if (s_->context) s_->target.blit_to(target);
}

void Renderer::finish() const {
    if (s_->context) gl::Finish();
}

Texture Renderer::read_pixels() const { return s_->context ? s_->target.read_pixels() : Texture{}; }

Texture Renderer::draw_picture(const std::vector<UIDrawItem>& items, int width, int height) {
    if (!s_->context) return {};
    State& s = *s_;
    if (!s.picture_ui_ready) {
        std::string error;
        if (!s.picture_ui.init(s.options.gles, error)) {
            log_engine("renderer: no pictures: " + error);
            return {};
        }
        s.picture_ui_ready = true;
    }
    FrameTarget target;
    target.begin(width, height, 1, s.options.gles);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    s.picture_ui.draw_items(items, target.width(), target.height(), s.context);
    return target.read_pixels();
}

void Renderer::shutdown() {
    // Makes repeated calls harmless, such as the destructor's after an explicit shutdown.
    if (!s_->context) return;
    s_->ui.release();
    s_->picture_ui.release();
    s_->picture_ui_ready = false;
    s_->world.release();
    s_->target.release();
    // The texture's name is stored in the context record, so it is deleted before the record is
    // let go.
    gl::DeleteTextures(1, &s_->context->white_texture);
    s_->context.reset();  // assets still holding GL objects of this context stop deleting them
}

std::size_t Renderer::live_textures() const { return s_->context ? s_->context->textures : 0; }
std::size_t Renderer::live_meshes() const { return s_->context ? s_->context->meshes : 0; }
double Renderer::texture_load_ms() const {
    return s_->context ? s_->context->texture_load_seconds * 1000 : 0;
}
int Renderer::samples() const { return s_->target.samples() ? s_->target.samples() : s_->samples; }
const std::string& Renderer::gl_renderer() const { return s_->gl_renderer; }

}  // namespace engine::detail
