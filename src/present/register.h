// Registers the component types of src/present with the engine (called once by the program at start).
#pragma once

void register_present_components();
