/*
 * Shows the stored choices on the panel's buttons and changes them on a tap. Each handler follows
 * one path: read or pick the value, store it through Preferences_manager, then call show(), which
 * reads everything back and redraws all buttons. The panel holds no copy of a choice, so what it
 * shows is what the store answers. The last step of show() makes the screen's texts follow, which
 * is why storing has to come first.
 */
#include "data/preferences_panel_manager.h"

#include "data/preferences_manager.h"
#include "platform/object.h"

void Preferences_panel_manager::describe(engine::TypeBuilder<Preferences_panel_manager>& t) {
    t.field("text_scale_labels", &Preferences_panel_manager::text_scale_labels)
        .field("label_reversed_cards", &Preferences_panel_manager::label_reversed_cards)
        .field("label_high_contrast", &Preferences_panel_manager::label_high_contrast)
        .field("label_sound", &Preferences_panel_manager::label_sound)
        .field("label_offline_readings", &Preferences_panel_manager::label_offline_readings)
        .field("readable_texts", &Preferences_panel_manager::readable_texts)
        .field("chosen_color", &Preferences_panel_manager::chosen_color)
        .field("other_color", &Preferences_panel_manager::other_color)
        .field("chosen_sprite", &Preferences_panel_manager::chosen_sprite)
        .field("other_sprite", &Preferences_panel_manager::other_sprite)
        .handler("onClick_text_scale", &Preferences_panel_manager::onClick_text_scale)
        .handler("onClick_reversed_cards", &Preferences_panel_manager::onClick_reversed_cards)
        .handler("onClick_high_contrast", &Preferences_panel_manager::onClick_high_contrast)
        .handler("onClick_sound", &Preferences_panel_manager::onClick_sound)
        .handler("onClick_offline_readings", &Preferences_panel_manager::onClick_offline_readings);
}

void Preferences_panel_manager::created() { show(); }

void Preferences_panel_manager::onClick_text_scale(engine::Object* btnObj) {
    // Stops at the shorter of the two lists, so a scene with fewer or more labels than scales
    // stays in range.
    for (std::size_t i = 0; i < text_scale_labels.size() && i < Preferences_manager::text_scales.size();
         ++i) {
        const engine::Object* label = text_scale_labels[i] ? &text_scale_labels[i]->object() : nullptr;
        // A tap may name the label's own object or its parent. Empty label slots are passed over
        // without shifting the others: a tap on the third label's button stores 1.25 even if the
        // second slot is empty. A null or unknown object changes nothing.
        if (!label || !btnObj || (label != btnObj && label->parent() != btnObj)) continue;
        Preferences_manager().set_text_scale(Preferences_manager::text_scales[i]);
        show();
        return;
    }
}

void Preferences_panel_manager::onClick_reversed_cards() {
    const Preferences_manager prefs;
    // The new state is the opposite of the stored one, not of what the label says. An unreadable
    // flag counts as its default of on, so the first tap stores off.
    prefs.set_reversed_cards(!prefs.get_reversed_cards());
    show();
}

void Preferences_panel_manager::onClick_high_contrast() {
    const Preferences_manager prefs;
    prefs.set_high_contrast(!prefs.get_high_contrast());
    show();
}

void Preferences_panel_manager::onClick_sound() {
    const Preferences_manager prefs;
    // set_sound also switches the engine's effects, so the tap is heard or silenced without a
    // further call here.
    prefs.set_sound(!prefs.get_sound());
    show();
}

void Preferences_panel_manager::onClick_offline_readings() {
    const Preferences_manager prefs;
    prefs.set_offline_readings(!prefs.get_offline_readings());
    show();
}

void Preferences_panel_manager::mark(engine::UILabel* label, bool chosen, const char* text) const {
    if (!label) return;
    // The size buttons pass no text and keep the wording from the scene.
    if (text) label->text = text;
    label->color = chosen ? chosen_color : other_color;
    engine::Object& at = label->object();
    // The label's own object is searched first, then its parent, which covers both button layouts.
    // Only one level up is tried; with no sprite found, the colour alone marks the choice.
    auto* sprite = at.get_component<engine::UISprite>();
    if (!sprite && at.parent()) sprite = at.parent()->get_component<engine::UISprite>();
    const engine::TextureRef& texture = chosen ? chosen_sprite : other_sprite;
    if (sprite && texture) sprite->texture = texture;
}

void Preferences_panel_manager::show() {
    const Preferences_manager prefs;
    const float scale = prefs.get_text_scale();
    // Exact float comparison works here because get_text_scale returns an element of this same
    // table or the default 1, which is also in it. Exactly one scale therefore matches.
    for (std::size_t i = 0; i < text_scale_labels.size() && i < Preferences_manager::text_scales.size(); ++i)
        mark(text_scale_labels[i], Preferences_manager::text_scales[i] == scale);
    const bool reversed = prefs.get_reversed_cards(), contrast = prefs.get_high_contrast();
    const bool sound = prefs.get_sound(), offline = prefs.get_offline_readings();
    mark(label_reversed_cards, reversed, reversed ? text_reversed_on : text_reversed_off);
    mark(label_high_contrast, contrast, contrast ? text_contrast_on : text_contrast_off);
    mark(label_sound, sound, sound ? text_sound_on : text_sound_off);
    mark(label_offline_readings, offline, offline ? text_offline_on : text_offline_off);
    // apply() reads the store itself. If a readable text has not been created yet, it has no
    // remembered sizes or colours, so its labels are left alone until its own created() runs.
    for (Readable_text_manager* readable : readable_texts)
        if (readable) readable->apply();
}
