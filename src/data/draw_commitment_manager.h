// Draw_commitment_manager: on the play screen, makes the reading's seed (Statics.draw_seed) when the
// screen is created and shows its commitment in `label_commitment`, before the first shuffle and
// before the card is drawn (docs/fair-draw.md).
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

class Draw_commitment_manager : public engine::Component {
  public:
    static constexpr const char* text_prefix = "확인 코드 ";

    engine::UILabel* label_commitment = nullptr;

    static void describe(engine::TypeBuilder<Draw_commitment_manager>& t);
    void created() override;
};
