/*
 * Runs the database job of the component beside it and turns the outcome into a scene change or a
 * retry view. start() launches the job routine after a short delay; that routine waits for the
 * job, then reads its result fields once. A retry does not run the job again in place: it loads
 * the scene anew, so the view starts from its scene state.
 */
#include "data/scene_manager_download.h"

#include "data/download_db_manager.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/routine.h"
#include "present/tween_works.h"

namespace {

std::string notice_for(Download_db_manager::Failure failure) {
    switch (failure) {
        case Download_db_manager::Failure::not_a_database:
            return std::string(SceneManager_download::not_a_database_notice);
        case Download_db_manager::Failure::not_stored:
            return std::string(SceneManager_download::not_stored_notice);
        // A failure without a specific notice shares the connection notice, so the retry view
        // always has a text.
        case Download_db_manager::Failure::none:
        case Download_db_manager::Failure::no_connection:
            break;
    }
    return std::string(SceneManager_download::no_connection_notice);
}

}  // namespace

void SceneManager_download::describe(engine::TypeBuilder<SceneManager_download>& t) {
    t.field("loading_obj", &SceneManager_download::loading_obj);
    t.field("retry_objs", &SceneManager_download::retry_objs);
    t.field("loading_label", &SceneManager_download::loading_label);
    t.field("retry_message", &SceneManager_download::retry_message);
    t.handler("onClick_reload", &SceneManager_download::onClick_reload);
}

engine::Routine SceneManager_download::start() {
    co_await engine::wait(0.1);
    launch(IEnum_update(), "IEnum_update");
}

engine::Routine SceneManager_download::IEnum_update() {
    auto* db = get_component<Download_db_manager>();
    if (!db)
        throw engine::Error("SceneManager_download on \"" + object().path() +
                            "\": the object has no Download_db_manager; add one beside it in the scene file");
    // is_all_okay and failure are read after this wait, when the job has finished.
    co_await db->IEnum_operate_db_job();
    co_await engine::wait(0.25);
    if (db->is_all_okay) {
        Tween_works::Scale(loading_obj, {0, 0, 0}, 0.25f, engine::Ease::in_sine);
        // Slightly longer than the 0.25 s tween, so the indicator has shrunk fully before the
        // scene changes.
        co_await engine::wait(0.251);
        engine::unload_unused_assets();
        som.move_to_scene("3_select");
        // Ends the routine here; otherwise the retry group would slide in after a success.
        co_return;
    }
    if (loading_label) loading_label->set_active(false);
    if (retry_message) retry_message->text = notice_for(db->failure);
    // Slides the group from its place outside the view to local y 0 in half a second.
    Tween_works::Move_local_y(retry_objs, 0, 0.5f, engine::Ease::linear);
    co_await engine::next_frame();
}

void SceneManager_download::onClick_reload() {
    engine::unload_unused_assets();
    launch(IEnum_goto_nextScene(), "IEnum_goto_nextScene");
}

engine::Routine SceneManager_download::IEnum_goto_nextScene() {
    co_await engine::wait(0.18);
    som.move_to_scene_without_unload("2_download");
}
