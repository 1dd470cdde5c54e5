// Scene_obj_manager (scene_obj_manager.h).
//
// Index: [SECTION] argument checks, [SECTION] scenes and store, [SECTION] creating and destroying,
//        [SECTION] finding, [SECTION] placing, [SECTION] activation and buttons, [SECTION] UI tweens,
//        [SECTION] lists, [SECTION] measures and builders
#include "present/scene_obj_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "present/need_reference.h"
#include "present/tween_works.h"

using engine::Object;
using engine::Vec3;

namespace {

// A sentinel with two uses: as the new name of a copy it means "keep the name the copy came with",
// and as the store's default it marks an absent previous_scene. Neither a wanted name nor a stored
// scene can therefore be this word.
constexpr std::string_view nothing = "nothing";

// [SECTION] argument checks
template <class T>
T& need(T* p, std::string_view operation, std::string_view argument) {
    // Hands the reference back, so a caller checks and uses an argument in one expression. The
    // operation and argument names serve the error message alone.
    return need_reference(p, "Scene_obj_manager.", operation, ": the argument \"", argument,
                          "\" is missing (nullptr)");
}

// Callers run this over the whole list before they touch any element, so a null at index 3 throws
// while elements 0 to 2 are still unchanged. The index in the message counts from 0.
void need_all(const std::vector<Object*>& objs, std::string_view operation, std::string_view argument) {
    for (std::size_t i = 0; i < objs.size(); ++i)
        if (!objs[i])
            throw engine::Error("Scene_obj_manager." + std::string(operation) + ": element " +
                                std::to_string(i) + " of \"" + std::string(argument) +
                                "\" is missing (nullptr)");
}

void name_unless_nothing(Object& copy, std::string_view new_name) {
    if (new_name != nothing) copy.set_name(std::string(new_name));
}

// A copy of `original` where the engine's copy would appear (beside the original, same world pose),
// then moved under `parent` (nullptr: the scene root) keeping its world pose.
Object* copy_beside(const Object& original, Object* parent) {
    Object* copy = engine::instantiate(original, original.parent());
    if (copy->parent() != parent) copy->set_parent(parent, true);
    return copy;
}

// Maps 0..255 to 0..1, so 255 gives 1 and 51 gives 0.2. Nothing is clamped: a channel of 510 comes
// out as 2.
engine::Color to_color(Color32 c) {
    return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255,
            static_cast<float>(c.a) / 255};
}

// For the operations that expect the scene to have set up the tween: a missing TweenAlpha is an
// error naming the object's path, where get_or_add would quietly create one.
engine::TweenAlpha& alpha_tween_of(Object& o, std::string_view operation) {
    auto* tween = o.get_component<engine::TweenAlpha>();
    if (!tween)
        throw engine::Error("Scene_obj_manager." + std::string(operation) + ": \"" + o.path() +
                            "\" has no TweenAlpha; add one to the object in the scene");
    return *tween;
}

// Repeated calls share one component per object. A component that was already there keeps its old
// field values, so the caller must set each field its result depends on.
template <class T>
T& get_or_add(Object& o) {
    auto* c = o.get_component<T>();
    return c ? *c : *o.add_component<T>();
}

// One of an object's vectors, read and set whole.
struct VectorProperty {
    Vec3 (Object::*get)() const;
    void (Object::*set)(Vec3);
};
// Each pair must join the getter and setter of the same property, because set_axis writes back two
// of the three components just as it read them.
constexpr VectorProperty local_position{&Object::local_position, &Object::set_local_position};
constexpr VectorProperty world_position{&Object::position, &Object::set_position};
constexpr VectorProperty local_angles{&Object::local_euler, &Object::set_local_euler};
constexpr VectorProperty local_scale{&Object::local_scale, &Object::set_local_scale};

// The body of the per-axis setters: sets one axis (&Vec3::x, &Vec3::y or &Vec3::z) of the object's
// `property` to `value`, keeping the other two.
void set_axis(Object* obj, std::string_view operation, VectorProperty property, float Vec3::*axis,
              float value) {
    Object& o = need(obj, operation, "obj");
    Vec3 v = (o.*property.get)();
    // With v = (1, 2, 3), axis &Vec3::y and value 9, the object gets (1, 9, 3).
    v.*axis = value;
    (o.*property.set)(v);
}

// Judges the path by its text alone, part by part: "a/../b" is refused even though it would end up
// inside, while "a..b" passes because no whole part equals "..".
bool is_relative_inside(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// [SECTION] scenes and store
std::string Scene_obj_manager::get_currentScene() const { return engine::active_scene_name(); }

// The current name is read before the load is requested, so previous_scene names the scene being
// left and get_previous_sceneName can lead back to it. Unused assets are unloaded on both sides of
// the load.
void Scene_obj_manager::move_to_scene(std::string_view target_scene) const {
    const std::string current = get_currentScene();
    engine::unload_unused_assets();
    engine::store().set_string("previous_scene", current);
    engine::load_scene(target_scene);
    engine::unload_unused_assets();
}

// Records previous_scene just as move_to_scene does, but leaves out both unloads of unused assets.
void Scene_obj_manager::move_to_scene_without_unload(std::string_view target_scene) const {
    const std::string current = get_currentScene();
    engine::store().set_string("previous_scene", current);
    engine::load_scene(target_scene);
}

bool Scene_obj_manager::reload_key_held() const {
    return engine::key_held_for(engine::Key::r, reload_hold_s);
}

std::optional<std::string> Scene_obj_manager::get_previous_sceneName() const {
    // The sentinel default turns a missing key into nullopt, so a caller can tell "no scene was
    // left yet" from a name. Reading does not clear the entry.
    std::string name = engine::store().get_string("previous_scene", nothing);
    if (name == nothing) return std::nullopt;
    return name;
}

bool Scene_obj_manager::get_stored_bool(std::string_view key, bool default_val) const {
    // The flag is stored as text and compared exactly. A missing key gives default_val, but a
    // stored text other than "TRUE", such as "true", reads as false even when default_val is true.
    return engine::store().get_string(key, default_val ? "TRUE" : "FALSE") == "TRUE";
}

void Scene_obj_manager::save_stored_bool(std::string_view key, bool val) const {
    engine::store().set_string(key, val ? "TRUE" : "FALSE");
}

void Scene_obj_manager::plus_stored_int(std::string_view key, std::int64_t default_val,
                                        std::int64_t delta_val) const {
    // A missing key counts as default_val before the addition: a default of 10 and a delta of 5
    // store 15. The delta may be negative; the sum must fit in 64 bits.
    engine::store().set_int(key, engine::store().get_int(key, default_val) + delta_val);
}

// [SECTION] creating and destroying
Object* Scene_obj_manager::copy_obj(Object* obj, std::string_view newName) const {
    const Object& o = need(obj, "copy_obj", "obj");
    Object* copy = engine::instantiate(o, o.parent());
    // The copy shares the original's parent, so equal local values put it in the same place. Its
    // rotation stays as instantiate made it.
    copy->set_local_position(o.local_position());
    copy->set_local_scale(o.local_scale());
    name_unless_nothing(*copy, newName);
    return copy;
}

// A null parentObj is allowed and means the template's own parent; only template_obj is required.
Object* Scene_obj_manager::create_obj(const Object* template_obj, Object* parentObj,
                                      std::string_view newName) const {
    const Object& t = need(template_obj, "create_obj", "template_obj");
    Object* copy = copy_beside(t, parentObj ? parentObj : t.parent());
    // Must follow the reparenting, which keeps the world pose and so changes the local values.
    // With plain, unrotated parents, a template at local x 5 under a parent at 100 would get local
    // x 85 under one at 20; this line puts it back to 5, world x 25. Rotation is not restored and
    // keeps the template's world orientation.
    copy->set_local_position(t.local_position());
    copy->set_local_scale(t.local_scale());
    name_unless_nothing(*copy, newName);
    return copy;
}

// Differs from create_obj in two ways: obj_name is set as given, even when it is the sentinel
// word, and without position_obj the copy stays at the template's world pose instead of taking its
// local values under the new parent.
Object* Scene_obj_manager::creat_obj_from_template(const Object* template_obj, Object* parentOBj,
                                                   std::string_view obj_name,
                                                   const Object* position_obj) const {
    const Object& t = need(template_obj, "creat_obj_from_template", "template_obj");
    Object* copy = copy_beside(t, parentOBj ? parentOBj : t.parent());
    copy->set_name(std::string(obj_name));
    if (position_obj) {
        // Position and rotation are matched in world space, but scale is copied as a local value.
        // The copy therefore has the same world size as position_obj only where their parents
        // scale alike.
        copy->set_position(position_obj->position());
        copy->set_local_scale(position_obj->local_scale());
        copy->set_euler(position_obj->euler());
    }
    return copy;
}

// Loads the template and leaves parent, name and placement to creat_obj_from_template, so the same
// rules for null arguments hold. path_in_Resource is given without the ".json" ending, as the
// error text shows.
Object* Scene_obj_manager::creat_obj_from_ResourceFolder(std::string_view path_in_Resource, Object* parentOBj,
                                                         std::string_view obj_name,
                                                         const Object* position_obj) const {
    const Object* t = engine::load_template(path_in_Resource);
    if (!t)
        throw engine::Error("Scene_obj_manager.creat_obj_from_ResourceFolder: no template assets/resources/" +
                            std::string(path_in_Resource) + ".json (see the log for why)");
    return creat_obj_from_template(t, parentOBj, obj_name, position_obj);
}

bool Scene_obj_manager::destroy_obj_byName_ifExist(std::string_view targetName) const {
    // One call removes at most the one object that find_object returns; others of the same name
    // stay. The result tells whether there was one.
    Object* o = engine::find_object(targetName);
    if (!o) return false;
    engine::destroy(o);
    return true;
}

void Scene_obj_manager::destroy_objs_by_tag(std::string_view tagName) const {
    // An object in the list may already have gone together with a tagged ancestor that was
    // destroyed earlier in this loop, hence the test before each destroy.
    for (Object* o : engine::find_objects_with_tag(tagName))
        if (!o->destroyed()) engine::destroy(o);
}

void Scene_obj_manager::destroy_objs(const std::optional<Objects>& objs) const {
    // nullopt means there is no list and is accepted in silence, whereas a null element inside a
    // list throws before anything is destroyed.
    if (!objs) return;
    need_all(*objs, "destroy_objs", "objs");
    for (Object* o : *objs) engine::destroy(o);
}

void Scene_obj_manager::destroy_inactive_childObj(Object* obj) const {
    // Walks the tree from obj itself, so an inactive obj is destroyed too and its children are not
    // visited. An object is judged by its own flag, not by whether an ancestor is inactive.
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.active_self()) {
            engine::destroy(&o);
            return;
        }
        // The children are gathered first because a destroy during the walk could change the child
        // list and shift the indexes.
        std::vector<Object*> children;
        for (std::size_t i = 0; i < o.child_count(); ++i) children.push_back(o.child(i));
        for (Object* c : children) visit(*c);
    };
    visit(need(obj, "destroy_inactive_childObj", "obj"));
}

// [SECTION] finding
Object* Scene_obj_manager::get_parentObj(Object* obj) const {
    return need(obj, "get_parentObj", "obj").parent();
}

Object* Scene_obj_manager::get_onlyOne_childObj(Object* obj, std::string_view target_name) const {
    const Object& o = need(obj, "get_onlyOne_childObj", "obj");
    if (o.child_count() == 0) engine::log("child cound 안 맞아 ");
    // A sole child is returned whatever its name is; target_name matters only when there are
    // several. With no child at all, both messages are logged and the result is nullptr.
    if (o.child_count() == 1) return o.child(0);
    if (Object* c = o.find_child(target_name)) return c;
    engine::log("can not find any child !!!");
    return nullptr;
}

Object* Scene_obj_manager::FindDeepChild(Object* aParent, std::string_view aName) const {
    const Object& p = need(aParent, "FindDeepChild", "aParent");
    // Depth first: a child's whole subtree is searched before its next sibling. If the first child
    // A holds an X and the second child is itself an X, the one under A is returned. aParent's own
    // name is not compared.
    for (std::size_t i = 0; i < p.child_count(); ++i) {
        Object* c = p.child(i);
        if (c->name() == aName) return c;
        if (Object* deep = FindDeepChild(c, aName)) return deep;
    }
    return nullptr;
}

std::optional<Scene_obj_manager::Objects> Scene_obj_manager::findObjects_byName(std::string_view name) const {
    Objects found;
    const std::string hidden = std::string(name) + "_";
    // find_object yields one match at a time, so each match is renamed out of the way to let the
    // next search reach another. The loop ends when no object carries the name any more.
    while (Object* o = engine::find_object(name)) {
        o->set_name(hidden);
        found.push_back(o);
    }
    if (found.empty()) return std::nullopt;
    // Names go back only after the search is over; restoring one earlier would make find_object
    // return it again. Objects that were called by the hidden name from the start are not in
    // `found` and keep it.
    for (Object* o : found) o->set_name(std::string(name));
    return found;
}

engine::TextureRef Scene_obj_manager::get_img_in_ResourcesFolder(std::string_view path_in_resource) const {
    const std::filesystem::path relative = std::filesystem::path("resources") / std::string(path_in_resource);
    // A path that is empty, absolute or contains ".." is treated like a missing image: nullptr,
    // with no error.
    if (!is_relative_inside(std::filesystem::path(std::string(path_in_resource)))) return nullptr;
    for (const char* extension : {"", ".png", ".jpg", ".jpeg"}) {
        // The path is tried as given first, then with each ending in turn: "icons/star" looks for
        // icons/star, icons/star.png, icons/star.jpg and icons/star.jpeg. A name that already has
        // its ending is found on the first try, and star.png wins over star.jpg.
        const std::string candidate = relative.string() + extension;
        if (std::filesystem::is_regular_file(engine::assets_dir() / candidate))
            return engine::load_texture(candidate);
    }
    return nullptr;
}

std::vector<const Object*> Scene_obj_manager::resource_loadALL(std::string_view parentfolder,
                                                               std::string_view exception_name) const {
    const std::filesystem::path folder = engine::assets_dir() / "resources" / std::string(parentfolder);
    // With an error code, a folder that cannot be opened yields an empty walk instead of an
    // exception. The check covers files directly in the folder, not those in subfolders, and runs
    // before any template is loaded.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() != ".json")
            throw engine::Error("Scene_obj_manager.resource_loadALL(\"" + std::string(parentfolder) +
                                "\"): " + entry.path().string() +
                                " is not a template (.json); the folder must hold templates only");
    std::vector<const Object*> out;
    // The exclusion compares the template object's name exactly, and the other templates keep the
    // order in which the engine returned them.
    for (const Object* t : engine::load_all_templates(parentfolder))
        if (t->name() != exception_name) out.push_back(t);
    return out;
}

// [SECTION] placing
void Scene_obj_manager::set_local_x(Object* obj, float local_x) const {
    // The text is the operation name that set_axis puts into its error when obj is null; the
    // property and the axis decide what is written. The other per-axis setters follow the same
    // pattern.
    set_axis(obj, "set_local_x", local_position, &Vec3::x, local_x);
}

void Scene_obj_manager::set_local_y(Object* obj, float local_y) const {
    set_axis(obj, "set_local_y", local_position, &Vec3::y, local_y);
}

void Scene_obj_manager::set_local_z(Object* obj, float local_z) const {
    set_axis(obj, "set_local_z", local_position, &Vec3::z, local_z);
}

void Scene_obj_manager::set_local_xyz(Object* obj, float local_x, float local_y, float local_z) const {
    need(obj, "set_local_xyz", "obj").set_local_position({local_x, local_y, local_z});
}

void Scene_obj_manager::make_minus_localX(Object* obj, float amount) const {
    Object& o = need(obj, "make_minus_localX", "obj");
    // The amount is added with its sign: from x = 10, an amount of -3 gives 7.
    set_local_x(obj, o.local_position().x + amount);
}

void Scene_obj_manager::compensate_vector(Object* targetObj, Vec3 gap) const {
    Object& o = need(targetObj, "compensate_vector", "targetObj");
    // The gap is added to the local position, so it is measured in the parent's axes and scale,
    // not in world units.
    o.set_local_position(o.local_position() + gap);
}

void Scene_obj_manager::set_y(Object* obj, float y) const {
    // Works on the world position, unlike set_local_y. World x and z are kept, so under a rotated
    // parent several local components may change.
    set_axis(obj, "set_y", world_position, &Vec3::y, y);
}

float Scene_obj_manager::get_posX(Object* obj) const { return need(obj, "get_posX", "obj").position().x; }
float Scene_obj_manager::get_posY(Object* obj) const { return need(obj, "get_posY", "obj").position().y; }
float Scene_obj_manager::get_posZ(Object* obj) const { return need(obj, "get_posZ", "obj").position().z; }

void Scene_obj_manager::set_local_EulerAngles(Object* obj, Vec3 targetEulerAngles) const {
    need(obj, "set_local_EulerAngles", "obj").set_local_euler(targetEulerAngles);
}

void Scene_obj_manager::set_grobal_rotation_y(Object* obj, float y) const {
    // Sets y among the local Euler angles and keeps x and z, so a turned parent still adds its own
    // rotation.
    set_axis(obj, "set_grobal_rotation_y", local_angles, &Vec3::y, y);
}

void Scene_obj_manager::set_localScale_x(Object* obj, float localScale_x) const {
    set_axis(obj, "set_localScale_x", local_scale, &Vec3::x, localScale_x);
}

void Scene_obj_manager::set_localScale_y(Object* obj, float localScale_y) const {
    set_axis(obj, "set_localScale_y", local_scale, &Vec3::y, localScale_y);
}

void Scene_obj_manager::set_localScale_z(Object* obj, float localScale_z) const {
    set_axis(obj, "set_localScale_z", local_scale, &Vec3::z, localScale_z);
}

void Scene_obj_manager::set_localScale(Object* obj, float scale) const {
    need(obj, "set_localScale", "obj").set_local_scale({scale, scale, scale});
}

void Scene_obj_manager::set_localScale_xyz(Object* obj, float x, float y, float z) const {
    need(obj, "set_localScale_xyz", "obj").set_local_scale({x, y, z});
}

// Copies local values, so the two objects coincide in the world only if their parents' transforms
// agree too.
void Scene_obj_manager::make_transform_same(Object* standard_obj, Object* to_make_obj) const {
    const Object& from = need(standard_obj, "make_transform_same", "standard_obj");
    Object& to = need(to_make_obj, "make_transform_same", "to_make_obj");
    to.set_local_position(from.local_position());
    to.set_local_scale(from.local_scale());
    to.set_local_euler(from.local_euler());
}

// [SECTION] activation and buttons
void Scene_obj_manager::set_allObj_onOff(const Objects& objs, bool is_on) const {
    need_all(objs, "set_allObj_onOff", "objs");
    for (Object* o : objs) o->set_active(is_on);
}

void Scene_obj_manager::set_onoff_obj_accordingly(Object* obj, bool value) const {
    Object& o = need(obj, "set_onoff_obj_accordingly", "obj");
    // Compares the object's own flag, not the state inherited from its ancestors, and skips
    // set_active when nothing would change.
    if (o.active_self() != value) o.set_active(value);
}

void Scene_obj_manager::make_btnMessage_OnOff(const Objects& btns, bool value) const {
    need_all(btns, "make_btnMessage_OnOff", "btns");
    // Two passes: all components are gathered before one is switched, so a button without a
    // UIButtonMessage throws while the others still have their old state.
    std::vector<engine::UIButtonMessage*> messages;
    for (Object* b : btns) {
        auto* m = b->get_component<engine::UIButtonMessage>();
        if (!m)
            throw engine::Error("Scene_obj_manager.make_btnMessage_OnOff: \"" + b->path() +
                                "\" has no UIButtonMessage; add one to the button in the scene");
        messages.push_back(m);
    }
    for (auto* m : messages) m->set_enabled(value);
}

void Scene_obj_manager::make_btnClick_sound(Object* btnObj) const {
    // Plays nothing itself; the sound is up to whatever on the button answers this message.
    need(btnObj, "make_btnClick_sound", "btnObj").send_message("play_audio_if_exist");
}

// [SECTION] UI tweens
void Scene_obj_manager::play_tween_alpha(engine::UIWidget* uiwidget, float from, float to,
                                         float aniTime) const {
    engine::UIWidget& w = need(uiwidget, "play_tween_alpha", "uiwidget");
    // Unlike the Object* overloads, this one needs a TweenAlpha already on the widget's object,
    // does not reset it, and leaves its ignore_time_scale as it was.
    engine::TweenAlpha& tween = alpha_tween_of(w.object(), "play_tween_alpha");
    tween.set_enabled(true);
    tween.from = from;
    tween.to = to;
    tween.duration = aniTime;
    tween.play_forward();
}

void Scene_obj_manager::play_tween_alpha(engine::UIWidget* uiwidget, float to, float aniTime) const {
    const engine::UIWidget& w = need(uiwidget, "play_tween_alpha", "uiwidget");
    // Starts from the alpha the widget has now, so a fade to 1 begun at 0.4 runs from 0.4 to 1
    // without a jump.
    play_tween_alpha(uiwidget, w.color.a, to, aniTime);
}

void Scene_obj_manager::play_tween_alpha(engine::UIPanel* uipanel, float to, float aniTime) const {
    engine::UIPanel& p = need(uipanel, "play_tween_alpha", "uipanel");
    engine::TweenAlpha& tween = alpha_tween_of(p.object(), "play_tween_alpha");
    tween.set_enabled(true);
    // The start is the panel's own alpha at this moment, which lets a fade that was cut short
    // continue from where it stands.
    tween.from = p.alpha;
    tween.to = to;
    tween.duration = aniTime;
    tween.play_forward();
}

void Scene_obj_manager::play_tween_alpha(Object* obj, float from, float to, float aniTime) const {
    auto& tween = get_or_add<engine::TweenAlpha>(need(obj, "play_tween_alpha", "obj"));
    tween.reset_to_beginning();
    tween.set_enabled(true);
    tween.from = from;
    tween.to = to;
    tween.duration = aniTime;
    // The component may be one that existed before with this flag on; clearing it makes the fade
    // follow scaled game time in either case.
    tween.ignore_time_scale = false;
    tween.play_forward();
}

void Scene_obj_manager::play_tween_alpha(Object* obj, float to, float aniTime) const {
    Object& o = need(obj, "play_tween_alpha", "obj");
    auto& tween = get_or_add<engine::TweenAlpha>(o);
    // The material's alpha is read before the reset, which would first write the old start value into it.
    std::optional<float> material_alpha;
    // Only the first material counts. Without a MeshRenderer, or with an empty or null first
    // material, material_alpha stays unset and the tween keeps the `from` it already had.
    const auto* renderer = o.get_component<engine::MeshRenderer>();
    if (renderer && !renderer->materials.empty() && renderer->materials.front())
        material_alpha = renderer->materials.front()->color.a;
    tween.set_enabled(true);
    tween.reset_to_beginning();
    if (material_alpha) tween.from = *material_alpha;
    tween.to = to;
    tween.duration = aniTime;
    tween.ignore_time_scale = false;
    tween.play_forward();
}

void Scene_obj_manager::play_tween_color(engine::UIWidget* uiwidget, Color32 to, float aniTime,
                                         engine::TweenStyle style) const {
    engine::UIWidget& w = need(uiwidget, "play_tween_color", "uiwidget");
    Object& o = w.object();
    // The old tween is removed rather than reused, so none of its settings or progress reach the
    // new one. The start colour is then taken from the widget as it looks now.
    if (auto* old = o.get_component<engine::TweenColor>()) o.destroy_component(old);
    auto* tween = o.add_component<engine::TweenColor>();
    tween->from = w.color;
    tween->set_enabled(true);
    tween->to = to_color(to);
    tween->style = style;
    tween->duration = aniTime;
    tween->ignore_time_scale = false;
    tween->play_forward();
}

void Scene_obj_manager::play_tween_color(Object* targetObj, Color32 from, Color32 to, float aniTime,
                                         engine::TweenStyle style, bool ignore_timeScale) const {
    // Here an existing tween is reused, and the start colour comes from the caller instead of from
    // what is on screen. The fields set below replace those of an earlier run.
    auto& tween = get_or_add<engine::TweenColor>(need(targetObj, "play_tween_color", "targetObj"));
    tween.from = to_color(from);
    tween.set_enabled(true);
    tween.to = to_color(to);
    tween.style = style;
    tween.duration = aniTime;
    tween.ignore_time_scale = ignore_timeScale;
    tween.play_forward();
}

void Scene_obj_manager::stop_tween_scale(Object* obj) const {
    // Null is accepted here, unlike in most of this class, and so is an object without a
    // TweenScale: there is simply nothing to stop.
    if (!obj) return;
    if (auto* tween = obj->get_component<engine::TweenScale>()) tween->finish();
}

void Scene_obj_manager::play_tween_scale(Object* obj, Vec3 from, Vec3 to, float aniTime) const {
    Object& o = need(obj, "play_tween_scale", "obj");
    // Cancelled before the start scale is written, since a tween still running on the object could
    // otherwise overwrite it and compete with the new one.
    if (engine::tween::is_tweening(o)) engine::tween::cancel(o);
    o.set_local_scale(from);
    Tween_works::Scale(&o, to, aniTime, engine::Ease::out_sine);
}

// [SECTION] lists
Scene_obj_manager::ArrayList Scene_obj_manager::Objs_to_arrayList(const Objects& objs) const {
    // Each item holds exactly an Object*, the type that the converters below test for. A null
    // pointer becomes an item that has a value, which is not the same as an empty item.
    return ArrayList(objs.begin(), objs.end());
}

Scene_obj_manager::Objects Scene_obj_manager::Arraylist_to_objects(const ArrayList& inlist) const {
    Objects out;
    for (std::size_t i = 0; i < inlist.size(); ++i) {
        const std::any& item = inlist[i];
        // Empty items become nullptr instead of being dropped, so index i means the same in both
        // lists. std::any_cast matches the exact type: an item holding a const Object* would be
        // refused.
        if (!item.has_value())
            out.push_back(nullptr);
        else if (const auto* o = std::any_cast<Object*>(&item))
            out.push_back(*o);
        else
            throw engine::Error("Scene_obj_manager.Arraylist_to_objects: item " + std::to_string(i) +
                                " is not a scene object (" + item.type().name() + ")");
    }
    return out;
}

Scene_obj_manager::Objects Scene_obj_manager::unify_two_objs(const Objects& obj1, const Objects& obj2) const {
    // Order and duplicates are kept: {a, b} and {b, c} give {a, b, b, c}.
    Objects out(obj1);
    out.insert(out.end(), obj2.begin(), obj2.end());
    return out;
}

Scene_obj_manager::ArrayList Scene_obj_manager::add_two_arrayList(const ArrayList& list1,
                                                                  const ArrayList& list2) const {
    ArrayList out(list1);
    out.insert(out.end(), list2.begin(), list2.end());
    return out;
}

std::optional<Scene_obj_manager::Objects> Scene_obj_manager::get_common_obj_between_twoArraylist(
    const ArrayList& arrayList1, const ArrayList& arrayList2) const {
    try {
        // The two lists are treated differently. Items of arrayList1 go through the strict
        // conversion, whose failure ends in the handler below as nullopt; items of arrayList2 that
        // are not objects are passed over.
        const Objects first = Arraylist_to_objects(arrayList1);
        Objects others;
        for (const std::any& item : arrayList2) {
            if (!item.has_value())
                others.push_back(nullptr);
            else if (const auto* o = std::any_cast<Object*>(&item))
                others.push_back(*o);
        }
        // Order and repeats come from the first list: {a, a, b} against {a, c} gives {a, a}. Empty
        // items count as nullptr and match each other. No common object gives an empty list, not
        // nullopt.
        Objects common;
        for (Object* o : first)
            if (std::find(others.begin(), others.end(), o) != others.end()) common.push_back(o);
        return common;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> Scene_obj_manager::Arraylist_to_stringArray(const ArrayList& in_list) const {
    std::vector<std::string> out;
    // One text per item at the same index, so {true, 7, empty} gives {"True", "7", ""}. The casts
    // match exact types without conversion: a pointer to a derived component must be stored as
    // engine::Component*, and an unsigned number throws. Null Object* and Component* items give
    // "", but a const char* item must not be null.
    for (std::size_t i = 0; i < in_list.size(); ++i) {
        const std::any& item = in_list[i];
        if (!item.has_value())
            out.emplace_back();
        else if (const auto* s = std::any_cast<std::string>(&item))
            out.push_back(*s);
        else if (const auto* c = std::any_cast<const char*>(&item))
            out.emplace_back(*c);
        else if (const auto* o = std::any_cast<Object*>(&item))
            out.push_back(*o ? (*o)->name() : std::string());
        else if (const auto* k = std::any_cast<engine::Component*>(&item))
            out.push_back(*k ? (*k)->object().name() + " (" + (*k)->type().name + ")" : std::string());
        else if (const auto* b = std::any_cast<bool>(&item))
            out.emplace_back(*b ? "True" : "False");
        else if (const auto* n = std::any_cast<int>(&item))
            out.push_back(std::to_string(*n));
        else if (const auto* l = std::any_cast<std::int64_t>(&item))
            out.push_back(std::to_string(*l));
        else if (const auto* f = std::any_cast<float>(&item))
            out.push_back(engine::shortest_text(*f));
        else if (const auto* d = std::any_cast<double>(&item))
            out.push_back(engine::shortest_text(*d));
        else
            throw engine::Error("Scene_obj_manager.Arraylist_to_stringArray: item " + std::to_string(i) +
                                " has no text form (" + item.type().name() + ")");
    }
    return out;
}

// [SECTION] measures and builders
bool Scene_obj_manager::are_twoObjs_in_distance(Object* obj1, Object* obj2, float standard_dist) const {
    const Object& a = need(obj1, "are_twoObjs_in_distance", "obj1");
    const Object& b = need(obj2, "are_twoObjs_in_distance", "obj2");
    // Measured between world positions, with the limit included: a distance of exactly
    // standard_dist counts as near.
    return engine::distance(a.position(), b.position()) <= standard_dist;
}

float Scene_obj_manager::get_manhattan_distance_usingXZ(Object* obj1, Object* obj2) const {
    const Vec3 a = need(obj1, "get_manhattan_distance_usingXZ", "obj1").position();
    const Vec3 b = need(obj2, "get_manhattan_distance_usingXZ", "obj2").position();
    // Height is ignored: (1, 5, 2) and (4, 0, -2) give 3 + 4 = 7.
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

engine::Color Scene_obj_manager::make_color(int r, int g, int b, int a) const {
    return to_color({r, g, b, a});
}

Vec3 Scene_obj_manager::make_position_randomError(Vec3 current_pos, bool is_using_x, bool is_using_y,
                                                  bool is_using_z, float x_error_gap, float y_error_gap,
                                                  float z_error_gap) const {
    // Each chosen axis gets its own draw, so x = 2 with a gap of 0.5 lands between 1.5 and 2.5. An
    // axis that is off uses no random number, so the flags affect what later draws return.
    Vec3 p = current_pos;
    if (is_using_x) p.x += engine::random_range(-x_error_gap, x_error_gap);
    if (is_using_y) p.y += engine::random_range(-y_error_gap, y_error_gap);
    if (is_using_z) p.z += engine::random_range(-z_error_gap, z_error_gap);
    return p;
}

int Scene_obj_manager::get_score_max100(float min_val, float max_val, float current_val) const {
    const float range = max_val - min_val;
    // The result is not limited to 0..100: from 10 to 20, a value of 25 gives 150 and a value of 5
    // gives -50. A max_val below min_val works as a reversed scale: from 20 to 10, a value of 15
    // gives 50.
    const float score = (current_val - min_val) / range * 100.f;
    // Must come before the cast, because converting NaN, infinity or a value outside int's range
    // to int is undefined behaviour.
    if (range == 0 || !std::isfinite(score) || std::abs(score) >= 2147483648.f)
        throw engine::Error("Scene_obj_manager.get_score_max100(" + engine::shortest_text(min_val) + ", " +
                            engine::shortest_text(max_val) + ", " + engine::shortest_text(current_val) +
                            "): no score (max_val must differ from min_val)");
    // The cast drops the fraction towards zero, so 66.7 becomes 66.
    return static_cast<int>(score);
}

engine::MaterialRef Scene_obj_manager::MakeSimpleMaterial(engine::Color color) const {
    engine::MaterialRef m = engine::make_material("simple_material", nullptr, color);
    m->shader = "UI/Unlit/Detail";
    return m;
}

void Scene_obj_manager::make_testLine_betweenObjs(Object* obj1, Object* obj2) const {
    const Object& a = need(obj1, "make_testLine_betweenObjs", "obj1");
    const Object& b = need(obj2, "make_testLine_betweenObjs", "obj2");
    // Clears a line named after either object, so calling again, even with the two swapped,
    // replaces the line: (B, A) removes "A_line" and creates "B_line". A line from one of them to
    // a third object goes too if it bears such a name.
    destroy_obj_byName_ifExist(a.name() + "_line");
    destroy_obj_byName_ifExist(b.name() + "_line");
    Object* line_obj = engine::create_object(a.name() + "_line");
    auto* line = line_obj->add_component<engine::LineRenderer>();
    // The end points are the positions at this moment; the line does not follow the objects, so
    // call again after they move.
    line->points = {a.position(), b.position()};
}
