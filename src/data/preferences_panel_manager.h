// Preferences_panel_manager: the reader's choices in the notice panel: four text size buttons and
// the switches for reversed cards and high contrast. Each button's object carries a hit box and a
// button message to this component, and its label on itself or on a child. A change is stored at once (Preferences_manager) and
// applied to the screen's texts through `readable_text`, when there is one.
#pragma once

#include <vector>

#include "data/readable_text_manager.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

class Preferences_panel_manager : public engine::Component {
  public:
    static constexpr const char* text_reversed_on = "역방향 카드 켬";
    static constexpr const char* text_reversed_off = "역방향 카드 끔";
    static constexpr const char* text_contrast_on = "고대비 켬";
    static constexpr const char* text_contrast_off = "고대비 끔";

    // The four size buttons' labels, in the order of Preferences_manager::text_scales.
    std::vector<engine::UILabel*> text_scale_labels;
    engine::UILabel* label_reversed_cards = nullptr;
    engine::UILabel* label_high_contrast = nullptr;
    Readable_text_manager* readable_text = nullptr;
    engine::Color chosen_color{1.0f, 0.85f, 0.45f, 1};  // the size in use
    engine::Color other_color{0.75f, 0.75f, 0.8f, 1};

    static void describe(engine::TypeBuilder<Preferences_panel_manager>& t);
    void created() override;

    // The tapped size button (the object of a label of text_scale_labels, or its parent): the scale
    // at that label's place.
    void onClick_text_scale(engine::Object* btnObj);
    void onClick_reversed_cards();
    void onClick_high_contrast();

  private:
    void show();
};
