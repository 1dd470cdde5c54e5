// Clips opened on threads of their own (engine/video/clip_opening.h).
#include "engine/video/clip_opening.h"

#include <chrono>
#include <set>

namespace engine::detail {
namespace {

// The openings alive, touched on the main thread only.
std::set<ClipOpening*>& openings() {
    static std::set<ClipOpening*> all;
    return all;
}

}  // namespace

ClipOpening::ClipOpening(std::filesystem::path file) : file_(std::move(file)) { openings().insert(this); }

ClipOpening::~ClipOpening() { openings().erase(this); }

void ClipOpening::launch() {
    if (!decoder_.valid())
        decoder_ =
            std::async(std::launch::async, [file = file_] { return std::make_unique<VideoDecoder>(file); });
}

bool ClipOpening::ended() {
    launch();
    return decoder_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ClipOpening::wait() {
    launch();
    decoder_.wait();
}

void settle_clip_openings() {
    for (ClipOpening* opening : openings()) opening->wait();
}

}  // namespace engine::detail
