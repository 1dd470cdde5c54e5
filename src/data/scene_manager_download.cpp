#include "data/scene_manager_download.h"

#include "data/download_db_manager.h"
#include "data/preferences_manager.h"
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
    t.field("loading_ring", &SceneManager_download::loading_ring);
    t.field("btn_offline", &SceneManager_download::btn_offline);
    t.handler("onClick_reload", &SceneManager_download::onClick_reload);
    t.handler("onClick_offline", &SceneManager_download::onClick_offline);
}

Download_db_manager& SceneManager_download::db_job() const {
    auto* db = get_component<Download_db_manager>();
    if (!db)
        throw engine::Error("SceneManager_download on \"" + object().path() +
                            "\": the object has no Download_db_manager; add one beside it in the scene file");
    return *db;
}

engine::Routine SceneManager_download::start() {
    co_await engine::wait(0.1);
    launch(IEnum_update(), "IEnum_update");
}

engine::Routine SceneManager_download::IEnum_update() {
    Download_db_manager& db = db_job();
    co_await db.IEnum_operate_db_job();
    co_await engine::wait(0.25);
    if (db.is_all_okay || (Preferences_manager().get_offline_readings() && db.use_stored_data())) {
        Tween_works::Scale(loading_obj, {0, 0, 0}, 0.25f, engine::Ease::in_sine);
        co_await engine::wait(0.251);
        engine::unload_unused_assets();
        som.move_to_scene("3_select");
        co_return;
    }
    stop_loading_ring();
    if (loading_label) loading_label->set_active(false);
    if (retry_message) retry_message->text = notice_for(db.failure);
    if (btn_offline) btn_offline->set_active(db.is_stored_data_usable());
    Tween_works::Move_local_y(retry_objs, 0, 0.5f, engine::Ease::linear);
    co_await engine::next_frame();
}

void SceneManager_download::stop_loading_ring() {
    if (!loading_ring) return;
    for (engine::TweenRotation* turning : loading_ring->get_components<engine::TweenRotation>())
        turning->set_enabled(false);
    if (auto* sprite = loading_ring->get_component<engine::UIWidget>()) sprite->color.a = stopped_ring_alpha;
}

void SceneManager_download::onClick_offline() {
    if (!db_job().use_stored_data()) return;
    engine::unload_unused_assets();
    som.move_to_scene("3_select");
}

void SceneManager_download::onClick_reload() {
    engine::unload_unused_assets();
    launch(IEnum_goto_nextScene(), "IEnum_goto_nextScene");
}

engine::Routine SceneManager_download::IEnum_goto_nextScene() {
    co_await engine::wait(0.18);
    som.move_to_scene_without_unload("2_download");
}
