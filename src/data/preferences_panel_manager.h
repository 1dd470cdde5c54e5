// Preferences_panel_manager: the reader's choices in the settings panel: four text size buttons and
// the switches for reversed cards, high contrast, sound and offline readings. Each button's object
// carries a sprite, a hit box and a button message to this component, and its label on itself or on
// a child. The size in use and every switch that is on show `chosen_sprite` with `chosen_color`
// text, the others `other_sprite` with `other_color`; a switch's label says its state ("역방향 카드:
// 켜짐"), never the action. A change is stored at once (Preferences_manager) and applied to the
// screen's texts through every Readable_text_manager of `readable_texts`.
#pragma once

#include <vector>

#include "data/readable_text_manager.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

class Preferences_panel_manager : public engine::Component {
  public:
    static constexpr const char* text_reversed_on = "역방향 카드: 켜짐";
    static constexpr const char* text_reversed_off = "역방향 카드: 꺼짐";
    static constexpr const char* text_contrast_on = "고대비: 켜짐";
    static constexpr const char* text_contrast_off = "고대비: 꺼짐";
    static constexpr const char* text_sound_on = "소리: 켜짐";
    static constexpr const char* text_sound_off = "소리: 꺼짐";
    static constexpr const char* text_offline_on = "오프라인 보기: 켜짐";
    static constexpr const char* text_offline_off = "오프라인 보기: 꺼짐";

    // The four size buttons' labels, in the order of Preferences_manager::text_scales.
    std::vector<engine::UILabel*> text_scale_labels;
    engine::UILabel* label_reversed_cards = nullptr;
    engine::UILabel* label_high_contrast = nullptr;
    engine::UILabel* label_sound = nullptr;
    engine::UILabel* label_offline_readings = nullptr;
    std::vector<Readable_text_manager*> readable_texts;
    engine::Color chosen_color{1.0f, 0.85f, 0.45f, 1};  // the size in use, a switch that is on
    engine::Color other_color{0.75f, 0.75f, 0.8f, 1};
    engine::TextureRef chosen_sprite;  // empty: the buttons keep their sprites
    engine::TextureRef other_sprite;

    static void describe(engine::TypeBuilder<Preferences_panel_manager>& t);
    void created() override;

    // The tapped size button (the object of a label of text_scale_labels, or its parent): the scale
    // at that label's place.
    void onClick_text_scale(engine::Object* btnObj);
    void onClick_reversed_cards();
    void onClick_high_contrast();
    void onClick_sound();
    void onClick_offline_readings();

  private:
    void show();
    // Marks the button of `label` as chosen or not, and sets its text when `text` is given.
    void mark(engine::UILabel* label, bool chosen, const char* text = nullptr) const;
};
