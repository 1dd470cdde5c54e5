// The shared generator: a 64-bit Mersenne Twister seeded from std::random_device.
#include "platform/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g{[] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }()};
    return g;
}

// Steps of the closed real range: 2^24 + 1 equally likely points from min to max, both included.
constexpr std::int64_t real_steps = std::int64_t{1} << 24;

}  // namespace

int random_range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, max_exclusive - 1);
    return d(generator());
}

float random_range(float min, float max_inclusive) {
    std::uniform_int_distribution<std::int64_t> d(0, real_steps);
    const double t = static_cast<double>(d(generator())) / static_cast<double>(real_steps);
    return static_cast<float>(min + (static_cast<double>(max_inclusive) - min) * t);
}

void seed_random(std::uint64_t seed) { generator().seed(seed); }

}  // namespace engine
