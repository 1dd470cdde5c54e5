// Scene objects: identity, activity, hierarchy, transforms and components (platform/object.h), and
// the scene-wide operations on them: find, create, copy, destroy, keep across scenes.
//
// Structural changes take effect at once (a destroyed object leaves its parent and every lookup);
// the memory of destroyed objects and components is freed at the end of the frame, so a pass that
// holds pointers to them may finish safely (see docs/lifecycle.md).
//
// [SECTION] helpers
// [SECTION] identity and activity
// [SECTION] hierarchy
// [SECTION] transform
// [SECTION] components
// [SECTION] created hooks, sequences, walking
// [SECTION] copying
// [SECTION] scene-wide operations
#include "platform/object.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/engine_state.h"
#include "engine/core/object_internal.h"
#include "platform/error.h"
#include "platform/log.h"

namespace engine {

// [SECTION] helpers
namespace {

using ObjectList = std::vector<std::unique_ptr<Object>>;

// The list that owns `o`: its parent's children or its scene's roots.
ObjectList* owner_list(Object& o) {
    // The parent comes first because a child also has a scene but is not among its roots. A
    // template's root has neither, and take_out() turns the null into an error.
    if (o.parent()) return &ObjectAccess::children(*o.parent());
    if (o.scene()) return &o.scene()->roots;
    return nullptr;
}

std::unique_ptr<Object> take_out(Object& o) {
    ObjectList* list = owner_list(o);
    if (!list)
        throw Error("object \"" + o.path() + "\" belongs to no scene and cannot be moved or destroyed");
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end())
        throw std::logic_error("object \"" + o.path() + "\" is missing from its parent's children");
    // Ownership moves out before the erase, which would otherwise delete the object.
    std::unique_ptr<Object> owned = std::move(*it);
    list->erase(it);
    // scene_ keeps naming the old scene. set_parent() compares it with the target to decide
    // whether the subtree needs a new one.
    ObjectAccess::set_parent_pointer(o, nullptr);
    return owned;
}

Vec3 divide_scale(Vec3 s, Vec3 by) {
    // A zero scale cannot be undone, so that axis keeps its value: 6 by 2 gives 3, but 6 by 0
    // gives 6.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    return {div(s.x, by.x), div(s.y, by.y), div(s.z, by.z)};
}

void collect(Object& root, std::vector<Object*>& out) {
    // Parents are listed before their children; destroy_object() walks this list backwards and
    // depends on that order.
    out.push_back(&root);
    for (std::size_t i = 0; i < root.child_count(); ++i) collect(*root.child(i), out);
}

}  // namespace

void ObjectAccess::set_scene(Object& o, Scene* scene) {
    o.scene_ = scene;
    // A whole subtree shares one scene pointer, so lookups from any child find the same scene as
    // from its root.
    for (auto& c : o.children_) set_scene(*c, scene);
}

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

// [SECTION] identity and activity

std::string Object::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

bool Object::persistent() const noexcept { return scene_ && scene_ == detail::state().persistent.get(); }

bool Object::active_in_hierarchy() const noexcept {
    // One inactive ancestor is enough to make the object inactive. For destruction its own flag
    // will do, because destroy_object() marks the whole subtree.
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void Object::set_active(bool active) {
    if (active == active_) return;
    // Must be read before the flag changes, or the object would already look inactive. Under an
    // inactive parent both tests below fail, and just the flag changes.
    const bool was_active = active_in_hierarchy();
    active_ = active;
    if (was_active && !active) detail::end_sequences(*this);
    // Runs the hooks still waiting in this subtree; components that had theirs earlier are passed
    // over, so switching off and on does not repeat them.
    if (active && active_in_hierarchy()) detail::run_created_hooks(*this);
}

// [SECTION] hierarchy

void Object::set_parent(Object* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    if (destroyed_) throw Error("set_parent: object \"" + path() + "\" has been destroyed");
    // A cycle would make the walks up the parents, such as path() and active_in_hierarchy(), run
    // without end.
    if (parent && (parent == this || parent->is_descendant_of(*this)))
        throw Error("set_parent: \"" + parent->path() + "\" is \"" + path() +
                    "\" or one of its children; an object cannot be put under itself");
    if (parent && parent->destroyed_)
        throw Error("set_parent: the new parent \"" + parent->path() + "\" has been destroyed");
    // Without a new parent the object becomes a root of the scene it is already in. Templates have
    // no scene, which is how they are told apart here.
    Scene* target = parent ? parent->scene_ : scene_;
    if (!target || !scene_)
        throw Error("set_parent: \"" + path() +
                    "\" or its new parent is a template; copy it with instantiate()");

    // Activity and world pose are worked out through the old parent, so they are read before the
    // move. The checks that throw for a bad parent come earlier still and leave the hierarchy as
    // it was.
    const bool was_active = active_in_hierarchy();
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 world_scale = lossy_scale();

    std::unique_ptr<Object> owned = take_out(*this);
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        target->roots.push_back(std::move(owned));
    }
    ObjectAccess::set_parent_pointer(*this, parent);
    if (target != scene_) ObjectAccess::set_scene(*this, target);

    if (keep_world_pose) {
        // These setters convert through the new parent, so the link has to be in place by now.
        // Scale is divided axis by axis: a world scale of 2 under a parent scaled by 4 becomes a
        // local 0.5.
        set_position(pos);
        set_rotation(rot);
        set_local_scale(parent ? divide_scale(world_scale, parent->lossy_scale()) : world_scale);
    }
    // Only a change of activity matters: moving between two active parents leaves the sequences
    // running and calls no hooks.
    const bool now_active = active_in_hierarchy();
    if (was_active && !now_active) detail::end_sequences(*this);
    if (!was_active && now_active) detail::run_created_hooks(*this);
}

Object* Object::find_child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::find_path(std::string_view relative_path) const {
    const Object* o = this;
    while (o && !relative_path.empty()) {
        const std::size_t slash = relative_path.find('/');
        // With no slash left, substr() takes the whole remainder as the last name. "Hand/Card"
        // looks for "Hand" and then "Card" below it; an empty path gives the object itself, and a
        // missing step ends the loop with null.
        o = o->find_child(relative_path.substr(0, slash));
        relative_path =
            slash == std::string_view::npos ? std::string_view() : relative_path.substr(slash + 1);
    }
    return const_cast<Object*>(o);
}

bool Object::is_descendant_of(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// [SECTION] transform

void Object::mark_world_dirty() const {
    // This holds because local_to_world() cleans the parent before the child, so a clean object
    // never sits below a dirty one. Clearing the flag elsewhere without the parent's would leave
    // stale matrices below.
    if (world_dirty_) return;  // its subtree is dirty already
    world_dirty_ = true;
    for (const auto& c : children_) c->mark_world_dirty();
}

void Object::set_local_position(Vec3 p) {
    local_position_ = p;
    mark_world_dirty();
}

void Object::set_local_euler(Vec3 degrees) {
    // Keeps the degrees just as given, while set_local_rotation() has to derive them from the
    // quaternion.
    local_euler_ = degrees;
    local_rotation_ = Quat::from_euler(degrees);
    mark_world_dirty();
}

void Object::set_local_rotation(Quat q) {
    // Brings the quaternion to length 1, so (0, 0, 0, 2) becomes (0, 0, 0, 1). One of length zero
    // has no direction and is replaced by the default Quat instead of dividing by zero.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    local_rotation_ = n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat{};
    local_euler_ = local_rotation_.to_euler();
    mark_world_dirty();
}

void Object::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_world_dirty();
}

Mat4 Object::local_to_world() const {
    if (world_dirty_) {
        const Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
        // The parent's matrix stands on the left, so a point is first placed by the local
        // transform and then by the parent's.
        world_cache_ = parent_ ? parent_->local_to_world() * local : local;
        world_dirty_ = false;
    }
    return world_cache_;
}

Vec3 Object::position() const {
    const Mat4 m = local_to_world();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Object::set_position(Vec3 world) {
    set_local_position(parent_ ? parent_->inverse_transform_point(world) : world);
}

// Multiplied up the chain of parents and not read from the world matrix, which has scale mixed
// into it.
Quat Object::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

void Object::set_rotation(Quat world) {
    // Solves world = parent * local for local, so the inverse has to be on the left to match
    // rotation().
    set_local_rotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Object::lossy_scale() const {
    // Multiplies scales axis by axis and ignores rotation, so it is an approximation where a
    // turned child sits under an unevenly scaled parent.
    return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

// [SECTION] components

Component* Object::add_component(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.make();
    Component* raw = c.get();
    // Attached before the hook runs, so that created() can already use its object and type.
    ComponentAccess::attach(*raw, *this, type);
    components_.push_back(std::move(c));
    // In a template, in a scene that is not live or on an inactive object the hook waits;
    // run_created_hooks() calls it later.
    if (scene_ && scene_->live && active_in_hierarchy()) {
        ComponentAccess::set_created(*raw);
        detail::guarded("created", *raw, [&] { raw->created(); });
    }
    return raw;
}

Component* Object::get_component(std::string_view type_name) const {
    for (const auto& c : components_)
        if (!c->removed() && c->type().name == type_name) return c.get();
    return nullptr;
}

void Object::destroy_component(Component* component) {
    // Null, a component removed earlier and one that belongs to another object are all ignored, so
    // a second call does nothing.
    if (!component || component->removed() || &component->object() != this) return;
    // Marked first: a destroyed hook that removes its own component again returns at the check
    // above, and launch() refuses to start new sequences on it.
    ComponentAccess::set_removed(*component);
    component->stop_all_routines();
    // The hooks come in pairs: a component whose created hook was not run gets no destroyed hook
    // either.
    if (ComponentAccess::created(*component))
        detail::guarded("destroyed", *component, [&] { component->destroyed(); });
    detail::state().objects_with_removed_components.push_back(this);
}

std::size_t Object::send_message(std::string_view handler, Object* argument) {
    // Targets are gathered first because a handler may add components and so move the list. One
    // removed by an earlier handler is skipped but still counted in the result; zero means that no
    // component had the handler, which Event::raise() reports.
    std::vector<Component*> targets;
    for (const auto& c : components_)
        if (!c->removed() && c->type().handler(handler)) targets.push_back(c.get());
    for (Component* c : targets)
        if (!c->removed()) detail::guarded(handler, *c, [&] { (*c->type().handler(handler))(*c, argument); });
    return targets.size();
}

// [SECTION] created hooks, sequences, walking
namespace detail {

void report_failure(std::string_view what, const Component& c, const std::exception_ptr& error) {
    std::string text;
    try {
        // An exception_ptr cannot be looked into directly; throwing it again lets the catch
        // clauses pick out its message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "an exception that is not a std::exception";
    }
    log_engine(std::string(what) + " of " + c.type().name + " on \"" + c.object().path() +
               "\" failed: " + text);
}

void run_created_hooks(Object& root) {
    if (!root.scene() || !root.scene()->live || !root.active_in_hierarchy()) return;
    // Collected first, since a created hook may add components to this object. Those added while
    // it is active get their hook from add_component().
    std::vector<Component*> pending;
    for (const auto& c : root.components())
        if (!c->removed() && !ComponentAccess::created(*c)) pending.push_back(c.get());
    for (Component* c : pending) {
        // An earlier hook may have removed this component, run its hook by switching the object
        // off and on, or left the object inactive. In the last case the rest stay pending until it
        // is activated again.
        if (c->removed() || ComponentAccess::created(*c) || !root.active_in_hierarchy()) continue;
        ComponentAccess::set_created(*c);
        guarded("created", *c, [&] { c->created(); });
    }
    // Children follow after the object's own hooks, so a parent is set up first and children added
    // by its hooks are included.
    std::vector<Object*> children;
    for (std::size_t i = 0; i < root.child_count(); ++i) children.push_back(root.child(i));
    // A hook of one child may have destroyed or moved another; such a child is left out here, as
    // it is no longer part of this subtree.
    for (Object* child : children)
        if (!child->destroyed() && child->parent() == &root) run_created_hooks(*child);
}

void end_sequences(Object& root) {
    for (const auto& c : root.components()) c->stop_all_routines();
    for (std::size_t i = 0; i < root.child_count(); ++i) end_sequences(*root.child(i));
}

Object* attach(std::unique_ptr<Object> object, Scene& scene, Object* parent) {
    // The plain pointer is taken before ownership moves into the list, after which the unique_ptr
    // is empty.
    Object* raw = object.get();
    ObjectAccess::set_scene(*raw, &scene);
    if (parent) {
        ObjectAccess::children(*parent).push_back(std::move(object));
    } else {
        scene.roots.push_back(std::move(object));
    }
    ObjectAccess::set_parent_pointer(*raw, parent);
    return raw;
}

void walk(Object& root, const std::function<bool(Object&)>& visit) {
    // False skips what lies below this object, not its siblings; a search that wants to stop must
    // keep returning false.
    if (!visit(root)) return;
    for (std::size_t i = 0; i < root.child_count(); ++i) walk(*root.child(i), visit);
}

void walk(const Scene& scene, const std::function<bool(Object&)>& visit) {
    for (const auto& r : scene.roots) walk(*r, visit);
}

// Takes the object out at once; see the file comment. Hooks run children before parents.
void destroy_object(Object& object) {
    // Lets a destroyed hook destroy its own object or a child of it again without effect.
    if (object.destroyed()) return;
    // For a template's root this throws before anything has been marked, so the object stays
    // whole.
    std::unique_ptr<Object> owned = take_out(object);
    std::vector<Object*> subtree;
    collect(object, subtree);
    // The whole subtree is marked and its sequences ended before the first hook runs, so no hook
    // sees a part of it that still looks alive.
    for (Object* o : subtree) {
        ObjectAccess::mark_destroyed(*o);
        for (const auto& c : o->components()) {
            c->stop_all_routines();
            ComponentAccess::set_removed(*c);
        }
    }
    // Backwards through the parent-first list: A with children B and C, and D under B, is listed
    // A, B, D, C and visited C, D, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (const auto& c : (*it)->components())
            if (ComponentAccess::created(*c)) guarded("destroyed", *c, [&] { c->destroyed(); });
    // Holding the subtree until the end of the frame keeps pointers to it valid for passes still
    // under way.
    state().dead_objects.push_back(std::move(owned));
}

// [SECTION] copying
namespace {

class TreeCopyMap final : public CopyMap {
  public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    Object* map(Object* original) const override {
        auto it = objects.find(original);
        // What lies outside the copied tree maps to itself, so a copy keeps pointing at the same
        // outside object as its original, while links within the tree lead to the copies.
        return it == objects.end() ? original : it->second;
    }
    Component* map(Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

std::unique_ptr<Object> copy_node(const Object& o, TreeCopyMap& map) {
    auto copy = std::make_unique<Object>(o.name());
    copy->set_tag(o.tag());
    ObjectAccess::copy_transform(*copy, o);
    // Done while the copy has no scene, components or children, so it sets the flag without
    // running hooks or ending sequences.
    if (!o.active_self()) copy->set_active(false);
    map.objects[&o] = copy.get();
    for (const auto& c : o.components()) {
        if (c->removed()) continue;
        std::unique_ptr<Component> cc = c->type().copy(*c);
        ComponentAccess::attach(*cc, *copy, c->type());
        // The copy takes over the original's state; resetting this part lets its own created hook
        // run once it joins a live scene.
        ComponentAccess::reset_lifecycle(*cc);
        map.components[c.get()] = cc.get();
        ObjectAccess::components(*copy).push_back(std::move(cc));
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        std::unique_ptr<Object> child = copy_node(*o.child(i), map);
        Object* raw = child.get();
        ObjectAccess::children(*copy).push_back(std::move(child));
        ObjectAccess::set_parent_pointer(*raw, copy.get());
    }
    return copy;
}

}  // namespace

std::unique_ptr<Object> copy_tree(const Object& original) {
    TreeCopyMap map;
    std::unique_ptr<Object> copy = copy_node(original, map);
    // A second pass, because a field may point to an object copied after its owner; the map is
    // complete only when the whole tree has been copied.
    for (const auto& [from, to] : map.components)
        for (const FieldInfo& f : to->type().fields)
            if (f.remap) f.remap(*to, map);
    return copy;
}

}  // namespace detail

// [SECTION] scene-wide operations
namespace {

template <class F>
Object* first_in_scenes(F&& match) {
    Object* found = nullptr;
    for (const Scene* s : {detail::state().active.get(), detail::state().persistent.get()}) {
        detail::walk(*s, [&](Object& o) {
            // An inactive object hides everything below it from the search. After a match this
            // also cuts short the rest of the walk, so the first match in depth-first order is
            // kept.
            if (found || !o.active_self()) return false;
            if (match(o)) found = &o;
            return !found;
        });
        if (found) return found;
    }
    return nullptr;
}

// The scene a new object under `parent` joins; throws for a parent that cannot take children.
Scene& scene_for_child(Object* parent, std::string_view operation) {
    // Without a parent the new object becomes a root of the active scene, not of the persistent
    // one.
    if (!parent) return *detail::state().active;
    if (parent->destroyed())
        throw Error(std::string(operation) + ": the parent \"" + parent->path() + "\" has been destroyed");
    if (!parent->scene())
        throw Error(std::string(operation) + ": the parent \"" + parent->path() +
                    "\" is a template; copy it into the scene with instantiate() first");
    return *parent->scene();
}

}  // namespace

Object* find_object(std::string_view name) {
    return first_in_scenes([&](const Object& o) { return o.name() == name; });
}

Object* find_object_by_path(std::string_view path) {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    // "/Table/Deck" splits into the root "Table" and the rest "Deck". For "/Table" the rest is
    // empty, and find_path() returns the root itself.
    const std::size_t slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots may share a name, so a path that fails under one is tried under the next. Inactive
    // objects are found too, unlike in find_object().
    for (const Scene* s : {detail::state().active.get(), detail::state().persistent.get()})
        for (const auto& r : s->roots)
            if (r->name() == root_name)
                if (Object* o = r->find_path(rest)) return o;
    return nullptr;
}

std::vector<Object*> find_objects_with_tag(std::string_view tag) {
    std::vector<Object*> out;
    for (const Scene* s : {detail::state().active.get(), detail::state().persistent.get()})
        detail::walk(*s, [&](Object& o) {
            // An inactive object is left out together with its children, even those whose own flag
            // is on.
            if (!o.active_self()) return false;
            if (o.tag() == tag) out.push_back(&o);
            return true;
        });
    return out;
}

Object* create_object(std::string name, Object* parent) {
    Scene& scene = scene_for_child(parent, "create_object");
    return detail::attach(std::make_unique<Object>(std::move(name)), scene, parent);
}

Object* instantiate(const Object& original, Object* parent) {
    if (original.destroyed()) throw Error("instantiate: \"" + original.path() + "\" has been destroyed");
    Scene& scene = scene_for_child(parent, "instantiate");
    // The copy is complete before it is attached, so an object can be instantiated under itself
    // without the copy being copied in turn.
    std::unique_ptr<Object> copy = detail::copy_tree(original);
    // Renamed before the hooks run, so created() and the log already see the new name: "Card"
    // becomes "Card(Clone)".
    copy->set_name(original.name() + "(Clone)");
    Object* raw = detail::attach(std::move(copy), scene, parent);
    // Has to follow the attach, because run_created_hooks() does nothing for an object without a
    // live scene.
    detail::run_created_hooks(*raw);
    return raw;
}

void destroy(Object* object) {
    if (object) detail::destroy_object(*object);
}

void keep_across_scenes(Object* object) {
    if (!object || object->destroyed() || object->persistent()) return;
    if (object->parent()) {
        log_engine("keep_across_scenes: \"" + object->path() +
                   "\" is not a root object; only root objects (with their children) can be kept");
        return;
    }
    if (!object->scene()) {
        log_engine("keep_across_scenes: \"" + object->path() + "\" is a template; keep a copy of it instead");
        return;
    }
    Scene& persistent = *detail::state().persistent;
    // Moves the object between the root lists without ending sequences or calling hooks, so its
    // components carry on as they were.
    detail::attach(take_out(*object), persistent, nullptr);
}

}  // namespace engine
