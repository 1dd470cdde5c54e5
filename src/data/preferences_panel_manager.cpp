/*
 * Connects the preference buttons to the stored choices and shows the current state. Each handler
 * stores the new choice first and then calls show(), which reads everything back from the store,
 * so the component holds no copy of the choices that could differ from it. show() also runs on
 * creation, which applies the stored choices to the texts at the start.
 */
#include "data/preferences_panel_manager.h"

#include "data/preferences_manager.h"
#include "platform/object.h"

void Preferences_panel_manager::describe(engine::TypeBuilder<Preferences_panel_manager>& t) {
    t.field("text_scale_labels", &Preferences_panel_manager::text_scale_labels)
        .field("label_reversed_cards", &Preferences_panel_manager::label_reversed_cards)
        .field("label_high_contrast", &Preferences_panel_manager::label_high_contrast)
        .field("readable_text", &Preferences_panel_manager::readable_text)
        .field("chosen_color", &Preferences_panel_manager::chosen_color)
        .field("other_color", &Preferences_panel_manager::other_color)
        .handler("onClick_text_scale", &Preferences_panel_manager::onClick_text_scale)
        .handler("onClick_reversed_cards", &Preferences_panel_manager::onClick_reversed_cards)
        .handler("onClick_high_contrast", &Preferences_panel_manager::onClick_high_contrast);
}

void Preferences_panel_manager::created() { show(); }

void Preferences_panel_manager::onClick_text_scale(engine::Object* btnObj) {
    // Labels and scales are paired by position, and the shorter of the two lists ends the loop.
    for (std::size_t i = 0; i < text_scale_labels.size() && i < Preferences_manager::text_scales.size(); ++i) {
        const engine::Object* label = text_scale_labels[i] ? &text_scale_labels[i]->object() : nullptr;
        // Only the label's own object or its direct parent counts as the button; a null label is
        // passed over, and a null button matches nothing.
        if (!label || !btnObj || (label != btnObj && label->parent() != btnObj)) continue;
        Preferences_manager().set_text_scale(Preferences_manager::text_scales[i]);
        show();
        return;
    }
}

void Preferences_panel_manager::onClick_reversed_cards() {
    const Preferences_manager prefs;
    // An unreadable stored value counts as the default before it is flipped, so the first tap then
    // stores FALSE.
    prefs.set_reversed_cards(!prefs.get_reversed_cards());
    show();
}

void Preferences_panel_manager::onClick_high_contrast() {
    const Preferences_manager prefs;
    prefs.set_high_contrast(!prefs.get_high_contrast());
    show();
}

void Preferences_panel_manager::show() {
    const Preferences_manager prefs;
    const float scale = prefs.get_text_scale();
    for (std::size_t i = 0; i < text_scale_labels.size() && i < Preferences_manager::text_scales.size(); ++i) {
        // Exact comparison works because get_text_scale returns an element of text_scales or the
        // default, which equals the second element.
        if (text_scale_labels[i])
            text_scale_labels[i]->color = Preferences_manager::text_scales[i] == scale ? chosen_color : other_color;
    }
    if (label_reversed_cards) label_reversed_cards->text = prefs.get_reversed_cards() ? text_reversed_on : text_reversed_off;
    if (label_high_contrast) label_high_contrast->text = prefs.get_high_contrast() ? text_contrast_on : text_contrast_off;
    if (readable_text) readable_text->apply();
}
