// The objects of a script's steps, their tap points and their `print` lines
// (engine/host/script_targets.h).
#include "engine/host/script_targets.h"

#include <algorithm>

#include "engine/core/object_internal.h"
#include "engine/host/run_output.h"
#include "engine/host/script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine::detail {
namespace {

// Looks through the scene's roots before the persistent ones, so a scene object wins over a
// persistent one of the same name. Null when neither set holds the name.
Object* find_any_named(std::string_view name) {
    Object* found = nullptr;
    for (const std::vector<Object*>& roots : {scene_roots(), persistent_roots()})
        for (Object* r : roots)
            detail::walk(*r, [&](Object& o) {
                // The loops over the roots don't stop at a hit, so this test keeps later roots
                // from replacing it.
                if (!found && o.name() == name) found = &o;
                return !found;
            });
    return found;
}

// Checks the type and field before looking for a component, so a misspelt field is reported even
// when no such component is live. `target` serves only the messages.
Object* field_target(std::string_view type_name, std::string_view field_name, const std::string& target) {
    const TypeInfo* type = find_component_type(type_name);
    const FieldInfo* field = type ? type->field(field_name) : nullptr;
    if (!field || !field->referenced_object)
        throw StepFailed(target + ": " + std::string(type_name) + " has no field " + std::string(field_name) +
                         " that refers to an object");
    Component* first = nullptr;
    for (const std::vector<Object*>& roots : {scene_roots(), persistent_roots()})
        for (Object* r : roots)
            detail::walk(*r, [&](Object& o) {
                if (!first) first = o.get_component(type_name);
                return !first;
            });
    if (!first) throw StepFailed(target + ": no live " + std::string(type_name) + " component");
    // Only the first component found is asked: if its field is empty the step fails, even when
    // another component of that type has it set.
    Object* o = field->referenced_object(*first);
    if (!o) throw StepFailed(target + ": the field is empty");
    return o;
}

}  // namespace

// The order of the tests decides how a name is read. A dot counts only when the text before the
// first one is a registered component type; otherwise "btn.v2" falls through and is looked up as a
// plain name.
Object& resolve(const std::string& target) {
    Object* o = nullptr;
    if (!target.empty() && target[0] == '/') {
        o = find_object_by_path(target);
    } else if (const std::size_t dot = target.find('.');
               dot != std::string::npos && find_component_type(std::string_view(target).substr(0, dot))) {
        o = field_target(std::string_view(target).substr(0, dot), std::string_view(target).substr(dot + 1),
                         target);
    } else if (const std::size_t slash = target.find('/'); slash != std::string::npos) {
        // "item_1/btn_open": the path under the first object of that name
        const Object* base = find_any_named(std::string_view(target).substr(0, slash));
        // Split at the first slash. If that first object has no such child, others of the same
        // name are not tried.
        o = base ? base->find_path(std::string_view(target).substr(slash + 1)) : nullptr;
    } else {
        o = find_any_named(target);
    }
    // Reached with null by the path and name forms; field_target() throws its own, more exact
    // message.
    if (!o) throw StepFailed("no object " + json_quote(target) + " in scene \"" + active_scene_name() + "\"");
    return *o;
}

// UI objects are answered before the camera is needed, so they can be tapped in a scene without
// one.
Vec2 tap_point(Object& o) {
    Vec2 p;
    if (ui_tap_point(o, p)) return p;
    const Camera* cam = main_camera();
    if (!cam) throw StepFailed(o.path() + " is not a UI object and there is no main camera");
    // The collider's centre is in the object's own space, hence transform_point() before the
    // projection.
    if (const auto* box = o.get_component<BoxCollider>())
        return cam->world_to_screen(o.transform_point(box->center));
    if (const auto* mc = o.get_component<MeshCollider>()) {
        const auto* renderer = o.get_component<MeshRenderer>();
        // The collider's own mesh comes first, then the one the object renders.
        const Mesh* mesh = mc->mesh                     ? mc->mesh.get()
                           : renderer && renderer->mesh ? renderer->mesh.get()
                                                        : nullptr;
        if (mesh && !mesh->positions.empty()) {
            // Takes the middle of the bounding box, not the mean of the vertices: x values 0, 0, 0
            // and 4 give 2, not 1. Starting from the first vertex requires the non-empty check
            // above.
            Vec3 lo = mesh->positions[0], hi = lo;
            for (const Vec3& v : mesh->positions) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            return cam->world_to_screen(o.transform_point((lo + hi) * 0.5f));
        }
    }
    throw StepFailed(o.path() + " has no box or mesh collider to tap");
}

std::string describe(Object& o) {
    std::string line = o.path() + " active=" + (o.active_self() ? "true" : "false") +
                       " pos=" + vec(o.position()) + " rot=" + vec(o.euler()) +
                       " lpos=" + vec(o.local_position()) + " lrot=" + vec(o.local_euler()) +
                       " lscale=" + vec(o.local_scale());
    std::string text;
    // Quoted as JSON, so a label with line breaks still prints on one line.
    if (ui_label_text(o, text)) line += " text=" + json_quote(text);
    return line;
}

}  // namespace engine::detail
