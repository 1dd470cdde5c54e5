// The queue that brings advert events to the main thread: networks post from any thread, and the
// queue delivers what is due at the start of each frame (the input phase, after the UI's taps).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::detail {

// Runs `deliver` at the start of the first frame whose game time (in ticks) is at least `due_ticks`,
// unless `alive` has expired by then. Entries of one frame run in the order posted; what they post
// waits for a later frame. Thread-safe.
void post_ad_event(std::weak_ptr<void> alive, std::int64_t due_ticks, std::function<void()> deliver);
// Delivers what is due now (the input-phase frame hook of install_ads).
void deliver_ad_events();

}  // namespace engine::detail
