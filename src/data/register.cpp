/*
 * Binds the component classes of this folder to the names the engine knows them by. A new
 * component needs its header included above and its own line in the function.
 */
#include "data/register.h"

#include "data/card_mats_manager.h"
#include "data/download_db_manager.h"
#include "data/draw_commitment_manager.h"
#include "data/preferences_panel_manager.h"
#include "data/readable_text_manager.h"
#include "data/scene_manager_download.h"
#include "data/scene_manager_test.h"
#include "data/scene_manager_uploader.h"
#include "platform/component.h"

void register_data_components() {
    engine::register_component<SceneManager_test>("SceneManager_test");
    // The quoted name is separate from the C++ type, so renaming a class leaves its registered
    // name as it was. Upper and lower case differ between entries, as here with the small first
    // letter.
    engine::register_component<sceneManager_test_read>("sceneManager_test_read");
    engine::register_component<Download_db_manager>("Download_db_manager");
    engine::register_component<SceneManager_download>("SceneManager_download");
    engine::register_component<SceneManager_uploader>("SceneManager_uploader");
    engine::register_component<Card_mats_manager>("Card_mats_manager");
    engine::register_component<Readable_text_manager>("Readable_text_manager");
    engine::register_component<Preferences_panel_manager>("Preferences_panel_manager");
    engine::register_component<Draw_commitment_manager>("Draw_commitment_manager");
}
