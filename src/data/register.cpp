#include "data/register.h"

#include "data/scene_manager_test.h"
#include "platform/component.h"

void register_data_components() {
    engine::register_component<SceneManager_test>("SceneManager_test");
    engine::register_component<sceneManager_test_read>("sceneManager_test_read");
}
