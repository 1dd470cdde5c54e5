// The upload tool scene "upload" against a real tarot-card-server on 127.0.0.1: run by script in the
// real app (tarot --headless --scene upload), and in this process where the upload clock is set.
#include "data/scene_manager_uploader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <sstream>
#include <thread>

#include "data/crypto_manager.h"
#include "data/db_upload_manager.h"
#include "data/register.h"
#include "data/statics.h"
#include "dbtext/card_server_paths.h"
#include "engine/host/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "present/register.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace {

namespace fs = std::filesystem;
using test_support::shipped_db;
using test_support::shipped_pass_phrase;

// Written to the server's password file and also given to the tool, so the two agree unless a test
// passes another one.
constexpr const char* password = "upload-secret-17c";
// 44 records are 22 cards, each upright and reversed.
constexpr const char* good_label = "데이터 좋음, 데이터 갯수: 44";
constexpr const char* bad_label = "데이터 오류 Tamsel한테 말해요~";

// A card server holding an older database, and an upload folder with a good file, a bad one and one
// with its end cut off; a good database also lies just outside the folder.
class UploadTool : public ::testing::Test {
  protected:
    // Every file is in place before the server program starts in the last step; server_ is
    // optional so that its start can wait for them.
    UploadTool() : files_(server_root_.path()) {
        files_.write_data(Crypto_manager::Encrypt("old", shipped_pass_phrase));
        // Old enough never to be mistaken for a new upload, so tests that expect no change compare
        // against this value.
        files_.write_timestamp("1600000000");
        fs::create_directories(upload_folder());
        work_.write("upload/good.tsv", shipped_db());
        work_.write("upload/bad.tsv", "not a card database");
        // Losing the last 1000 bytes leaves a file that begins like a good one but lacks meanings
        // at its end.
        work_.write("upload/cut.tsv", shipped_db().substr(0, shipped_db().size() - 1000));
        // The content is good on purpose: a name that reaches this file can be refused only
        // because of where it lies.
        work_.write("outside.tsv", shipped_db());
        // The temporary stream closes at the end of this statement, so the password is on disk
        // before the server starts.
        std::ofstream(work_.path() / "password.txt") << password << "\n";
        server_.emplace(server_root_.path(), work_.path() / "server.log", work_.path() / "password.txt");
    }

    [[nodiscard]] fs::path upload_folder() const { return work_.path() / "upload"; }
    // The extra text goes in just ahead of the closing brace, so it has to begin with a comma when
    // it is not empty. The server must be running, since its address is part of the result.
    [[nodiscard]] std::string settings_json(const std::string& extra = "") const {
        return R"({"server_base_address": ")" + server_->base_address() + R"(", "upload_folder": ")" +
               upload_folder().string() + R"(/")" + extra + "}";
    }

    // The app on the upload scene with `script`, the upload password in TAROT_UPLOAD_PASSWORD.
    [[nodiscard]] test_support::ProgramRun run_tool(const fs::path& script,
                                                    const std::string& upload_password) const {
        const fs::path settings = work_.write("settings.json", settings_json());
        // The password travels in the environment and is in neither the settings file nor the
        // arguments, which lets the tests search the whole output for it.
        return test_support::run_program(
            {TAROT_APP_PROGRAM, "--headless", "--scene", "upload", "--settings", settings.string(),
             "--data-dir", (work_.path() / "data").string(), "--script", script.string()},
            work_.path() / "app.out", {.set = {"TAROT_UPLOAD_PASSWORD=" + upload_password}});
    }

    // Members are destroyed in reverse order, so the server ends before the folders it works in
    // are removed.
    test_support::TempDir work_;
    test_support::TempDir server_root_;
    test_support::CardServerFiles files_;
    std::optional<test_support::CardServerProgram> server_;
};

[[nodiscard]] bool has(const std::string& output, std::string_view part) {
    return output.find(part) != std::string::npos;
}

// The text of the label that the script line `print PATH` printed.
[[nodiscard]] std::string printed_text(const std::string& output, std::string_view path) {
    // Takes the first line that starts with the path and " active=" and ends in a quote. The
    // marker before the text is 7 characters long and the closing quote is 1, hence the 8. For /x
    // active=true text="ab" the marker is at 14 and the line has 24 characters, so 24 - 14 - 8 = 2
    // are returned.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t text = line.find(" text=\"");
        if (line.rfind(std::string(path) + " active=", 0) == 0 && text != std::string::npos &&
            line.ends_with('"'))
            return line.substr(text + 7, line.size() - text - 8);
    }
    // Differs from an empty string, which is what a printed label without text gives.
    return "(not printed)";
}

TEST_F(UploadTool, AGoodFileIsCheckedAndUploadedEncipheredWithANewTimestamp) {
    // The app runs on the real clock, so its timestamp cannot be known exactly. Taking the same
    // conversion before and after the run gives the range it must fall in.
    const std::int64_t before = Db_upload_manager::upload_timestamp(engine::utc_now());
    const auto run = run_tool(TAROT_TEST_DIR "/data/scripts/upload.tarot", password);
    const std::int64_t after = Db_upload_manager::upload_timestamp(engine::utc_now());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(printed_text(run.output, "/ui/label_result"), good_label);
    EXPECT_EQ(printed_text(run.output, "/ui/label_upload_result"), "업로드 완료");
    // Comparing whole files works because enciphering the same text with the same pass phrase
    // gives the same result.
    EXPECT_EQ(files_.data(), Crypto_manager::Encrypt(shipped_db(), shipped_pass_phrase));
    const std::int64_t sent = std::stoll(files_.timestamp());
    EXPECT_GE(sent, before);
    EXPECT_LE(sent, after);
    EXPECT_FALSE(has(run.output, password)) << "the upload password is never logged";
}

TEST_F(UploadTool, AWrongPasswordIsShownAsANetworkErrorAndTheServerKeepsItsFiles) {
    const std::string data = files_.data();
    const auto run = run_tool(TAROT_TEST_DIR "/data/scripts/upload.tarot", "a-wrong-password");
    // A refused upload is a result the tool displays, not a failure of the script, so the app
    // still ends with 0.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(printed_text(run.output, "/ui/label_upload_result"), "네트워크 오류");
    EXPECT_TRUE(has(run.output, "HTTP status 403"));
    EXPECT_EQ(files_.data(), data);
    EXPECT_EQ(files_.timestamp(), "1600000000");
    EXPECT_FALSE(has(run.output, "a-wrong-password"));
}

TEST_F(UploadTool, ACheckThatFailsShowsTheErrorAndHidesTheUploadButtonAfterAPassedOne) {
    struct Case {
        const char* why;
        std::string name;
    };
    // The three outside names all lead to the good file beside the folder. From upload/,
    // sub/../../outside.tsv goes down one level and up two, so a test for a leading .. alone would
    // miss it.
    for (const Case& c :
         {Case{"a missing file", "missing.tsv"}, Case{"a file that does not parse", "bad.tsv"},
          Case{"a file with its end cut off", "cut.tsv"},
          Case{"a name that climbs out with ..", "../outside.tsv"},
          Case{"a name that climbs out further in", "sub/../../outside.tsv"},
          Case{"an absolute path", (work_.path() / "outside.tsv").string()}}) {
        SCOPED_TRACE(c.why);
        // A good file is checked first so that the upload button is showing; otherwise the last
        // expectation would hold even if a failed check never hid it.
        std::string script =
            "tap /ui/input\ntype good.tsv\ntap /ui/btn_check\nexpect active /ui/btn_upload true\n"
            "tap /ui/input\n";
        // Eight presses erase the eight characters of good.tsv; what is typed next would otherwise
        // be added to the remains of the old name.
        for (int i = 0; i < 8; ++i) script += "press Backspace\n";
        script += "type " + c.name + "\ntap /ui/btn_check\nexpect text /ui/label_result \"" + bad_label +
                  "\"\nexpect active /ui/btn_upload false\n";
        const auto run = run_tool(work_.write("check.tarot", script), password);
        // The script's own expect lines do the checking, so the exit code carries the result and
        // the output explains a failure.
        EXPECT_EQ(run.exit_code, 0) << run.output;
    }
    EXPECT_EQ(files_.timestamp(), "1600000000") << "nothing was sent";
}

// In this process, with a clock of the test's own for the upload timestamps.
class UploadToolInProcess : public UploadTool {
  protected:
    // The order matters: component types are registered before the scene that uses them is loaded,
    // and the settings are in Statics before the scene starts.
    UploadToolInProcess() {
        register_data_components();
        register_present_components();
        engine::set_log_sink([](std::string_view) {});
        // Here the password comes from the settings, as this process is not started with the
        // environment variable that run_tool() sets.
        const fs::path settings = data_.dir().write(
            "settings.json", settings_json(R"(, "upload_password": ")" + std::string(password) + "\""));
        Statics::apply_settings(
            engine::Settings::load(fs::path(TAROT_SOURCE_ASSETS) / "settings.default.json", settings));
        engine_.emplace(engine::detail::HeadlessEngine::Options{.assets_dir = TAROT_SOURCE_ASSETS,
                                                                .data_dir = data_.path()});
        engine_->load_scene_now("upload");
        // Lets the scene start before its component is fetched and changed.
        engine_->step_frame();
        // Borrowed from the scene, so the pointer is good only while engine_ lives and this scene
        // stays loaded.
        tool_ = engine::find_object("0_SceneManager")->get_component<SceneManager_uploader>();
        // Reads now_ at each call, so a test moves the tool's time by changing that member.
        tool_->clock = [this] { return now_; };
    }
    ~UploadToolInProcess() override {
        // The engine goes first because the tool's clock points into this fixture, and because the
        // scene may still log while it ends.
        engine_.reset();
        engine::set_log_sink(nullptr);
        engine::set_web_limits({});
    }

    // Press and release get a frame each, so the interface sees them as two separate steps. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void tap(const char* path) {
        engine::Vec2 p;
        ASSERT_TRUE(engine::ui_tap_point(*engine::find_object_by_path(path), p)) << path;
        engine::push_pointer_down(p);
        engine_->step_frame();
        engine::push_pointer_up(p);
        engine_->step_frame();
    }
    void check(const std::string& name) {
        // Sets the field's value directly instead of typing, so only the button goes through the
        // input path.
        tool_->input_raw_text->value = name;
        tap("/ui/btn_check");
    }
    void upload() {
        // Cleared so that the text read afterwards must come from this upload and not from the one
        // before.
        tool_->label_upload_result->text.clear();
        tap("/ui/btn_upload");
        // Two more frames pass after the two of the tap before a test reads the result.
        engine_->step_frames(2);
    }

    // Declared ahead of the engine, so it is built before the constructor body changes Statics and
    // destroyed after the engine.
    const test_support::ScopedStatics statics_;
    test_support::ScopedDataDir data_;
    std::optional<engine::detail::HeadlessEngine> engine_;
    SceneManager_uploader* tool_ = nullptr;
    // A fixed moment, later than the server's old timestamp of 1600000000.
    engine::TimePoint now_ = engine::TimePoint{} + std::chrono::seconds(1'700'000'000);
};

TEST_F(UploadToolInProcess, TwoUploadsASecondApartSendTheSameTextWithTimestampsASecondApart) {
    check("good.tsv");
    upload();
    EXPECT_EQ(tool_->label_upload_result->text, "업로드 완료");
    const std::string first_data = files_.data();
    const std::int64_t first = std::stoll(files_.timestamp());
    EXPECT_EQ(first, Db_upload_manager::upload_timestamp(now_));

    // The file is not checked again: the second upload sends the text kept from the first check,
    // so only the timestamp may differ.
    now_ += std::chrono::seconds(1);
    upload();
    EXPECT_EQ(tool_->label_upload_result->text, "업로드 완료");
    EXPECT_EQ(files_.data(), first_data);
    EXPECT_EQ(std::stoll(files_.timestamp()), first + 1);
}

TEST_F(UploadToolInProcess, TheResultLabelsAreGreenOnSuccessAndRedOnFailure) {
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    // Failure comes first and success second, so each colour has to be set by its own check and
    // cannot be left over.
    check("missing.tsv");
    EXPECT_EQ(tool_->label_result->text, bad_label);
    EXPECT_EQ(tool_->label_result->color, red);
    check("good.tsv");
    EXPECT_EQ(tool_->label_result->text, good_label);
    EXPECT_EQ(tool_->label_result->color, green);
    EXPECT_EQ(tool_->txt_to_upload, shipped_db());
    upload();
    EXPECT_EQ(tool_->label_upload_result->color, green);
    // With the server gone the next upload gets no connection, while the checked text and the
    // button stay as they were.
    server_->stop();
    upload();
    EXPECT_EQ(tool_->label_upload_result->text, "네트워크 오류");
    EXPECT_EQ(tool_->label_upload_result->color, red);
}

TEST_F(UploadToolInProcess, ARedirectAnswerIsANetworkErrorNotADoneUpload) {
    httplib::Server redirecting;
    // Without this limit a kept-alive connection could hold up the shutdown at the end of the
    // test.
    redirecting.set_keep_alive_max_count(1);  // closes after the answer, so stop() need not wait for it
    redirecting.Post(dbtext::upload_path, [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/maintenance.html");
        res.set_content("<html>moved</html>", "text/html");
    });
    // The socket is bound before the thread starts, so the port is known for the URL and a
    // connection made before the accept loop runs waits in the queue.
    const int port = redirecting.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { redirecting.listen_after_bind(); });
    Statics::upload_url = "http://127.0.0.1:" + std::to_string(port) + dbtext::upload_path;
    // A passed check comes first, because it fills the text to send and shows the upload button.
    check("good.tsv");
    upload();
    EXPECT_EQ(tool_->label_upload_result->text, "네트워크 오류");
    while (!redirecting.is_running()) std::this_thread::yield();
    // stop() does nothing on a server that is not running yet, and the join would then wait for
    // ever; hence the wait in the loop just before.
    redirecting.stop();
    // A std::thread destroyed while still joinable ends the program.
    serving.join();
}

}  // namespace
