// Registers the component types of src/reading with the engine (called once by the program at start).
#pragma once

void register_reading_components();
