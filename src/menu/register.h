// Registers the component types of src/menu with the engine (called once by the program at start).
#pragma once

void register_menu_components();
