/*
 * Drives the first screen: the start routine slides in the skip button, launches the timer and
 * then awaits the database job, while the button's handler and the timer end in the same decision
 * on the next scene. That decision reads the Download_db_manager on the same object and may run
 * while the job is still going.
 */
#include "menu/scene_manager_intro_scene.h"

#include "data/download_db_manager.h"
#include "data/preferences_manager.h"
#include "platform/error.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "present/scene_obj_manager.h"
#include "present/tween_works.h"

namespace {

// Throws rather than returning null, so callers can use the reference unchecked.
Download_db_manager& db_job_of(const SceneManager_IntroScene& intro) {
    auto* db = intro.get_component<Download_db_manager>();
    if (!db)
        throw engine::Error("SceneManager_IntroScene on \"" + intro.object().path() +
                            "\": the object has no Download_db_manager; add one beside it in the scene file");
    return *db;
}

}  // namespace

void SceneManager_IntroScene::describe(engine::TypeBuilder<SceneManager_IntroScene>& t) {
    t.field("skipBtn", &SceneManager_IntroScene::skipBtn);
    t.handler("onClick_skip", &SceneManager_IntroScene::onClick_skip);
}

void SceneManager_IntroScene::created() {
    Scene_obj_manager().make_btnMessage_OnOff({skipBtn}, false);
    engine::set_target_frame_rate(60);
}

engine::Routine SceneManager_IntroScene::start() {
    subfuncs = get_component<SubFuncs_Intro>();
    co_await engine::wait(1);
    Tween_works::Move_local_y(skipBtn, -748, 1, engine::Ease::linear);
    co_await engine::wait(1);
    Scene_obj_manager().make_btnMessage_OnOff({skipBtn}, true);
    // Launched and not awaited, so that its 20 s run alongside the database job instead of
    // delaying it.
    launch(IEnum_update_checkVDO_end(), "IEnum_update_checkVDO_end");
    co_await db_job_of(*this).IEnum_operate_db_job();
}

engine::Routine SceneManager_IntroScene::IEnum_update_checkVDO_end() {
    co_await engine::wait(20);
    Scene_obj_manager().move_to_scene("2_download");
    onClick_skip();
}

void SceneManager_IntroScene::onClick_skip() {
    // In the condition below use_stored_data stands last, so it is called only after a failure
    // with the preference on.
    const Download_db_manager& db = db_job_of(*this);
    // With the reader's "offline_readings" choice, a job that failed goes on with the stored database.
    const bool offline = !db.is_all_okay && db.failure != Download_db_manager::Failure::none &&
                         Preferences_manager().get_offline_readings() && db.use_stored_data();
    Scene_obj_manager().move_to_scene(db.is_all_okay || offline ? "3_select" : "2_download");
}
