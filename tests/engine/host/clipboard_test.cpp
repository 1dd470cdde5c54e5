// The clipboard through the current backend: the system's with a window (SDL's offscreen driver
// here), the engine's own copy in a headless run and without a backend.
#include "platform/clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/engine.h"

namespace {

// Whether or not this process runs video, the text set is the text read back.
TEST(Clipboard, KeepsTheTextSet) {
    std::string error;
    (void)engine::set_clipboard_text("별 (역방향)\n오늘의 운세", error);
    EXPECT_EQ(engine::clipboard_text(), "별 (역방향)\n오늘의 운세");
}

// A test picks its backend by calling use(); one that does not call it runs with none installed.
// The fixture owns the backend, while the engine is handed only a raw pointer to it.
class ClipboardOfTheBackend : public ::testing::Test {
  protected:
    void use(std::unique_ptr<engine::detail::Backend> backend) {
        backend_ = std::move(backend);
        std::string error;
        // A failed ASSERT leaves only this function, so a backend that did not start is never
        // installed, though TearDown still shuts it down.
        ASSERT_TRUE(backend_->init({"clipboard test", 72, 128, true}, error)) << error;
        engine::detail::set_backend(backend_.get());
    }
    void TearDown() override {
        // Detached before the shutdown, so that the engine is not left pointing at a backend that
        // has stopped.
        engine::detail::set_backend(nullptr);
        if (backend_) backend_->shutdown();
    }

    std::unique_ptr<engine::detail::Backend> backend_;
};

TEST_F(ClipboardOfTheBackend, WithoutABackendTheAppKeepsTheTextAndSaysSo) {
    std::string error;
    EXPECT_FALSE(engine::set_clipboard_text("탑 (정방향)", error));
    EXPECT_NE(error.find("no system clipboard"), std::string::npos) << error;
    EXPECT_EQ(engine::clipboard_text(), "탑 (정방향)");
}

TEST_F(ClipboardOfTheBackend, AHeadlessRunHasNoSystemClipboardAndTheAppKeepsTheText) {
    use(engine::detail::make_headless_backend());
    std::string error;
    EXPECT_FALSE(engine::set_clipboard_text("달 (역방향)", error));
    EXPECT_EQ(error, "no system clipboard without video (a headless run); the text is kept in the app only");
    EXPECT_EQ(engine::clipboard_text(), "달 (역방향)");
}

TEST_F(ClipboardOfTheBackend, AWindowPutsTheTextOnTheSystemClipboardAndReadsItBack) {
    use(engine::detail::make_sdl_backend());
    std::string error;
    ASSERT_TRUE(engine::set_clipboard_text("태양 (정방향)\n오늘의 운세", error)) << error;
    // Asks SDL directly, which shows that the text left the engine's own copy. SDL allocates the
    // string, so it has to go back through SDL_free.
    char* system_text = SDL_GetClipboardText();
    EXPECT_STREQ(system_text, "태양 (정방향)\n오늘의 운세");
    SDL_free(system_text);
    // Changes the system clipboard behind the engine's back; a read that preferred the kept copy
    // would return the older Korean text.
    ASSERT_EQ(SDL_SetClipboardText("pasted from elsewhere"), 0) << SDL_GetError();
    EXPECT_EQ(engine::clipboard_text(), "pasted from elsewhere") << "the system's text, not the app's copy";
}

}  // namespace
