/*
 * Compares the engine's platform name with "Android", case-sensitively, at every call.
 */
#include "ads/get_current_os.h"

#include "platform/scene.h"

bool GET_CURRENT_OS::is_this_android() const { return engine::platform_name() == "Android"; }
