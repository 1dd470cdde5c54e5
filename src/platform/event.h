// Events: lists of listeners without arguments.
//
// A scene file fills an event field with listeners, each the path of an object and the name of a
// handler on it:
//
//   "OnAdLoadedEvent": [["/0_SceneManager", "onAdLoaded"]]
//
// Code adds functions with add_listener. raise() calls the scene listeners first, in order (every
// component of the target object that has the handler runs it, as send_message does), then the
// functions. Targets are looked up by path when the event is raised, so a listener whose object has
// gone with its scene is skipped (and logged) instead of reaching a dead object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

namespace engine {

struct EventListener {
    std::string target_path;  // "/root/child"
    std::string function_name;
};

class Event {
  public:
    std::vector<EventListener> listeners;

    void add_listener(std::function<void()> listener) { functions_.push_back(std::move(listener)); }
    void raise() const;
    [[nodiscard]] std::size_t listener_count() const noexcept { return listeners.size() + functions_.size(); }

  private:
    std::vector<std::function<void()>> functions_;
};

// A listener is written [path, handler] in scene files.
template <>
struct FieldTraits<EventListener> {
    static void read(EventListener& m, FieldSource& s) {
        if (s.array_size() != 2) s.fail("expected a listener [\"/object/path\", \"handler\"]");
        m.target_path = s.element(0).read_string();
        m.function_name = s.element(1).read_string();
        if (!m.target_path.starts_with('/')) s.fail("a listener's object path starts with \"/\"");
    }
};
template <>
struct FieldTraits<Event> {
    static void read(Event& m, FieldSource& s) {
        FieldTraits<std::vector<EventListener>>::read(m.listeners, s);
    }
};

}  // namespace engine
