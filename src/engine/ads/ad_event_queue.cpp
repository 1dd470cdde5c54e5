// The advert event queue (engine/ads/ad_event_queue.h). One mutex guards the entries; delivery takes
// the due ones out under it and runs them without it, so a handler may post again.
#include "engine/ads/ad_event_queue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"

namespace engine::detail {
namespace {

struct Entry {
    std::weak_ptr<void> alive;
    std::int64_t due_ticks;
    std::function<void()> deliver;
};

struct Queue {
    std::mutex mutex;
    std::vector<Entry> entries;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void post_ad_event(std::weak_ptr<void> alive, std::int64_t due_ticks, std::function<void()> deliver) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.entries.push_back({std::move(alive), due_ticks, std::move(deliver)});
}

void deliver_ad_events() {
    std::vector<Entry> due;
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        const std::int64_t now = time_ticks();
        std::vector<Entry> later;
        for (Entry& e : q.entries) {
            if (e.alive.expired()) continue;
            (e.due_ticks <= now ? due : later).push_back(std::move(e));
        }
        q.entries = std::move(later);
    }
    for (Entry& e : due) {
        if (e.alive.expired()) continue;
        try {
            e.deliver();
        } catch (const std::exception& error) {
            log_engine(std::string("an advert event handler failed: ") + error.what());
        }
    }
}

}  // namespace engine::detail
