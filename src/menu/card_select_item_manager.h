// Card_select_item_manager: one menu item of the carousel, data set in the scene: the reading
// category it stands for, its Korean title and description, and the face the big menu card shows.
#pragma once

#include <string>

#include "data/statics.h"
#include "platform/assets.h"
#include "platform/component.h"

class Card_select_item_manager : public engine::Component {
  public:
    Statics::CARD_CATEGORY card_category = Statics::CARD_CATEGORY::LOVE_COUPLE;
    std::string title_kr;
    std::string content_kr;
    engine::MaterialRef thumb_material;

    static void describe(engine::TypeBuilder<Card_select_item_manager>& t) {
        t.field("card_category", &Card_select_item_manager::card_category);
        t.field("title_kr", &Card_select_item_manager::title_kr);
        t.field("content_kr", &Card_select_item_manager::content_kr);
        t.field("thumb_material", &Card_select_item_manager::thumb_material);
    }
};
