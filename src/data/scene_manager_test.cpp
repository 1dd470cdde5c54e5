/*
 * Holds two start routines for trying things out by hand. One sets the frame rate; the other runs
 * the card name list and the built-in text through the database parser and logs the counts.
 */
#include "data/scene_manager_test.h"

#include <string>

#include "data/get_tarot_db.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

engine::Routine SceneManager_test::start() {
    engine::set_target_frame_rate(60);
    co_return;
}

engine::Routine sceneManager_test_read::start() {
    const Get_tarotDB db;
    const std::vector<std::string> names = db.get_card_namelist();
    engine::log(std::to_string(names.size()));
    const std::optional<std::string> text = engine::load_text_resource("ordavi");
    // Tested before the text is dereferenced; the throw also ends the routine before anything is
    // parsed.
    if (!text) throw TarotDbError("the built-in text resource \"ordavi\" is missing (assets/text/ordavi)");
    engine::log(*text);
    engine::log(std::to_string(db.get_tarotDataset(names, *text).size()));
    co_return;
}
