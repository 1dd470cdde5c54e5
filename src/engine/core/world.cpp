// The built-in components of the 3D world (platform/world.h) and the physics ray.
//
// The ray tests box colliders (oriented boxes in their object's space) and mesh colliders (every
// triangle, both sides) of active objects; colliders under a UI root ("UIRoot") belong to the UI
// toolkit's hit testing and are left out. Tests run in the collider's local space: the ray
// parameter of an affine map is the same in both spaces, so distances stay world distances.
#include "platform/world.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/engine_state.h"
#include "engine/core/world_internal.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace engine {
namespace {

constexpr float deg_to_rad = std::numbers::pi_v<float> / 180.0f;

// Width over height of the screen; the height is raised to at least 1, so a screen of height 0
// causes no division by zero.
float aspect() {
    return static_cast<float>(screen_width()) / static_cast<float>(std::max(1, screen_height()));
}

// [SECTION] ray tests

struct Ray {
    // The direction must keep the length the transform gives it: normalising it here would turn
    // the ray parameter into a local distance, and hits on scaled objects could no longer be
    // compared with others.
    Vec3 origin, direction;  // in the collider's space; direction not normalised
};

Ray to_local(const Object& o, Vec3 origin, Vec3 direction) {
    const Mat4 inv = o.world_to_local();
    return {inv.transform_point(origin), inv.transform_direction(direction)};
}

// Slab test: each axis narrows the range of ray parameters inside the box, and an empty range is a
// miss. With centre 0, size 2, origin z -5 and direction z 1, the z slab gives 4 to 6, so the
// result is 4.
std::optional<float> hit_box(const Ray& r, Vec3 center, Vec3 size) {
    const float o[3] = {r.origin.x - center.x, r.origin.y - center.y, r.origin.z - center.z};
    const float d[3] = {r.direction.x, r.direction.y, r.direction.z};
    const float h[3] = {std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
    // Starting at 0 leaves out what lies behind the origin; a ray that starts inside the box hits
    // at 0.
    float t_min = 0, t_max = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: the axis sets no limit, but an origin outside the slab
        // can never enter it. The branch also keeps the divisions below away from zero.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -h[a] || o[a] > h[a]) return std::nullopt;
            continue;
        }
        float t1 = (-h[a] - o[a]) / d[a], t2 = (h[a] - o[a]) / d[a];
        // A negative direction component meets the upper face first, so the two are put in order
        // of entry and exit.
        if (t1 > t2) std::swap(t1, t2);
        t_min = std::max(t_min, t1);
        t_max = std::min(t_max, t2);
        if (t_min > t_max) return std::nullopt;
    }
    return t_min;
}

// Möller-Trumbore test: solves for the ray parameter t and the weights u and v of corners b and c.
// The hit lies in the triangle when u and v are not negative and their sum is at most 1.
std::optional<float> hit_triangle(const Ray& r, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = cross(r.direction, e2);
    const float det = dot(e1, p);
    // Near zero, the ray runs along the triangle's plane or the triangle has no area. Taking the
    // absolute value is what lets both sides be hit, whatever the winding.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1 / det;
    const Vec3 s = r.origin - a;
    const float u = dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    const Vec3 q = cross(s, e1);
    const float v = dot(r.direction, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = dot(e2, q) * inv;
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<float> hit_mesh(const Ray& r, const Mesh& mesh) {
    std::optional<float> best;
    // Three indices make one triangle; one or two left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto t = hit_triangle(r, mesh.positions[mesh.indices[i]], mesh.positions[mesh.indices[i + 1]],
                                    mesh.positions[mesh.indices[i + 2]]);
        if (t && (!best || *t < *best)) best = t;
    }
    return best;
}

// The collider's own mesh wins; without one, the mesh drawn by the same object's MeshRenderer
// serves. Null when there is neither, and the object then has no mesh to hit.
const Mesh* collider_mesh(const MeshCollider& c) {
    if (c.mesh) return c.mesh.get();
    const auto* renderer = c.object().get_component<MeshRenderer>();
    return renderer && renderer->mesh ? renderer->mesh.get() : nullptr;
}

// Nearest hit among the object's enabled box and mesh colliders, as a parameter of the ray given,
// so results of different objects compare directly.
std::optional<float> hit_object(const Object& o, Vec3 origin, Vec3 direction) {
    std::optional<float> best;
    auto keep = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    bool ray_ready = false;
    Ray local;
    for (const auto& c : o.components()) {
        if (c->removed() || !c->enabled()) continue;
        const auto* box = dynamic_cast<const BoxCollider*>(c.get());
        const auto* mesh_collider = box ? nullptr : dynamic_cast<const MeshCollider*>(c.get());
        if (!box && !mesh_collider) continue;
        // The inverse matrix is worked out at the first collider found and shared by the others,
        // so objects without colliders don't pay for it.
        if (!ray_ready) local = to_local(o, origin, direction), ray_ready = true;
        if (box)
            keep(hit_box(local, box->center, box->size));
        else if (const Mesh* m = collider_mesh(*mesh_collider))
            keep(hit_mesh(local, *m));
    }
    return best;
}

// [SECTION] audio record
struct AudioRecord {
    std::vector<PlayedClip> played;
    bool effects_on = true;
    detail::AudioOutput output;
    detail::AudioStop stop;
};
// Built at the first call, so it is ready however early a caller needs it.
AudioRecord& audio() {
    static AudioRecord a;
    return a;
}

}  // namespace

// [SECTION] camera

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("is_main", &Camera::is_main)
        .field("orthographic", &Camera::orthographic)
        .field("field_of_view", &Camera::field_of_view)
        .field("orthographic_size", &Camera::orthographic_size)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("background", &Camera::background);
}

// The scale is fixed at 1 so that a scaled camera object doesn't scale the picture.
Mat4 Camera::view() const { return Mat4::trs(object().position(), object().rotation(), {1, 1, 1}).inverse(); }

// The aspect ratio is the caller's, not necessarily the screen's. orthographic_size is half the
// visible height: size 5 with aspect 0.5 shows 10 units by 5.
Mat4 Camera::projection(float a) const {
    if (orthographic)
        return Mat4::orthographic(-orthographic_size * a, orthographic_size * a, -orthographic_size,
                                  orthographic_size, near_clip, far_clip);
    return Mat4::perspective(field_of_view, a, near_clip, far_clip);
}

// Screen points are in pixels from the top left, y downwards. On a screen 720 wide, x 180 gives nx
// -0.5; y 0 gives ny 1, the top edge. The ray starts on the near plane, so hit distances count
// from there and not from the camera.
void Camera::screen_ray(Vec2 screen, Vec3& origin, Vec3& direction) const {
    const float nx = 2 * screen.x / static_cast<float>(screen_width()) - 1;
    const float ny = 1 - 2 * screen.y / static_cast<float>(screen_height());
    const Quat rot = object().rotation();
    const Vec3 pos = object().position();
    if (orthographic) {
        origin = pos + rot.rotate({nx * orthographic_size * aspect(), ny * orthographic_size, near_clip});
        direction = rot.rotate({0, 0, 1});
        return;
    }
    const float tan_half = std::tan(field_of_view * deg_to_rad / 2);
    const Vec3 d{nx * tan_half * aspect(), ny * tan_half, 1};
    // d has z 1, so multiplying it by near_clip lands exactly on the near plane; this needs d
    // before it is normalised.
    origin = pos + rot.rotate(d * near_clip);
    direction = normalized(rot.rotate(d));
}

// The reverse of screen_ray, with the same half-angle and aspect, so the two must change together.
Vec2 Camera::world_to_screen(Vec3 world) const {
    const Vec3 p = object().rotation().inverse().rotate(world - object().position());
    float nx = 0, ny = 0;
    if (orthographic) {
        nx = p.x / (orthographic_size * aspect());
        ny = p.y / orthographic_size;
    } else {
        const float tan_half = std::tan(field_of_view * deg_to_rad / 2);
        // A point level with the camera would divide by zero; the tiny depth sends it far off
        // screen instead.
        const float z = p.z == 0 ? 1e-6f : p.z;
        nx = p.x / (z * tan_half * aspect());
        ny = p.y / (z * tan_half);
    }
    return {(nx + 1) / 2 * static_cast<float>(screen_width()),
            (1 - ny) / 2 * static_cast<float>(screen_height())};
}

Camera* main_camera() {
    Camera* found = nullptr;
    for (const Scene* s : {detail::state().active.get(), detail::state().persistent.get()}) {
        detail::walk(*s, [&](Object& o) {
            // Returning false skips the object's children, so a camera under an inactive parent is
            // not found. Testing found first keeps a later visit from replacing the first match.
            if (found || !o.active_self()) return false;
            for (Camera* c : o.get_components<Camera>())
                if (c->enabled() && c->is_main) {
                    found = c;
                    break;
                }
            return !found;
        });
        // The active scene takes precedence; the persistent one is searched only when the first
        // has no main camera.
        if (found) break;
    }
    return found;
}

// [SECTION] light, renderers, colliders

void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh).field("materials", &MeshRenderer::materials);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) { t.field("mesh", &MeshCollider::mesh); }

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("points", &LineRenderer::points)
        .field("color", &LineRenderer::color)
        .field("width", &LineRenderer::width);
}

// [SECTION] the physics ray

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance) {
    // With unit length the ray parameter is a distance in world units, which the comparison with
    // max_distance relies on.
    direction = normalized(direction);
    if (direction == Vec3{}) return std::nullopt;
    std::optional<RaycastHit> best;
    for (const Scene* s : {detail::state().active.get(), detail::state().persistent.get()}) {
        detail::walk(*s, [&](Object& o) {
            if (!o.active_self() || o.get_component("UIRoot")) return false;
            // A hit at exactly max_distance counts. On equal distances the object visited first
            // stays, so the active scene goes before the persistent one.
            if (auto t = hit_object(o, origin, direction);
                t && *t <= max_distance && (!best || *t < best->distance))
                best = RaycastHit{&o, origin + direction * *t, *t};
            return true;
        });
    }
    return best;
}

std::optional<RaycastHit> raycast_from_main_camera(Vec2 screen) {
    const Camera* cam = main_camera();
    if (!cam) return std::nullopt;
    Vec3 origin, direction;
    cam->screen_ray(screen, origin, direction);
    return raycast(origin, direction);
}

// [SECTION] audio

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("play_on_start", &AudioSource::play_on_start);
}

Routine AudioSource::start() {
    if (play_on_start) play();
    return {};
}

// A source without a clip stays silent here, whereas play_one_shot logs it.
void AudioSource::play() {
    if (clip) play_one_shot(clip, 1);
}

void AudioSource::play_one_shot(const AudioClipRef& c, float volume_scale) {
    if (!c) {
        log_engine("AudioSource on \"" + object().path() + "\": play_one_shot without a clip");
        return;
    }
    // Leaving before the record means a muted effect doesn't appear in played_clips() either.
    if (!audio().effects_on && c->samples.empty()) return;  // an effect while they are off; speech plays
    // Recorded before the output is looked at, so plays are listed even when no audio output is
    // set.
    audio().played.push_back({time(), object().path(), c->path});
    if (audio().output) audio().output(*this, *c, volume * volume_scale);
}

// A reference to the live record: later plays extend it and clear_played_clips() empties it, so
// copy it to keep a snapshot.
const std::vector<PlayedClip>& played_clips() { return audio().played; }

// Affects later plays only; a sound already playing goes on.
void set_sound_effects_on(bool on) { audio().effects_on = on; }
bool sound_effects_on() { return audio().effects_on; }

void stop_clip(const AudioClip& clip) {
    if (audio().stop) audio().stop(clip);
}

namespace detail {

void set_audio_output(AudioOutput output, AudioStop stop) {
    audio().output = std::move(output);
    audio().stop = std::move(stop);
}
void clear_played_clips() { audio().played.clear(); }

void register_world_components() {
    register_component<Camera>("Camera");
    register_component<Light>("Light");
    register_component<MeshRenderer>("MeshRenderer");
    register_component<BoxCollider>("BoxCollider");
    register_component<MeshCollider>("MeshCollider");
    register_component<AudioSource>("AudioSource");
    register_component<LineRenderer>("LineRenderer");
}

}  // namespace detail
}  // namespace engine
