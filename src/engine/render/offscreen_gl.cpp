// The offscreen GL context (engine/render/offscreen_gl.h).
//
// Libraries: EGL (EGL_MESA_platform_surfaceless, EGL_KHR_surfaceless_context, EGL_KHR_create_context).
#include "engine/render/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "engine/render/renderer.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

// Opens one GL context through EGL that has no window or surface, and lends out a renderer living
// in it. The first begin() runs State::open(), which tries the context kinds in turn until one
// also starts the renderer; later calls only make that context current again and reload the GL
// functions. A failed opening is remembered and reported by each later begin(). Callers draw
// between begin() and end(), since end() leaves the thread with no current context.
void* egl_proc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// eglGetError also resets the stored code, so this has to run right after the failing call, before
// any other EGL call.
std::string egl_error(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return what + " (EGL error " + code + ")";
}

struct ContextKind {
    EGLenum api;
    // Sized for the longest list, three name and value pairs plus EGL_NONE; EGL stops reading at
    // EGL_NONE, so the shorter list's zero filling is not seen.
    EGLint attributes[7];
    bool gles;
};
// In order of preference: open() keeps the first kind that works.
constexpr ContextKind context_kinds[] = {
    {EGL_OPENGL_API,
     {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE},
     false},
    {EGL_OPENGL_ES_API, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE}, true},
};

}  // namespace

struct OffscreenGl::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    Renderer renderer;
    bool ready = false;
    std::string failure;  // why it cannot open; it is not tried again

    bool open() {
        const auto get_platform_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!get_platform_display) return fail("EGL has no eglGetPlatformDisplayEXT");
        display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            return fail(egl_error("EGL has no surfaceless display (Mesa's EGL_MESA_platform_surfaceless)"));
        std::string tried;
        for (const ContextKind& kind : context_kinds) {
            // The bound API decides which kind of context eglCreateContext makes, so it is set
            // anew for each kind.
            if (!eglBindAPI(kind.api)) continue;
            context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kind.attributes);
            if (context != EGL_NO_CONTEXT &&
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
                std::string error;
                if (renderer.init(&egl_proc, {kind.gles, 1}, error)) {
                    log_engine(std::string("offscreen GL: EGL surfaceless, ") +
                               reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
                    return ready = true;
                }
                tried += error + "; ";
            } else {
                tried +=
                    egl_error(kind.gles ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context") + "; ";
            }
            if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
            context = EGL_NO_CONTEXT;
        }
        // Cuts the last "; ". If neither API could be bound, `tried` is empty and size() - 2 wraps
        // to a huge count, which substr limits to the empty string.
        return fail("EGL surfaceless: " + tried.substr(0, tried.size() - 2));
    }

    // Callers build `why` first, so its EGL error code is read before eglTerminate can replace it.
    bool fail(std::string why) {
        failure = std::move(why);
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
        display = EGL_NO_DISPLAY;
        return false;
    }
};

OffscreenGl::OffscreenGl() : s_(std::make_unique<State>()) {}

OffscreenGl::~OffscreenGl() {
    if (!s_->ready) return;
    // The renderer deletes its GL objects in shutdown(), so its context must be current then and
    // destroyed only afterwards.
    if (eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_->context)) s_->renderer.shutdown();
    eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(s_->display, s_->context);
    eglTerminate(s_->display);
}

Renderer* OffscreenGl::begin(std::string& error) {
    if (!s_->ready && s_->failure.empty() && !s_->open()) log_engine("offscreen GL: " + s_->failure);
    if (!s_->ready) {
        error = "cannot draw without a window: " + s_->failure;
        return nullptr;
    }
    if (!eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_->context)) {
        error = egl_error("cannot make the offscreen GL context current");
        return nullptr;
    }
    // The GL functions may have been loaded for another context since.
    return gl::load_functions(&egl_proc, error) ? &s_->renderer : nullptr;
}

void OffscreenGl::end() { eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

}  // namespace engine::detail
