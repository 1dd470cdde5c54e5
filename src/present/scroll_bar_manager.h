// Scroll_bar_manager: the thumb of the scroll bar beside a UIScrollView's content, on the UISprite
// of its object. It shows only while the content is taller than the view, as tall as the view's
// share of the content (at least `shortest`), and stands along the track (`track_height`, centred
// on the parent's origin) as far down as the content is scrolled. It sets its object's local y and
// the sprite's height and enabled flag every frame; the local x is the screen's (out of view until
// the screen brings the bar in).
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

class Scroll_bar_manager : public engine::Component {
  public:
    engine::UIScrollView* scroll_view = nullptr;
    float track_height = 400;
    float shortest = 40;

    static void describe(engine::TypeBuilder<Scroll_bar_manager>& t);
    void update() override;
};
