/*
 * Makes Ad_manager known to the engine under the name "Ad_manager".
 */
#include "ads/register.h"

#include "ads/ad_manager.h"
#include "platform/component.h"

void register_ads_components() { engine::register_component<Ad_manager>("Ad_manager"); }
