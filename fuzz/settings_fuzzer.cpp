// The settings loader on any override file over the shipped defaults, and the engine's web layer
// and the app taking the settings it gives: either the settings apply or a SettingsError names
// the file (a FileRefusedError for one larger than 1 MiB); nothing else may escape.
#include "data/statics.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/web.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    engine::set_data_dir(fuzz::scratch_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::filesystem::path overrides = fuzz::write_input("settings.json", fuzz::as_text(data, size));
    try {
        const engine::Settings settings = engine::Settings::load(
            std::filesystem::path(TAROT_SOURCE_ASSETS) / "settings.default.json", overrides);
        engine::set_web_limits(engine::web_limits_from(settings));
        Statics::apply_settings(settings);
    } catch (const engine::SettingsError&) {
    } catch (const engine::FileRefusedError&) {
    }
    return 0;
}
