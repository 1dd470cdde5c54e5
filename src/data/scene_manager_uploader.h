// SceneManager_uploader: the controller of the upload tool scene "upload", run by the developer on a
// desktop machine (tarot --scene upload) and opened by no other screen. The developer types the name
// of a database file of the upload folder, checks it, and uploads it enciphered to the card server
// with a new timestamp; every installed app then downloads it at its next start.
//
// The typed name must stay inside the upload folder (no absolute path, no ".." component). The
// upload password (setting upload_password, else TAROT_UPLOAD_PASSWORD) is sent, never logged.
#pragma once

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

class SceneManager_uploader : public engine::Component {
  public:
    engine::UIInput* input_raw_text = nullptr;       // the typed file name
    engine::UILabel* label_result = nullptr;         // outcome of the check
    engine::Object* upload_btn = nullptr;            // active only after a passed check
    engine::Object* loadingObj = nullptr;            // shown while an upload is under way
    engine::UILabel* label_upload_result = nullptr;  // outcome of the upload
    std::string txt_to_upload;                       // the plain text that passed the last check

    // Where the upload timestamp's "now" comes from (tests put a clock of their own here).
    std::function<engine::TimePoint()> clock = engine::utc_now;

    static void describe(engine::TypeBuilder<SceneManager_uploader>& t);

    // When the object is created: no upload result, the upload button inactive.
    void created() override;
    // When the scene starts: no check result.
    engine::Routine start() override;
    // The check button: reads, round-trips and parses the typed file; shows the outcome.
    void onClick_check();
    // The upload button: posts the checked text, enciphered, with a new timestamp; shows the outcome.
    engine::Routine onclick_upload();

  private:
    void show_check_failed(const std::string& why);
};
