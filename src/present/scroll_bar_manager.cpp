/*
 * Sizes and places a scroll bar's thumb each frame from its scroll view's vertical span, hiding it
 * and skipping the layout when there is no span or nothing to scroll.
 */
#include "present/scroll_bar_manager.h"

#include <algorithm>

#include "platform/object.h"
#include "present/need_reference.h"
#include "present/scene_obj_manager.h"

void Scroll_bar_manager::describe(engine::TypeBuilder<Scroll_bar_manager>& t) {
    t.field("scroll_view", &Scroll_bar_manager::scroll_view)
        .field("track_height", &Scroll_bar_manager::track_height)
        .field("shortest", &Scroll_bar_manager::shortest);
}

void Scroll_bar_manager::update() {
    auto& thumb =
        need_reference(get_component<engine::UISprite>(), "Scroll_bar_manager on \"", object().path(),
                       "\": its object has no UISprite; add the thumb's sprite in the scene file");
    const auto& view = need_reference(scroll_view, "Scroll_bar_manager on \"", object().path(),
                                      "\": the field scroll_view is not set; give it in the scene file");
    constexpr float slack = 0.5f;  // a content as tall as its view, give or take rounding, does not scroll
    const auto span = view.vertical_span();
    const bool scrolls = span && span->content > span->view + slack;
    thumb.set_enabled(scrolls);
    if (!scrolls) return;
    // With a track of 400, a view of 300 and a content of 1200 the thumb is 100 tall. The inner
    // min keeps the lower bound from passing the upper, which std::clamp requires.
    thumb.height =
        std::clamp(track_height * span->view / span->content, std::min(shortest, track_height), track_height);
    // The divisor is above slack here, so never zero; the clamp keeps the thumb on its track.
    const float progress = std::clamp(span->scrolled / (span->content - span->view), 0.0f, 1.0f);
    Scene_obj_manager().set_local_y(
        &object(), track_height / 2 - thumb.height / 2 - progress * (track_height - thumb.height));
}
