// The run-time loader of engine/video/ffmpeg.h.
#include "engine/video/ffmpeg.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::detail::ff {
namespace {

struct Library {
    const char* file;
    void* handle = nullptr;
};
// The shared libraries by the names their headers give (the major version is part of the ABI).
Library avutil{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};
Library avcodec{"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)};
Library avformat{"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
Library swscale{"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};

// Fills in every pointer; the reason when something is missing, else empty.
std::string load_all() {
    for (Library* library : {&avutil, &avcodec, &avformat, &swscale})
        if (!(library->handle = dlopen(library->file, RTLD_NOW | RTLD_LOCAL)))
            return std::string("cannot load FFmpeg: ") + dlerror();
    std::string missing;
#define TAROT_FFMPEG_LOAD(library, name)                                     \
    name = reinterpret_cast<decltype(name)>(dlsym(library.handle, #name)); \
    if (!name) missing += (missing.empty() ? "" : ", ") + std::string(#name);
    TAROT_FFMPEG_FUNCTIONS(TAROT_FFMPEG_LOAD)
#undef TAROT_FFMPEG_LOAD
    return missing.empty() ? std::string() : "FFmpeg's libraries lack " + missing;
}

}  // namespace

bool load(std::string& error) {
    static std::once_flag once;
    static std::string failure;
    std::call_once(once, [] { failure = load_all(); });
    error = failure;
    return failure.empty();
}

}  // namespace engine::detail::ff
