// The renderer (engine/render/renderer.h): the frame target, the 3D pass and the UI pass.
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/frame_target.h"
#include "engine/render/gpu_assets.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_pass.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine::detail {

struct Renderer::State {
    RendererOptions options;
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

    // What the 3D world and the UI need at their first use costs a software GL tens of milliseconds
    // (the world's shaders, their variants for each kind of texture sampling, the multisampled
    // framebuffer of a whole band and the resolve's blit shaders): made in the second frame of a run,
    // which the first screen shows unchanged, rather than in the frame of the first screen with a
    // world. The band is the one a world covering the screen is drawn through; it is resolved into
    // the frame, then drawn over by the frame itself.
    void warm_up() {
        if (!world_ready()) return;
        const PixelRect band = world_bands({0, 0, target.width(), target.height()}).front();
        target.begin_world(band);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.warm_up(context);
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
    GLint max_samples = 1;
    gl::GetIntegerv(GL_MAX_SAMPLES, &max_samples);
    s_->samples = std::clamp(options.samples, 1, std::max(1, static_cast<int>(max_samples)));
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
    s_->ui.start_reading_textures(s_->context);
    if (main_camera()) s_->world.start_reading_textures(s_->context);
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
            for (const PixelRect& band : world_bands(view.covered)) {
                s.target.begin_world(band);
                gl::DepthMask(GL_TRUE);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                s.world.draw(view, s.context);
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
    if (!s_->context) return;
    s_->ui.release();
    s_->picture_ui.release();
    s_->picture_ui_ready = false;
    s_->world.release();
    s_->target.release();
    gl::DeleteTextures(1, &s_->context->white_texture);
    s_->context.reset();  // assets still holding GL objects of this context stop deleting them
}

std::size_t Renderer::live_textures() const { return s_->context ? s_->context->textures : 0; }
std::size_t Renderer::live_meshes() const { return s_->context ? s_->context->meshes : 0; }
double Renderer::texture_load_ms() const { return s_->context ? s_->context->texture_load_seconds * 1000 : 0; }
int Renderer::samples() const { return s_->samples; }

}  // namespace engine::detail
