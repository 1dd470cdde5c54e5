// The one shared random generator of the process, seeded from the operating system at start.
// Integer ranges exclude their upper bound; real ranges include both ends.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

[[nodiscard]] int random_range(int min, int max_exclusive);        // min when max_exclusive <= min
[[nodiscard]] float random_range(float min, float max_inclusive);  // both ends can come out
// Only the --seed automation option calls this, for reproducible runs (and tests).
void seed_random(std::uint64_t seed);

// 16 bytes for a 128-bit seed: from the operating system's random source (getrandom), or, once
// seed_random has been called, drawn from the shared generator, so that seeded runs repeat.
// Throws engine::Error when the operating system gives no random bytes.
[[nodiscard]] std::array<std::uint8_t, 16> random_seed_bytes();
// Always from the operating system's random source. Throws engine::Error when it fails.
[[nodiscard]] std::array<std::uint8_t, 16> os_random_bytes();

}  // namespace engine
