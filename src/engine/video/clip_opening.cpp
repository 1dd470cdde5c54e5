// Clips opened on threads of their own (engine/video/clip_opening.h).
#include "engine/video/clip_opening.h"

#include <chrono>
#include <set>

namespace engine::detail {
namespace {

// The openings alive, touched on the main thread only.
std::set<const ClipOpening*>& openings() {
    static std::set<const ClipOpening*> all;
    return all;
}

}  // namespace

ClipOpening::ClipOpening(const std::filesystem::path& file)
    : decoder_(std::async(std::launch::async, [file] { return std::make_unique<VideoDecoder>(file); })) {
    openings().insert(this);
}

ClipOpening::~ClipOpening() { openings().erase(this); }

bool ClipOpening::ended() const {
    return decoder_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void settle_clip_openings() {
    for (const ClipOpening* opening : openings()) opening->wait();
}

}  // namespace engine::detail
