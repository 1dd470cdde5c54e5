// Readable_text_manager: applies the reader's text size and contrast (Preferences_manager) to the
// texts of a screen. Labels of `scaled_labels` take their scene font size times "text_scale";
// with "high_contrast" on, the labels of `contrast_labels` turn pure white and `contrast_panel` (an
// opaque dark panel laid out behind them, inactive in the scene) is shown. The scene values are
// remembered when the object is created, so apply() may run again after a change of choice.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

class Readable_text_manager : public engine::Component {
  public:
    static constexpr engine::Color high_contrast_text{1, 1, 1, 1};

    std::vector<engine::UILabel*> scaled_labels;
    std::vector<engine::UILabel*> contrast_labels;
    engine::Object* contrast_panel = nullptr;

    static void describe(engine::TypeBuilder<Readable_text_manager>& t);
    void created() override;
    // Reads the choices from the store and applies them.
    void apply();

  private:
    std::vector<int> scene_font_sizes_;
    std::vector<engine::Color> scene_colors_;
};
