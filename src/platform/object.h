// Scene objects: a tree of named, tagged objects with transforms and components.
//
// Objects are owned by their scene (or by the persistent set, or by the template store) and by their
// parent. destroy() takes an object out at once: it leaves its parent, lookups no longer find it,
// its components get no more calls and its step sequences end. Its memory is released at the end of
// the frame, so code that is running when it destroys an object may finish safely. Keep no pointer
// to a destroyed object past the frame; objects that may disappear are looked up again by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"

namespace engine {

class Component;
class Scene;
class TypeInfo;

class Object {
  public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // [SECTION] identity
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] std::string path() const;  // "/root/child/grandchild"
    [[nodiscard]] bool destroyed() const noexcept { return destroyed_; }
    [[nodiscard]] bool persistent() const noexcept;  // kept across scene loads

    // [SECTION] activity
    [[nodiscard]] bool active_self() const noexcept { return active_; }
    [[nodiscard]] bool active_in_hierarchy() const noexcept;
    // Activating runs the pending created hooks of the subtree; deactivating ends its step sequences.
    void set_active(bool active);

    // [SECTION] hierarchy
    [[nodiscard]] Object* parent() const noexcept { return parent_; }
    // Moves the object under `parent` (nullptr: the root of its scene). keep_world_pose keeps its world
    // position, rotation and scale; otherwise its local values stay.
    void set_parent(Object* parent, bool keep_world_pose = true);
    [[nodiscard]] std::size_t child_count() const noexcept { return children_.size(); }
    [[nodiscard]] Object* child(std::size_t index) const { return children_.at(index).get(); }
    [[nodiscard]] Object* find_child(std::string_view name) const;  // direct child, first by index
    // A path relative to this object ("a/b"); "" is the object itself.
    [[nodiscard]] Object* find_path(std::string_view relative_path) const;
    [[nodiscard]] bool is_descendant_of(const Object& ancestor) const;

    // [SECTION] transform (local values are relative to the parent; world values are derived)
    [[nodiscard]] Vec3 local_position() const noexcept { return local_position_; }
    void set_local_position(Vec3 p);
    [[nodiscard]] Vec3 local_euler() const noexcept { return local_euler_; }  // as last set
    void set_local_euler(Vec3 degrees);
    [[nodiscard]] Quat local_rotation() const noexcept { return local_rotation_; }
    void set_local_rotation(Quat q);
    [[nodiscard]] Vec3 local_scale() const noexcept { return local_scale_; }
    void set_local_scale(Vec3 s);

    [[nodiscard]] Vec3 position() const;
    void set_position(Vec3 world);
    [[nodiscard]] Quat rotation() const;
    void set_rotation(Quat world);
    [[nodiscard]] Vec3 euler() const { return rotation().to_euler(); }
    void set_euler(Vec3 world_degrees) { set_rotation(Quat::from_euler(world_degrees)); }
    [[nodiscard]] Vec3 lossy_scale() const;  // product of the local scales up the tree

    [[nodiscard]] Mat4 local_to_world() const;
    [[nodiscard]] Mat4 world_to_local() const { return local_to_world().inverse(); }
    [[nodiscard]] Vec3 transform_point(Vec3 local) const { return local_to_world().transform_point(local); }
    [[nodiscard]] Vec3 inverse_transform_point(Vec3 world) const {
        return world_to_local().transform_point(world);
    }

    // [SECTION] components
    template <class T>
    T* add_component();
    Component* add_component(const TypeInfo& type);
    template <class T>
    [[nodiscard]] T* get_component() const;  // first enabled-or-not component of type T or derived
    template <class T>
    [[nodiscard]] std::vector<T*> get_components() const;
    [[nodiscard]] Component* get_component(std::string_view type_name) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return components_;
    }
    // Destroys one component at once (its step sequences end).
    void destroy_component(Component* component);
    // Calls the handler `handler` of every component of this object that has one; returns how many.
    std::size_t send_message(std::string_view handler, Object* argument = nullptr);

    // The scene this object lives in (nullptr for templates).
    [[nodiscard]] Scene* scene() const noexcept { return scene_; }

  private:
    friend class Scene;
    friend struct ObjectAccess;  // engine internals (engine/core/object_internal.h)
    void mark_world_dirty() const;

    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    bool created_done_ = false;  // the created hooks have run
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_position_{};
    Vec3 local_euler_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
    mutable Mat4 world_cache_{};
    mutable bool world_dirty_ = true;
};

// [SECTION] scene-wide operations on the objects of the active scene and the persistent ones
// The first active object with this name, in hierarchy order (persistent objects after the scene's).
[[nodiscard]] Object* find_object(std::string_view name);
// A path from the root: "/0_SceneManager/uis/btnX".
[[nodiscard]] Object* find_object_by_path(std::string_view path);
// Every active object with this tag, in hierarchy order.
[[nodiscard]] std::vector<Object*> find_objects_with_tag(std::string_view tag);
// A new empty object at the root of the active scene, or under `parent`.
Object* create_object(std::string name, Object* parent = nullptr);
// Copies `original` with its subtree and components into the active scene, under `parent` (nullptr:
// the root) with the original's local pose. References between objects inside the copied subtree
// point to the copies. The copy is named original's name + "(Clone)".
Object* instantiate(const Object& original, Object* parent = nullptr);
// Takes the object and its subtree out at once (see the file comment).
void destroy(Object* object);
// Keeps a root object, with its subtree, alive across every later scene load.
void keep_across_scenes(Object* object);

}  // namespace engine

#include "platform/component.h"  // the template members above need Component

namespace engine {
template <class T>
T* Object::add_component() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(add_component(type_of<T>()));
}
template <class T>
T* Object::get_component() const {
    for (const auto& c : components_)
        if (!c->removed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->removed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
}  // namespace engine

namespace engine {
template <class T>
T* Component::get_component() const {
    return object().get_component<T>();
}
}  // namespace engine
