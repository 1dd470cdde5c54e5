// SubFuncs_result: the result screen's helpers: the display form of a meaning text, the touch area
// of the meaning label, and the animation that leaves for the menu.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

class SubFuncs_result : public engine::Component {
  public:
    // The display text of a meaning cell (data/meaning_text.h): trimmed, without its first and last
    // character, one empty line between paragraphs, double quotes made single; a single character
    // gives the empty text.
    [[nodiscard]] std::string arrange_meaning(std::string_view in_str) const;
    // The box collider of the label's object covers the label as its top-left pivot places it.
    void set_label_boxcolider(engine::UILabel* label_result) const;
    // Shows the banner again (when the advert object exists), tips the 3D part away, slides the UI
    // down, then "3_select".
    engine::Routine IEnum_escape_to_select(engine::Object* obj_3ds, engine::Object* obj_uis,
                                           engine::Object* bg_dimd_obj, engine::Object* cardTitle_obj);
};
