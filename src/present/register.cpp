/*
 * Registers five component classes with the engine, each under a string that repeats its class
 * name. A further component of this folder needs its own include and its own line here.
 */
#include "present/register.h"

#include "platform/component.h"
#include "present/fhd_corrector_xs.h"
#include "present/framed_panel_manager.h"
#include "present/info_popup_manager.h"
#include "present/read_aloud_manager.h"
#include "present/scroll_bar_manager.h"

void register_present_components() {
    engine::register_component<FHD_corrector_xs>("FHD_corrector_xs");
    engine::register_component<Framed_panel_manager>("Framed_panel_manager");
    engine::register_component<Info_popup_manager>("Info_popup_manager");
    engine::register_component<Read_aloud_manager>("Read_aloud_manager");
    engine::register_component<Scroll_bar_manager>("Scroll_bar_manager");
}
