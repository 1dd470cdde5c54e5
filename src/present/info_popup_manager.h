// Info_popup_manager: a small explanation that a line of a screen opens: `popup` (inactive in the
// scene) is shown by onClick_show_popup and hidden by onClick_unshow_popup, the handlers that the
// line's and the popup's own buttons send. The play and result screens explain their fair draw so.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Info_popup_manager : public engine::Component {
  public:
    engine::Object* popup = nullptr;

    static void describe(engine::TypeBuilder<Info_popup_manager>& t);
    void onClick_show_popup();
    void onClick_unshow_popup();
};
