// Registers the component types of src/data with the engine (called once by the program at start).
#pragma once

void register_data_components();
