/*
 * Fits a three-piece panel to its text on each update. A pass first asks height() for the total,
 * which also checks top, foot and content, and then sets heights and local y from the origin
 * downwards. Nothing is remembered between passes; the widgets themselves hold the result.
 */
#include "present/framed_panel_manager.h"

#include <algorithm>

#include "platform/object.h"
#include "present/need_reference.h"
#include "present/scene_obj_manager.h"

namespace {

template <class T>
T& need(T* widget, const Framed_panel_manager& m, const char* field) {
    return need_reference(widget, "Framed_panel_manager on \"", m.object().path(), "\": the field ", field,
                          " is not set; name its widget in the scene file");
}

}  // namespace

void Framed_panel_manager::describe(engine::TypeBuilder<Framed_panel_manager>& t) {
    t.field("top", &Framed_panel_manager::top)
        .field("side", &Framed_panel_manager::side)
        .field("foot", &Framed_panel_manager::foot)
        .field("backdrop", &Framed_panel_manager::backdrop)
        .field("content", &Framed_panel_manager::content)
        .field("content_top", &Framed_panel_manager::content_top)
        .field("padding", &Framed_panel_manager::padding)
        .field("max_height", &Framed_panel_manager::max_height)
        .field("inset", &Framed_panel_manager::inset);
}

float Framed_panel_manager::height() const {
    const float ends = need(top, *this, "top").height + need(foot, *this, "foot").height;
    const float wanted = content_top + need(content, *this, "content").size().y + padding;
    // The inner max keeps the upper bound from falling below `ends`, which std::clamp requires.
    // With ends of 70, a wanted 670 gives 480 at the default max_height.
    return std::clamp(wanted, ends, std::max(ends, max_height));
}

void Framed_panel_manager::update() {
    const float h = height();
    const Scene_obj_manager som;
    som.set_local_y(&top->object(), -top->height / 2);
    som.set_local_y(&foot->object(), -(h - foot->height / 2));
    // Not negative, as h is at least top plus foot: 270 - 40 - 30 leaves 200.
    need(side, *this, "side").height = h - top->height - foot->height;
    som.set_local_y(&side->object(), -(top->height + side->height / 2));
    if (backdrop) {
        backdrop->height = h - 2 * inset;
        som.set_local_y(&backdrop->object(), -h / 2);
    }
}
