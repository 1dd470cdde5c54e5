/*
 * Passes its own object to the engine as soon as it is created.
 */
#include "menu/persist_across_scenes.h"

#include "platform/object.h"

void Persist_across_scenes::created() { engine::keep_across_scenes(&object()); }
