// Scene_obj_manager: the app's stateless toolbox over the engine's scenes, objects and key-value
// store. It is the only place of the app that loads a scene; every scene change records the scene it
// leaves under "previous_scene". An instance is only a handle on the operations (components keep one
// in a field `som`, or make one right before a call).
//
// The text "nothing" marks an absent value: the default of "previous_scene", and as a new name for
// copy_obj / create_obj it keeps the name the engine gives the copy. Booleans are stored as the
// texts "TRUE" and "FALSE".
//
// Object arguments are pointers. Those the operation needs must be present: a nullptr there (or in an
// array) is a caller error, and the operation throws engine::Error naming the operation and the
// argument before it changes anything. Arguments documented as optional may be nullptr.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace engine {
class Object;
}

// A colour of four 8-bit components, 0 to 255.
struct Color32 {
    int r = 255, g = 255, b = 255, a = 255;
};

class Scene_obj_manager {
  public:
    // A growable list of references of any kind, in insertion order (typically engine::Object*).
    using ArrayList = std::vector<std::any>;
    using Objects = std::vector<engine::Object*>;

    // [SECTION] scenes and the key-value store
    [[nodiscard]] std::string get_currentScene() const;
    // Records the active scene under "previous_scene" and requests `target_scene` (applied at the end
    // of the frame), unloading unused assets before and after the request.
    void move_to_scene(std::string_view target_scene) const;
    void move_to_scene_without_unload(std::string_view target_scene) const;
    // The developer's shortcut that reloads a screen, asked once a frame by the menu, card play and
    // result screens: true in the one frame in which R has been held for reload_hold_s, never for a
    // hold while a text input has the focus (R types "r", and ㄱ on a Korean keyboard).
    static constexpr double reload_hold_s = 0.5;
    [[nodiscard]] bool reload_key_held() const;
    // "previous_scene", or nothing when it has never been written (or holds "nothing").
    [[nodiscard]] std::optional<std::string> get_previous_sceneName() const;
    // True exactly when the text at `key` is "TRUE"; an absent key gives default_val.
    [[nodiscard]] bool get_stored_bool(std::string_view key, bool default_val) const;
    void save_stored_bool(std::string_view key, bool val) const;
    void plus_stored_int(std::string_view key, std::int64_t default_val, std::int64_t delta_val) const;

    // [SECTION] creating and destroying objects
    // A copy of obj under obj's parent with obj's local position and scale, named newName unless it
    // is "nothing".
    engine::Object* copy_obj(engine::Object* obj, std::string_view newName) const;
    // A copy of template_obj, moved under parentObj (optional; keeps its world pose), given the
    // template's local position and scale, named newName unless it is "nothing".
    engine::Object* create_obj(const engine::Object* template_obj, engine::Object* parentObj,
                               std::string_view newName) const;
    // A copy named obj_name (always), under parentOBj (optional); with position_obj (optional) it
    // takes that object's world position, local scale and world rotation, in this order.
    engine::Object* creat_obj_from_template(const engine::Object* template_obj, engine::Object* parentOBj,
                                            std::string_view obj_name,
                                            const engine::Object* position_obj) const;
    // The same with the template assets/resources/<path_in_Resource>.json. Throws when there is none.
    engine::Object* creat_obj_from_ResourceFolder(std::string_view path_in_Resource,
                                                  engine::Object* parentOBj, std::string_view obj_name,
                                                  const engine::Object* position_obj) const;
    // Destroys the first active scene object named targetName; false when there is none.
    bool destroy_obj_byName_ifExist(std::string_view targetName) const;
    void destroy_objs_by_tag(std::string_view tagName) const;
    // Destroys every object of the array, first to last; nothing for a missing array.
    void destroy_objs(const std::optional<Objects>& objs) const;
    // Destroys obj and each descendant whose own active flag is off (parents first; a destroyed
    // object's descendants go with it).
    void destroy_inactive_childObj(engine::Object* obj) const;

    // [SECTION] finding objects and resources
    [[nodiscard]] engine::Object* get_parentObj(engine::Object* obj) const;
    // The only child whatever its name, else the first direct child named target_name; logs
    // "child cound 안 맞아 " for no children and "can not find any child !!!" for no match.
    [[nodiscard]] engine::Object* get_onlyOne_childObj(engine::Object* obj,
                                                       std::string_view target_name) const;
    // The first descendant named aName in depth-first pre-order (inactive ones included), never aParent.
    [[nodiscard]] engine::Object* FindDeepChild(engine::Object* aParent, std::string_view aName) const;
    // Every active scene object named `name`, in the order the scene lookup finds them; nothing for none.
    [[nodiscard]] std::optional<Objects> findObjects_byName(std::string_view name) const;
    // The image assets/resources/<path>[.png|.jpg|.jpeg]; nothing when missing or not an image.
    [[nodiscard]] engine::TextureRef get_img_in_ResourcesFolder(std::string_view path_in_resource) const;
    // Every template in the resource folder `parentfolder`, in load order, except those named
    // exception_name. Throws when the folder holds anything that is not a template.
    [[nodiscard]] std::vector<const engine::Object*> resource_loadALL(std::string_view parentfolder,
                                                                      std::string_view exception_name) const;

    // [SECTION] placing objects (local values unless the name says otherwise)
    void set_local_x(engine::Object* obj, float local_x) const;
    void set_local_y(engine::Object* obj, float local_y) const;
    void set_local_z(engine::Object* obj, float local_z) const;
    void set_local_xyz(engine::Object* obj, float local_x, float local_y, float local_z) const;
    // Adds `amount` to the local x (adds, as its callers expect, despite the name).
    void make_minus_localX(engine::Object* obj, float amount) const;
    void compensate_vector(engine::Object* targetObj, engine::Vec3 gap) const;
    void set_y(engine::Object* obj, float y) const;           // world y
    [[nodiscard]] float get_posX(engine::Object* obj) const;  // world
    [[nodiscard]] float get_posY(engine::Object* obj) const;
    [[nodiscard]] float get_posZ(engine::Object* obj) const;
    void set_local_EulerAngles(engine::Object* obj, engine::Vec3 targetEulerAngles) const;
    // Sets the y angle of the local rotation, keeping its x and z angles.
    void set_grobal_rotation_y(engine::Object* obj, float y) const;
    void set_localScale_x(engine::Object* obj, float localScale_x) const;
    void set_localScale_y(engine::Object* obj, float localScale_y) const;
    void set_localScale_z(engine::Object* obj, float localScale_z) const;
    void set_localScale(engine::Object* obj, float scale) const;
    void set_localScale_xyz(engine::Object* obj, float x, float y, float z) const;
    // Local position, then local scale, then local rotation (Euler angles) of standard_obj.
    void make_transform_same(engine::Object* standard_obj, engine::Object* to_make_obj) const;

    // [SECTION] activation and buttons
    void set_allObj_onOff(const Objects& objs, bool is_on) const;
    void set_onoff_obj_accordingly(engine::Object* obj, bool value) const;
    // Enables or disables the UIButtonMessage of every object; each must carry one.
    void make_btnMessage_OnOff(const Objects& btns, bool value) const;
    // Sends "play_audio_if_exist" to every component of btnObj that answers it.
    void make_btnClick_sound(engine::Object* btnObj) const;

    // [SECTION] the UI toolkit's tweens
    // The alpha tween on the widget's (panel's) object, which must have one: enabled, from `from` (or
    // the present alpha), to `to` over aniTime, played forward.
    void play_tween_alpha(engine::UIWidget* uiwidget, float from, float to, float aniTime) const;
    void play_tween_alpha(engine::UIWidget* uiwidget, float to, float aniTime) const;
    void play_tween_alpha(engine::UIPanel* uipanel, float to, float aniTime) const;
    // The alpha tween on obj, added when missing: reset, enabled, from -> to over aniTime in scaled time.
    void play_tween_alpha(engine::Object* obj, float from, float to, float aniTime) const;
    // As above from the alpha of obj's renderer material (kept as it was when there is none).
    void play_tween_alpha(engine::Object* obj, float to, float aniTime) const;
    // A fresh colour tween on the widget's object, from its present colour.
    void play_tween_color(engine::UIWidget* uiwidget, Color32 to, float aniTime,
                          engine::TweenStyle style) const;
    // The colour tween on targetObj (reused, or added when missing).
    void play_tween_color(engine::Object* targetObj, Color32 from, Color32 to, float aniTime,
                          engine::TweenStyle style, bool ignore_timeScale) const;
    // Makes the toolkit's scale tween on obj finish; nothing when it has none.
    void stop_tween_scale(engine::Object* obj) const;
    // Cancels obj's tweens of the tween library, sets its local scale to `from`, and tweens it to `to`
    // over aniTime with ease-out sine (a tween-library tween, which stop_tween_scale does not stop).
    void play_tween_scale(engine::Object* obj, engine::Vec3 from, engine::Vec3 to, float aniTime) const;

    // [SECTION] lists and arrays
    [[nodiscard]] ArrayList Objs_to_arrayList(const Objects& objs) const;
    // Items must be engine::Object* (or empty, giving nullptr); throws otherwise.
    [[nodiscard]] Objects Arraylist_to_objects(const ArrayList& inlist) const;
    [[nodiscard]] Objects unify_two_objs(const Objects& obj1, const Objects& obj2) const;
    [[nodiscard]] ArrayList add_two_arrayList(const ArrayList& list1, const ArrayList& list2) const;
    // The objects of arrayList1, in order, that arrayList2 also holds; nothing when anything fails
    // (an item of arrayList1 that is not an object).
    [[nodiscard]] std::optional<Objects> get_common_obj_between_twoArraylist(
        const ArrayList& arrayList1, const ArrayList& arrayList2) const;
    // Texts as they are, objects by name, components as "object name (type)", numbers in decimal,
    // booleans as "True" / "False", empty items as "". Throws for items of any other kind.
    [[nodiscard]] std::vector<std::string> Arraylist_to_stringArray(const ArrayList& in_list) const;

    // [SECTION] measures and small builders
    [[nodiscard]] bool are_twoObjs_in_distance(engine::Object* obj1, engine::Object* obj2,
                                               float standard_dist) const;
    [[nodiscard]] float get_manhattan_distance_usingXZ(engine::Object* obj1, engine::Object* obj2) const;
    [[nodiscard]] engine::Color make_color(int r, int g, int b, int a) const;
    // Adds a random real from [-gap, gap] to each flagged axis, x then y then z; unflagged axes draw nothing.
    [[nodiscard]] engine::Vec3 make_position_randomError(engine::Vec3 current_pos, bool is_using_x,
                                                         bool is_using_y, bool is_using_z, float x_error_gap,
                                                         float y_error_gap, float z_error_gap) const;
    // (current - min) / (max - min) * 100 in single precision, truncated toward zero, not clamped.
    // Throws engine::Error when max_val equals min_val.
    [[nodiscard]] int get_score_max100(float min_val, float max_val, float current_val) const;
    // A new material of the shader "UI/Unlit/Detail" with the colour; the caller owns it.
    [[nodiscard]] engine::MaterialRef MakeSimpleMaterial(engine::Color color) const;
    // A new object "<obj1 name>_line" with a line from obj1's world position to obj2's (replacing the
    // lines of either name).
    void make_testLine_betweenObjs(engine::Object* obj1, engine::Object* obj2) const;
};
