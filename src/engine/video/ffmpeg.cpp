// The run-time loader of engine/video/ffmpeg.h.
#include "engine/video/ffmpeg.h"


#include "engine/system/shared_library.h"

namespace engine::detail::ff {
namespace {

// The shared libraries by the names their headers give (the major version is part of the ABI).
struct Library {
    const char* file;
    SharedLibrary library;
};
Library avutil{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};
Library avcodec{"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)};
Library avformat{"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
Library swscale{"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};

// Fills in every pointer; the reason when something is missing, else empty.
std::string load_all() {
    std::string error;
    for (Library* l : {&avutil, &avcodec, &avformat, &swscale})
        if (!l->library.open(l->file, error)) return "cannot load FFmpeg: " + error;
    std::string missing;
#define TAROT_FFMPEG_FIND(lib, name) lib.library.find(#name, name, missing);
    TAROT_FFMPEG_FUNCTIONS(TAROT_FFMPEG_FIND)
#undef TAROT_FFMPEG_FIND
    return missing.empty() ? std::string() : "FFmpeg's libraries lack " + missing;
}

}  // namespace

bool load(std::string& error) {
    static const std::string failure = load_all();  // once per process, thread-safe
    error = failure;
    return failure.empty();
}

}  // namespace engine::detail::ff
