#include "reading/subfuncs_result.h"

#include "ads/ad_manager.h"
#include "data/string_works.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/world.h"
#include "present/scene_obj_manager.h"
#include "present/tween_works.h"

namespace {

using engine::Ease;

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length in bytes of the first UTF-8 character of `s` (not empty).
std::size_t first_character_length(std::string_view s) {
    std::size_t n = 1;
    while (n < s.size() && is_continuation_byte(s[n])) ++n;
    return n;
}

// The length in bytes of the last UTF-8 character of `s` (not empty).
std::size_t last_character_length(std::string_view s) {
    std::size_t n = 1;
    while (n < s.size() && is_continuation_byte(s[s.size() - n])) ++n;
    return n;
}

}  // namespace

std::string SubFuncs_result::arrange_meaning(std::string_view in_str) const {
    std::string_view text = String_works::trim(in_str);
    if (text.empty()) return {};
    text.remove_prefix(first_character_length(text));
    if (text.empty()) return {};  // a single character: nothing is left to take from the end
    text.remove_suffix(last_character_length(text));
    std::string out = String_works::replace_all(text, "\n", "\n\n");
    for (std::size_t run = 8; run >= 3; --run)
        out = String_works::replace_all(out, std::string(run, '\n'), "\n\n");
    return String_works::replace_all(out, "\"", "'");
}

void SubFuncs_result::set_label_boxcolider(engine::UILabel* label_result) const {
    if (!label_result) throw engine::Error("SubFuncs_result.set_label_boxcolider: the label is missing");
    auto* box = label_result->object().get_component<engine::BoxCollider>();
    if (!box)
        throw engine::Error("SubFuncs_result.set_label_boxcolider: \"" + label_result->object().path() +
                            "\" has no BoxCollider; add one to the meaning label in the scene file");
    const engine::Vec2 size = label_result->size();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    box->size = {static_cast<float>(w), static_cast<float>(h), 1};
    box->center = {static_cast<float>(w / 2), static_cast<float>(-(h / 2)), 0};
}

engine::Routine SubFuncs_result::IEnum_escape_to_select(engine::Object* obj_3ds, engine::Object* obj_uis,
                                                        engine::Object* bg_dimd_obj,
                                                        engine::Object* cardTitle_obj) {
    if (engine::Object* ads = engine::find_object("0_Admager"))
        if (auto* manager = ads->get_component<Ad_manager>()) manager->show_banner();
    (void)Tween_works::Rotate_local_x(obj_3ds, -58, 0.38f, Ease::linear);
    Tween_works::Move_local_y(obj_uis, -1088, 0.38f, Ease::linear);
    Tween_works::Scale(bg_dimd_obj, {0, 10, 1}, 0.38f, Ease::linear);
    Tween_works::Move_local_y(cardTitle_obj, 888, 0.38f, Ease::linear);
    co_await engine::wait(0.39);
    engine::unload_unused_assets();
    Scene_obj_manager().move_to_scene("3_select");
}
