// Built-in components of the 3D world: camera, light, mesh renderer, colliders, audio source, line,
// and the physics ray from the main camera.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {

class Camera : public Component {
  public:
    bool is_main = true;  // the main camera casts the physics ray and draws the 3D world
    bool orthographic = false;
    float field_of_view = 60;     // vertical, degrees
    float orthographic_size = 5;  // half the visible height
    float near_clip = 0.3f, far_clip = 1000;
    Color background{0.02f, 0.03f, 0.10f, 1};
    static void describe(TypeBuilder<Camera>& t);

    [[nodiscard]] Mat4 view() const;
    [[nodiscard]] Mat4 projection(float aspect) const;
    // A screen point in pixels (origin top left) as a world ray.
    void screen_ray(Vec2 screen, Vec3& origin, Vec3& direction) const;
    [[nodiscard]] Vec2 world_to_screen(Vec3 world) const;
};
[[nodiscard]] Camera* main_camera();  // the first enabled main camera of an active object

// One directional light; its object's rotation turns the light from +z.
class Light : public Component {
  public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    static void describe(TypeBuilder<Light>& t);
};

class MeshRenderer : public Component {
  public:
    MeshRef mesh;                        // "card": face, back, edge parts
    std::vector<MaterialRef> materials;  // one per mesh part; the last repeats
    static void describe(TypeBuilder<MeshRenderer>& t);
};

class BoxCollider : public Component {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
    static void describe(TypeBuilder<BoxCollider>& t);
};

// Collides with the triangles of the mesh of the MeshRenderer on the same object (or `mesh`).
class MeshCollider : public Component {
  public:
    MeshRef mesh;
    static void describe(TypeBuilder<MeshCollider>& t);
};

struct RaycastHit {
    Object* object = nullptr;
    Vec3 point{};
    float distance = 0;
};
// The nearest enabled collider of an active object hit by the ray from the main camera through a
// screen point (pixels, origin top left). UI hit boxes are not part of this world.
[[nodiscard]] std::optional<RaycastHit> raycast_from_main_camera(Vec2 screen);
[[nodiscard]] std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance = 1e30f);

// Plays clips; one-shots overlap. Headless runs record each play with its time (played_clips()).
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1;
    bool play_on_start = false;
    static void describe(TypeBuilder<AudioSource>& t);
    Routine start() override;
    void play();  // plays `clip`
    void play_one_shot(const AudioClipRef& clip, float volume_scale = 1);
};
struct PlayedClip {
    double time;
    std::string object_path;
    std::string clip_path;
};
[[nodiscard]] const std::vector<PlayedClip>& played_clips();
// Sound effects: clips from files play only while they are on (the default, and again after an
// engine reset); clips made in memory, the read-aloud speech, always play. A play left out while
// they are off is not recorded in played_clips().
void set_sound_effects_on(bool on);
[[nodiscard]] bool sound_effects_on();
// Silences every play of the clip that is still sounding (a read-aloud cut short); the record of
// played_clips() keeps the play.
void stop_clip(const AudioClip& clip);

// A debug line between two world points.
class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    Color color{1, 0, 0, 1};
    float width = 0.02f;
    static void describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace engine
