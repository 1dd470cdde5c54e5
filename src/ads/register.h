// Registers the component types of src/ads with the engine (called once by the program at start).
#pragma once

void register_ads_components();
