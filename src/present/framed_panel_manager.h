// Framed_panel_manager: a framed panel as tall as the text in it. Its art is three sprites laid one
// under the other (`top` with the corners, `side` stretched to any height, `foot`: the pieces
// textures/ui/panel_top, panel_side and panel_foot), placed every frame so that the panel reaches
// down from this object's origin to `padding` below the end of `content` (whose top stands
// `content_top` below the origin), and no further than `max_height`; a longer text scrolls in the
// room that leaves. `backdrop`, when given (the opaque panel of high contrast), fills the frame's
// inside, `inset` units in from its edge. The sprites and the backdrop are on children of this
// object; their heights and local y are set here, everything else is the scene's.
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

class Framed_panel_manager : public engine::Component {
  public:
    engine::UISprite* top = nullptr;
    engine::UISprite* side = nullptr;
    engine::UISprite* foot = nullptr;
    engine::UIWidget* backdrop = nullptr;
    engine::UILabel* content = nullptr;
    float content_top = 0;
    float padding = 20;
    float max_height = 480;
    float inset = 8;

    static void describe(engine::TypeBuilder<Framed_panel_manager>& t);
    void update() override;
    // The panel's height for the content as it is now.
    [[nodiscard]] float height() const;
};
