/*
 * Registers the menu's component types with the engine, each under a name spelled exactly like its
 * class. main() calls it from the app's register_components hook, after the data, present and
 * advert components and before those of the reading.
 */
#include "menu/register.h"

#include "menu/card_select_item_manager.h"
#include "menu/like_history_manager.h"
#include "menu/persist_across_scenes.h"
#include "menu/scene_manager_intro.h"
#include "menu/scene_manager_intro_scene.h"
#include "menu/scene_manager_library.h"
#include "menu/scene_manager_select.h"
#include "menu/subfuncs_intro.h"
#include "menu/subfuncs_select.h"
#include "platform/component.h"

// The row component is registered beside its panel because the panel fetches it from each copied
// row and throws when it is absent.
void register_menu_components() {
    engine::register_component<Persist_across_scenes>("Persist_across_scenes");
    engine::register_component<SubFuncs_Intro>("SubFuncs_Intro");
    engine::register_component<SceneManager_IntroScene>("SceneManager_IntroScene");
    engine::register_component<SceneManager_intro>("SceneManager_intro");
    engine::register_component<Card_select_item_manager>("Card_select_item_manager");
    engine::register_component<SubFuncs_select>("SubFuncs_select");
    engine::register_component<SceneManager_select>("SceneManager_select");
    engine::register_component<SceneManager_library>("SceneManager_library");
    engine::register_component<One_like_item_manager>("One_like_item_manager");
    engine::register_component<Like_history_manager>("Like_history_manager");
}
