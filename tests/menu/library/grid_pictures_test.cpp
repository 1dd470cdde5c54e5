// The card library's grid shows the small pictures of the faces (textures/history/), and its page
// the full face of the card opened, so that the full faces are read only for the pages opened.
#include <gtest/gtest.h>

#include <string>

#include "data/register.h"
#include "menu/register.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/register.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"

namespace {

const engine::Texture& texture_of(const std::string& path) {
    const auto* widget = test_support::SceneDriver::at(path).get_component<engine::UITexture>();
    EXPECT_TRUE(widget && widget->texture) << path;
    static const engine::Texture none;
    return widget && widget->texture ? *widget->texture : none;
}

TEST(LibraryGrid, TheGridShowsTheSmallPicturesAndThePageTheFullFaceOfItsCard) {
    register_present_components();
    register_data_components();
    register_menu_components();
    test_support::ScopedDataDir data;
    test_support::SceneDriver d(data.path());
    d.load("6_library");
    d.step();
    const struct {
        int index;
        const char* name;
    } cards[] = {{0, "바보"}, {10, "운명의 수레바퀴"}, {21, "세계"}};
    for (const auto& c : cards) {
        const engine::Texture& small = texture_of("/ui/grid/content/face_" + std::to_string(c.index));
        EXPECT_EQ(small.path, std::string("textures/history/") + c.name + ".png");
        EXPECT_EQ(small.width, 150);
        EXPECT_EQ(small.height, 255);
    }
    d.tap("/ui/grid/content/face_10");
    const engine::Texture& face = texture_of("/ui/page/face");
    EXPECT_EQ(face.path, "textures/cards/운명의 수레바퀴.png");
    EXPECT_EQ(face.width, 512);
    EXPECT_EQ(face.height, 870);
}

}  // namespace
