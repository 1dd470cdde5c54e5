/*
 * Remembers the labels' scene sizes and colours once, then derives what is shown from them and the
 * stored choices. Because apply() starts from the remembered values and not from the current ones,
 * it can run any number of times without sizes adding up, and switching contrast off brings the
 * old colours back.
 */
#include "data/readable_text_manager.h"

#include <cmath>

#include "data/preferences_manager.h"
#include "platform/object.h"

void Readable_text_manager::describe(engine::TypeBuilder<Readable_text_manager>& t) {
    t.field("scaled_labels", &Readable_text_manager::scaled_labels)
        .field("contrast_labels", &Readable_text_manager::contrast_labels)
        .field("contrast_panel", &Readable_text_manager::contrast_panel);
}

void Readable_text_manager::created() {
    scene_font_sizes_.clear();
    scene_colors_.clear();
    // An empty slot still gets a placeholder, so that index i means the same label in both lists.
    for (const engine::UILabel* label : scaled_labels)
        scene_font_sizes_.push_back(label ? label->font_size : 0);
    for (const engine::UILabel* label : contrast_labels)
        scene_colors_.push_back(label ? label->color : engine::Color{});
    apply();
}

void Readable_text_manager::apply() {
    const Preferences_manager prefs;
    const float scale = prefs.get_text_scale();
    const bool high_contrast = prefs.get_high_contrast();
    for (std::size_t i = 0; i < scaled_labels.size() && i < scene_font_sizes_.size(); ++i) {
        // Rounds to the nearest whole size, halves upwards: 30 at 1.25 gives 37.5 and becomes 38;
        // 22 at 0.85 gives 18.7 and becomes 19.
        if (scaled_labels[i])
            scaled_labels[i]->font_size = static_cast<int>(std::lround(scene_font_sizes_[i] * scale));
    }
    for (std::size_t i = 0; i < contrast_labels.size() && i < scene_colors_.size(); ++i) {
        if (contrast_labels[i])
            contrast_labels[i]->color = high_contrast ? high_contrast_text : scene_colors_[i];
    }
    if (contrast_panel) contrast_panel->set_active(high_contrast);
}
