/*
 * Binds both component classes to text names that match their C++ class names exactly.
 */
#include "present/register.h"

#include "platform/component.h"
#include "present/fhd_corrector_xs.h"
#include "present/read_aloud_manager.h"

void register_present_components() {
    engine::register_component<FHD_corrector_xs>("FHD_corrector_xs");
    engine::register_component<Read_aloud_manager>("Read_aloud_manager");
}
