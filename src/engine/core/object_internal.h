// Engine internals over objects, components and scenes: what the loader, the scene manager, the
// scheduler and the frame loop need beyond the public headers. Not for app code.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {

// A set of root objects: the active scene, the persistent objects, or a scene being loaded.
class Scene {
  public:
    std::string name;
    std::vector<std::unique_ptr<Object>> roots;
    bool live = false;  // its objects get hooks (false while a file is being built)
};

struct ObjectAccess {
    static std::vector<std::unique_ptr<Object>>& children(Object& o) { return o.children_; }
    static std::vector<std::unique_ptr<Component>>& components(Object& o) { return o.components_; }
    static void set_parent_pointer(Object& o, Object* parent) {
        o.parent_ = parent;
        o.mark_world_dirty();
    }
    static void set_scene(Object& o, Scene* scene);  // the whole subtree
    static void mark_destroyed(Object& o) { o.destroyed_ = true; }
    static void copy_transform(Object& to, const Object& from) {
        to.local_position_ = from.local_position_;
        to.local_euler_ = from.local_euler_;
        to.local_rotation_ = from.local_rotation_;
        to.local_scale_ = from.local_scale_;
        to.mark_world_dirty();
    }
};

struct ComponentAccess {
    static void attach(Component& c, Object& o, const TypeInfo& type) {
        c.object_ = &o;
        c.type_ = &type;
    }
    // A fresh copy: fields kept, lifecycle and sequences not.
    static void reset_lifecycle(Component& c) {
        c.removed_ = c.created_done_ = c.started_ = false;
        c.tasks_.clear();
    }
    static bool created(const Component& c) { return c.created_done_; }
    static void set_created(Component& c) { c.created_done_ = true; }
    static bool started(const Component& c) { return c.started_; }
    static void set_started(Component& c) { c.started_ = true; }
    static void set_removed(Component& c) { c.removed_ = true; }
    static std::vector<detail::Task*>& tasks(Component& c) { return c.tasks_; }
};

namespace detail {

// Logs an error that a hook or handler of `c` threw, naming `what` (created, update, a handler...).
void report_failure(std::string_view what, const Component& c, const std::exception_ptr& error);
// Runs `f`; what it throws is logged, not passed on (one failing component must not stop the frame).
template <class F>
void guarded(std::string_view what, const Component& c, F&& f) {
    try {
        f();
    } catch (...) {
        report_failure(what, c, std::current_exception());
    }
}

// The created hooks not yet run in the subtree, for the objects active in the hierarchy, parents
// before children, components in order. Nothing happens unless the object's scene is live.
void run_created_hooks(Object& root);
// Ends the step sequences of every component in the subtree.
void end_sequences(Object& root);
// Puts a built tree (from a file or a copy) into `scene`: at its root when parent is null.
Object* attach(std::unique_ptr<Object> object, Scene& scene, Object* parent);
// Takes the object and its subtree out at once (destroy()).
void destroy_object(Object& object);
// Deep copy of an object with its subtree and components, references re-targeted, not attached.
std::unique_ptr<Object> copy_tree(const Object& original);
// Visits the objects of a scene, parents first. `visit` returns false to skip the subtree.
void walk(const Scene& scene, const std::function<bool(Object&)>& visit);
void walk(Object& root, const std::function<bool(Object&)>& visit);

}  // namespace detail
}  // namespace engine
