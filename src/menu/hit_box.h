// Buttons of the menu ignore taps while their hit box (the BoxCollider of the button's object) is off.
#pragma once

#include "platform/error.h"
#include "platform/object.h"
#include "platform/world.h"

inline void set_hit_box_enabled(engine::Object* button, bool enabled) {
    if (!button) throw engine::Error("set_hit_box_enabled: the button is missing (nullptr)");
    auto* box = button->get_component<engine::BoxCollider>();
    if (!box)
        throw engine::Error("\"" + button->path() +
                            "\" has no BoxCollider to switch; add its hit box in the scene");
    box->set_enabled(enabled);
}
