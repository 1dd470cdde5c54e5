// The additive rotation library (platform/spin.h): turns objects about their own axes by given Euler
// angles with an exponential ease-out, one frame's step at a time. No libraries.
#include "platform/spin.h"

#include <cstdint>

#include "engine/tween/host.h"
#include "engine/tween/tween.h"
#include "platform/easing.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace engine {
namespace {

struct Spin {
    Vec3 angles;
    std::int64_t start_ticks;
    double seconds;
    float applied = 0;  // eased amount already turned, 0 to 1

    bool advance(Object& object) {
        const double elapsed = static_cast<double>(time_ticks() - start_ticks) / ticks_per_second;
        if (seconds > 0 && elapsed <= 0) return true;
        const bool done = seconds <= 0 || elapsed >= seconds;
        const float amount = done ? 1.f : ease(Ease::out_expo, static_cast<float>(elapsed / seconds));
        const Vec3 step = angles * (amount - applied);
        applied = amount;
        object.set_local_rotation(object.local_rotation() * Quat::from_euler(step));
        return !done;
    }
};

using SpinHost = detail::AnimationHost<Spin>;

}  // namespace

namespace spin {

void rotate_by(Object& object, Vec3 euler_degrees, double seconds) {
    SpinHost::on(object).add(Spin{euler_degrees, time_ticks(), seconds});
}

bool is_spinning(const Object& object) {
    const auto* host = SpinHost::find(object);
    return host && host->running();
}

}  // namespace spin

namespace detail {
void register_spin_host() { register_component<SpinHost>("engine.SpinHost"); }
void advance_spins() { SpinHost::advance_all(); }
}  // namespace detail

}  // namespace engine
