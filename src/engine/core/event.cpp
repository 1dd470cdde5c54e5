// Events (platform/event.h): listeners named in scene files, then functions added in code.
#include "platform/event.h"

#include "platform/log.h"
#include "platform/object.h"

namespace engine {

void Event::raise() const {
    // Copies, so that a listener may change the event it is called from.
    const std::vector<EventListener> named = listeners;
    const std::vector<std::function<void()>> functions = functions_;
    for (const EventListener& l : named) {
        Object* target = find_object_by_path(l.target_path);
        if (!target) {
            log_engine("event listener \"" + l.target_path + "\" / " + l.function_name +
                       ": no such object now; skipped");
            continue;
        }
        if (target->send_message(l.function_name) == 0)
            log_engine("event listener \"" + l.target_path + "\": no component has the handler \"" +
                       l.function_name + "\"");
    }
    for (const auto& f : functions) f();
}

}  // namespace engine
