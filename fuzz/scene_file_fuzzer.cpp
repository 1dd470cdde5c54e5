// The scene-file reader on any file, with every component type of the app registered: a file
// either loads or fails with SceneFileError (which names the file); nothing else may escape.
#include "data/register.h"
#include "engine/core/scene_file.h"
#include "engine/host/engine.h"
#include "fuzz_support.h"
#include "platform/assets.h"
#include "platform/paths.h"
#include "present/register.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    engine::set_data_dir(fuzz::scratch_dir());
    engine::detail::start_engine(720, 1280);
    register_data_components();
    register_present_components();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::filesystem::path file = fuzz::write_input("scene.json", fuzz::as_text(data, size));
    try {
        (void)engine::detail::load_scene_file(file);
    } catch (const engine::detail::SceneFileError& e) {
        if (std::string_view(e.what()).find("scene.json") == std::string_view::npos)
            fuzz::broken("a scene-file error does not name the file");
    }
    engine::unload_unused_assets();
    return 0;
}
