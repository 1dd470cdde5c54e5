/*
 * Runs a timed camera move as one routine: it waits, starts a position tween and a rotation tween
 * together, waits again, then takes a screenshot and logs the data folder.
 */
#include "menu/scene_manager_intro.h"

#include "platform/error.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "present/tween_works.h"

void SceneManager_intro::describe(engine::TypeBuilder<SceneManager_intro>& t) {
    t.field("mainCam", &SceneManager_intro::mainCam);
    t.field("rood_camera_pos_obj", &SceneManager_intro::rood_camera_pos_obj);
}

engine::Routine SceneManager_intro::start() {
    // Checked before the first wait, so an unset marker stops the routine at once and not 21
    // seconds later.
    if (!rood_camera_pos_obj)
        throw engine::Error(
            "SceneManager_intro on \"" + object().path() +
            "\": the field rood_camera_pos_obj is empty; set it to the camera's marker object");
    engine::set_target_frame_rate(60);
    co_await engine::wait(21);
    Tween_works::Move_local_pos(mainCam, rood_camera_pos_obj->local_position(), 2, engine::Ease::out_sine);
    Tween_works::Rotate(mainCam, {0, -83, 0}, 2, engine::Ease::linear);
    co_await engine::wait(4);
    (void)engine::capture_screenshot("room_screenshot.png");
    engine::log(engine::data_dir().string());
}
