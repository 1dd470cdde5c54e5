// SceneManager_download: the controller of the scene "2_download", where the app goes when it has no
// usable card database. It runs the synchronisation job (the Download_db_manager on the same object)
// while the loading indicator shows; on success the indicator shrinks away and the app moves to the
// menu "3_select"; on failure the retry group slides in, and its reload button loads this scene
// again, which starts a fresh job. The indicator's text ("loading") hides while the retry group
// shows, so that the screen does not say it is loading and that it failed at once. The retry
// group's notice says what failed: the connection, the server's answer (not a card database), or
// the store of this device; the ring stops turning and dims.
//
// When a usable database is stored, the retry group also offers "저장된 카드로 보기", which goes on to
// the menu with it; with the reader's "offline_readings" choice on, a failed job goes on to the
// menu with it at once, as a success would. Either way the start counts as offline
// (Statics.is_reading_offline).
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/scene_obj_manager.h"

class Download_db_manager;

class SceneManager_download : public engine::Component {
  public:
    engine::Object* loading_obj = nullptr;     // shown while the job runs
    engine::Object* retry_objs = nullptr;      // starts outside the visible area; local y 0 shows it
    engine::Object* loading_label = nullptr;   // the indicator's text; hidden once the retry group comes
    engine::UILabel* retry_message = nullptr;  // the retry group's notice; set to the failure's
    engine::Object* loading_ring = nullptr;    // the indicator's turning ring; it stops on a failure
    engine::Object* btn_offline = nullptr;  // "저장된 카드로 보기", shown with a usable stored database
    Scene_obj_manager som;

    static constexpr float stopped_ring_alpha = 0.35f;

    static constexpr std::string_view no_connection_notice =
        "카드 정보를 받지 못했어요\n연결을 확인하고 다시 시도해 주세요";
    static constexpr std::string_view not_a_database_notice =
        "카드 서버의 답이 카드 정보가 아니었어요\n잠시 후 다시 시도해 주세요";
    static constexpr std::string_view not_stored_notice =
        "카드 정보를 이 기기에 저장하지 못했어요\n저장 공간을 확인하고 다시 시도해 주세요";

    static void describe(engine::TypeBuilder<SceneManager_download>& t);

    // When the scene starts: waits 0.1 s, then launches IEnum_update.
    engine::Routine start() override;
    // Runs the job and shows its outcome: the move to "3_select", or the retry group.
    engine::Routine IEnum_update();
    // The reload button.
    void onClick_reload();
    // The button "저장된 카드로 보기": the menu with the stored database.
    void onClick_offline();
    // Loads this scene again after 0.18 s.
    engine::Routine IEnum_goto_nextScene();

  private:
    [[nodiscard]] Download_db_manager& db_job() const;
    void stop_loading_ring();
};
