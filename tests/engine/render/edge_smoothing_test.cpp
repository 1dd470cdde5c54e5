// How the renderer chooses the smoothing of the 3D world's edges: which GL_RENDERER strings are
// software rasterisers, and the edge_smoothing setting.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/temp_dir.h"

namespace {

using engine::detail::EdgeSmoothing;

TEST(EdgeSmoothing, SoftwareRasterisersAreKnownByTheirRendererString) {
    // The radeonsi string contains "LLVM" just as the llvmpipe one does, yet it is hardware, so
    // that word alone decides nothing. In the ANGLE string the telling name stands in the middle,
    // so matching the start would miss it. An empty string counts as hardware.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mali-G78", false},
        {"WebKit WebGL", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::detail::is_software_rasteriser(c.renderer), c.software) << c.renderer;
}

TEST(EdgeSmoothing, TheSettingNamesAutomaticMultisampleOrOutlineAndNothingElse) {
    const test_support::TempDir dir;
    // Each call writes the same settings file again with another value and loads it afresh, so no
    // value carries over to the next check.
    const auto from = [&](const std::string& value) {
        const auto file = dir.write("settings.default.json", "{\"edge_smoothing\": \"" + value + "\"}");
        return engine::detail::edge_smoothing_from(engine::Settings::load(file, {}));
    };
    EXPECT_EQ(from("auto"), EdgeSmoothing::automatic);
    EXPECT_EQ(from("multisample"), EdgeSmoothing::multisample);
    EXPECT_EQ(from("outline"), EdgeSmoothing::outline);
    try {
        (void)from("4x");
        ADD_FAILURE() << "no error for \"4x\"";
    } catch (const engine::SettingsError& e) {
        // The message has to name both the setting and the refused value, so that a user can find
        // the entry to correct.
        EXPECT_NE(std::string(e.what()).find("edge_smoothing"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"4x\""), std::string::npos) << e.what();
    }
}

}  // namespace
