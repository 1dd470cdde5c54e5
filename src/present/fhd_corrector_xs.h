// FHD_corrector_xs: moves its object's local position and/or local scale (x and y) part of the way
// towards a second placement on screens taller than 16:9, in proportion to how much taller they are:
// the factor t is 0 at 16:9 and 1 at a height-to-width ratio of about 2.1653, and grows beyond 1 on
// taller screens. Each application steps from the present values, so repeated ones compound.
//
// When it starts: with is_update_once, one application one frame later; otherwise one at once, then
// with is_update one more at once and one every 0.25 s for as long as the object lives.
//
// When the screen is resized later (a window), an enabled corrector that has applied places its
// object anew: every corrected axis that still holds the value the correction left takes the value
// one correction on the new screen makes of the value it had before the first, so the layout is the
// one the new screen would have got from the start. An axis something else has moved since is left
// to that mover; with is_update the repeated applications follow the new screen by themselves.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/math.h"

class FHD_corrector_xs : public engine::Component {
  public:
    bool is_update = false;
    bool is_update_once = false;
    bool is_using_pos = false;
    engine::Vec3 fhd_pos{0, 0, 0};
    bool is_using_scale = false;
    engine::Vec3 fhd_scale{1, 1, 1};
    static void describe(engine::TypeBuilder<FHD_corrector_xs>& t);

    engine::Routine start() override;
    void update() override;
    // Applies the correction once to this object (scale first, then position).
    void operate_correction();
    // For a screen that places this object itself (a disabled corrector) and places it again after
    // a resize: sets its local x to what one correction on the present screen makes of `layout_x`,
    // keeps y and z, and returns the new local position.
    engine::Vec3 place_x_from(float layout_x);

  private:
    // The corrected axes in the order scale x, scale y, position x, position y.
    using Axes = std::array<float, 4>;
    [[nodiscard]] Axes axes() const;
    void set_axes(const Axes& values);
    void follow_screen();

    bool applied_ = false;
    Axes before_first_{};  // the values before the first application
    Axes left_{};          // the values the last application left
};
