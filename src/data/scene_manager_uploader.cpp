/*
 * Checks a typed database file and uploads it in two separate steps joined by txt_to_upload. A
 * passed check fills that text and activates the upload button; a failed one deactivates the
 * button. The upload then works from the kept text alone and reads neither the file nor the input
 * field again. The request runs as a routine, so the scene goes on while the answer is awaited.
 */
#include "data/scene_manager_uploader.h"

#include <exception>

#include "data/crypto_manager.h"
#include "data/db_upload_manager.h"
#include "data/get_tarot_db.h"
#include "data/statics.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/web.h"
#include "present/need_reference.h"

namespace {

constexpr engine::Color green{0, 1, 0, 1};
constexpr engine::Color red{1, 0, 0, 1};

// Uses the label without a null check, so callers pass it through need() first.
void show(engine::UILabel* label, std::string text, engine::Color color) {
    label->text = std::move(text);
    label->color = color;
}

// The scene file must give every reference; say which one is missing.
template <class T>
T* need(T* field, const char* name) {
    return &need_reference(field, "SceneManager_uploader: the field \"", name,
                           "\" is not set; give it in the scene file (assets/scenes/upload.json)");
}

}  // namespace

void SceneManager_uploader::describe(engine::TypeBuilder<SceneManager_uploader>& t) {
    t.field("input_raw_text", &SceneManager_uploader::input_raw_text);
    t.field("label_result", &SceneManager_uploader::label_result);
    t.field("upload_btn", &SceneManager_uploader::upload_btn);
    t.field("loadingObj", &SceneManager_uploader::loadingObj);
    t.field("label_upload_result", &SceneManager_uploader::label_upload_result);
    t.handler("onClick_check", &SceneManager_uploader::onClick_check);
    t.handler("onclick_upload", &SceneManager_uploader::onclick_upload);
}

void SceneManager_uploader::created() {
    // Asking for these references at creation reports a missing one before any button is pressed.
    need(label_upload_result, "label_upload_result")->text.clear();
    need(upload_btn, "upload_btn")->set_active(false);
}

engine::Routine SceneManager_uploader::start() {
    need(label_result, "label_result")->text.clear();
    co_return;
}

void SceneManager_uploader::onClick_check() {
    // Everything that can reject the file sits in this one block: the card names, the typed path,
    // the size-limited read and the check itself. Any standard exception from them leads to the
    // same failure display, with the reason in the log.
    try {
        const std::vector<std::string> names = Get_tarotDB().get_card_namelist();
        engine::log(std::to_string(names.size()));
        const std::filesystem::path file = Db_upload_manager::file_in_folder(
            Statics::upload_folder, need(input_raw_text, "input_raw_text")->value);
        const std::string text = engine::read_text_file(file, Db_upload_manager::db_file_limit);
        engine::log(text);
        Db_upload_manager::Checked checked = Db_upload_manager::check_text(text, names, Statics::cryto_pw);
        show(need(label_result, "label_result"),
             "데이터 좋음, 데이터 갯수: " + std::to_string(checked.records), green);
        // Reached after the check has returned, so a failing file never replaces the text kept
        // from an earlier one. That older text stays, but the inactive button keeps it from being
        // sent until another check passes.
        txt_to_upload = std::move(checked.text);
        need(upload_btn, "upload_btn")->set_active(true);
    } catch (const std::exception& e) {
        show_check_failed(e.what());
    }
}

void SceneManager_uploader::show_check_failed(const std::string& why) {
    engine::log(why);
    show(need(label_result, "label_result"), "데이터 오류 Tamsel한테 말해요~", red);
    // A button left active by an earlier success has to go off here, or the screen would offer an
    // upload beside an error.
    need(upload_btn, "upload_btn")->set_active(false);
}

engine::Routine SceneManager_uploader::onclick_upload() {
    // Taken at the press of the button, not at the check, so uploading the same text twice asks
    // the clock twice.
    const std::int64_t timestamp = Db_upload_manager::upload_timestamp(clock());
    engine::log(std::to_string(timestamp));
    engine::log(txt_to_upload);
    const std::string content = Crypto_manager::Encrypt(txt_to_upload, Statics::cryto_pw);
    engine::log(content);
    // Deciphers the content just made, so the log shows whether it turns back into the text logged
    // above.
    engine::log(Crypto_manager::Decrypt(content, Statics::cryto_pw));
    // An empty password is reported in the log but does not stop the upload.
    if (Statics::upload_password.empty())
        engine::log("no upload password: set the setting upload_password or TAROT_UPLOAD_PASSWORD");
    need(loadingObj, "loadingObj")->set_active(true);

    const engine::WebRequestPtr request = engine::web_post_form(
        Statics::upload_url, Db_upload_manager::upload_form(Statics::upload_password, content, timestamp));
    // The lambda refers to the local request, which stays valid across the wait because it lives
    // in the routine's own frame.
    co_await engine::wait_until([&request] { return request->done(); });
    // Logged for both outcomes; has_error() alone decides which result is shown.
    engine::log(request->error());
    if (request->has_error())
        show(need(label_upload_result, "label_upload_result"), "네트워크 오류", red);
    else
        show(need(label_upload_result, "label_upload_result"), "업로드 완료", green);

    // Runs after either outcome, so a network error does not leave the loading object on screen.
    // The reference was already checked when it was shown.
    loadingObj->set_active(false);
    co_await engine::next_frame();
}
