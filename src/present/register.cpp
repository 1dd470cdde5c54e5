#include "present/register.h"

#include "platform/component.h"
#include "present/fhd_corrector_xs.h"

void register_present_components() { engine::register_component<FHD_corrector_xs>("FHD_corrector_xs"); }
