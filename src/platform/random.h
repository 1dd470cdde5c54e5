// The one shared random generator of the process, seeded from the operating system at start.
// Integer ranges exclude their upper bound; real ranges include both ends.
#pragma once

#include <cstdint>

namespace engine {

[[nodiscard]] int random_range(int min, int max_exclusive);        // min when max_exclusive <= min
[[nodiscard]] float random_range(float min, float max_inclusive);  // both ends can come out
// Only the --seed automation option calls this, for reproducible runs (and tests).
void seed_random(std::uint64_t seed);

}  // namespace engine
