/*
 * Binds the two scene managers and their two SubFuncs companions to literal names equal to the
 * class names; renaming a class does not change its literal.
 */
#include "reading/register.h"

#include "platform/component.h"
#include "reading/scene_manager_play.h"
#include "reading/scene_manager_result.h"
#include "reading/subfuncs_play.h"
#include "reading/subfuncs_result.h"

void register_reading_components() {
    engine::register_component<SceneManager_play>("SceneManager_play");
    engine::register_component<SubFuncs_play>("SubFuncs_play");
    engine::register_component<SceneManager_result>("SceneManager_result");
    engine::register_component<SubFuncs_result>("SubFuncs_result");
}
