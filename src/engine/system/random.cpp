// The shared generator: a 64-bit Mersenne Twister seeded from std::random_device. Seeds of 128
// bits come from getentropy(3) (the system's getrandom, the browser's crypto.getRandomValues) unless
// the generator was seeded for a reproducible run.
#include "platform/random.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "platform/error.h"

namespace engine {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g{[] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }()};
    return g;
}

bool seeded_for_replay = false;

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

void seed_random(std::uint64_t seed) {
    generator().seed(seed);
    seeded_for_replay = true;
}

std::array<std::uint8_t, 16> os_random_bytes() {
    std::array<std::uint8_t, 16> bytes{};
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw Error(std::string("getentropy: no random bytes from the system: ") + std::strerror(errno));
    return bytes;
}

std::array<std::uint8_t, 16> random_seed_bytes() {
    if (!seeded_for_replay) return os_random_bytes();
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = generator()();
        for (std::size_t b = 0; b < 8; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (56 - 8 * b));
    }
    return bytes;
}

}  // namespace engine
