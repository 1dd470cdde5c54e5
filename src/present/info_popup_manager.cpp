/*
 * Two button handlers switch one scene object on and off, each first checking that the scene file
 * has set `popup`.
 */
#include "present/info_popup_manager.h"

#include "present/need_reference.h"

namespace {

// Runs at each click, so an unset popup throws when a button is used, not when the scene loads.
engine::Object& need_popup(const Info_popup_manager& m) {
    return need_reference(m.popup, "Info_popup_manager on \"", m.object().path(),
                          "\": the field popup is not set; give it in the scene file");
}

}  // namespace

void Info_popup_manager::describe(engine::TypeBuilder<Info_popup_manager>& t) {
    t.field("popup", &Info_popup_manager::popup);
    t.handler("onClick_show_popup", &Info_popup_manager::onClick_show_popup);
    t.handler("onClick_unshow_popup", &Info_popup_manager::onClick_unshow_popup);
}

void Info_popup_manager::onClick_show_popup() { need_popup(*this).set_active(true); }

void Info_popup_manager::onClick_unshow_popup() { need_popup(*this).set_active(false); }
