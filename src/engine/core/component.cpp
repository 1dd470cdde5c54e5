// Components (platform/component.h): the base class's sequences and the registry of component types.
// The registry also holds the engine's built-in types (engine/core/world.cpp), registered on first use.
#include "platform/component.h"

#include <cxxabi.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/object_internal.h"
#include "engine/core/scheduler.h"
#include "engine/core/world_internal.h"
#include "platform/log.h"
#include "platform/object.h"

namespace engine {

// [SECTION] the base class

Component::~Component() {
    // Walks a copy of the list, so the loop stays valid if ending a task changes tasks_.
    for (detail::Task* t : std::vector<detail::Task*>(tasks_)) detail::end_task(*t);
}

bool Component::active_and_enabled() const noexcept {
    return enabled_ && !removed_ && object_ && object_->active_in_hierarchy();
}

Routine Component::start() { return {}; }

void Component::launch(Routine routine, std::string name, const char* file, unsigned line) {
    if (!routine.valid()) return;
    if (name.empty()) name = std::filesystem::path(file).filename().string() + ":" + std::to_string(line);
    // Deactivating or destroying an object ends its sequences, so one launched on such an object
    // is refused here, or it would run where the others were ended.
    if (removed_ || !object_ || !object_->active_in_hierarchy()) {
        log_engine("step sequence \"" + name + "\" of " + type_->name + " on \"" +
                   (object_ ? object_->path() : "") +
                   "\" was not started: its object is inactive or destroyed");
        return;
    }
    detail::launch_task(*this, std::move(routine), std::move(name));
}

void Component::stop_all_routines() {
    for (detail::Task* t : std::vector<detail::Task*>(tasks_)) detail::end_task(*t);
}

// [SECTION] the registry

const FieldInfo* TypeInfo::field(std::string_view field_name) const {
    for (const FieldInfo& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

const Handler* TypeInfo::handler(std::string_view handler_name) const {
    auto it = handlers.find(handler_name);
    return it == handlers.end() ? nullptr : &it->second;
}

namespace detail {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    bool world_types_done = false;
};

Registry& raw_registry() {
    static Registry r;
    return r;
}

Registry& registry() {
    Registry& r = raw_registry();
    if (!r.world_types_done) {
        // Set before the call, so that an add_type() made while the built-in types register gets
        // the registry back instead of starting the registration again.
        r.world_types_done = true;
        register_world_components();
    }
    return r;
}

}  // namespace

TypeInfo& add_type(std::string name, std::type_index type) {
    Registry& r = registry();
    // Names and C++ types pair one to one, which both lookups rely on. The same pair again is
    // refilled in place, so pointers to its TypeInfo stay valid; a pair that matches an entry by
    // half is a programming error and throws.
    for (TypeInfo& t : r.types) {
        if (t.name == name && t.cpp_type == type) {
            t = TypeInfo{};  // registering again describes it afresh
            t.name = std::move(name);
            t.cpp_type = type;
            return t;
        }
        if (t.name == name)
            throw std::logic_error("register_component: the name \"" + name +
                                   "\" is taken by another type (" + type_label(t.cpp_type) + ")");
        if (t.cpp_type == type)
            throw std::logic_error("register_component: " + type_label(type) +
                                   " is registered already as \"" + t.name + "\"");
    }
    TypeInfo& t = r.types.emplace_back();
    t.name = std::move(name);
    t.cpp_type = type;
    return t;
}

const TypeInfo& type_by_cpp(std::type_index type) {
    for (const TypeInfo& t : registry().types)
        if (t.cpp_type == type) return t;
    throw std::logic_error("component type " + type_label(type) +
                           " is not registered; call engine::register_component<T>(\"Name\") at start");
}

std::string type_label(std::type_index type) {
    // Reads the raw registry, so that making an error text does not itself set off the
    // registration of the built-in types.
    for (const TypeInfo& t : raw_registry().types)
        if (t.cpp_type == type) return t.name;
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace detail

const TypeInfo* find_component_type(std::string_view name) {
    for (const TypeInfo& t : detail::registry().types)
        if (t.name == name) return &t;
    return nullptr;
}

std::vector<const TypeInfo*> component_types() {
    std::vector<const TypeInfo*> out;
    // The pointers stay good when more types are added, since a deque does not move its elements
    // as it grows at the end. The order is that of registration.
    for (const TypeInfo& t : detail::registry().types) out.push_back(&t);
    return out;
}

}  // namespace engine
