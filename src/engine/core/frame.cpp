// The frame hooks of engine/core/frame.h.
#include "engine/core/frame.h"

#include <array>
#include <vector>

namespace engine {
namespace {

// Keeps one list of functions per phase and calls it in insertion order; the phase's enum value is
// the index, so the array size must match FramePhase.
std::array<std::vector<std::function<void()>>, 3>& hooks() {
    static std::array<std::vector<std::function<void()>>, 3> h;
    return h;
}

}  // namespace

void add_frame_hook(FramePhase phase, std::function<void()> hook) {
    hooks()[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

namespace detail {
void run_frame_hooks(FramePhase phase) {
    // A hook must not add to its own phase: growing the vector would invalidate this loop.
    for (const auto& hook : hooks()[static_cast<std::size_t>(phase)]) hook();
}
}  // namespace detail

}  // namespace engine
