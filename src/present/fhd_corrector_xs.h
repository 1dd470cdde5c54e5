// FHD_corrector_xs: moves its object's local position and/or local scale (x and y) part of the way
// towards a second placement on screens taller than 16:9, in proportion to how much taller they are:
// the factor t is 0 at 16:9 and 1 at a height-to-width ratio of about 2.1653, and grows beyond 1 on
// taller screens. Each application steps from the present values, so repeated ones compound.
//
// When it starts: with is_update_once, one application one frame later; otherwise one at once, then
// with is_update one more at once and one every 0.25 s for as long as the object lives.
#pragma once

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
    // Applies the correction once to this object (scale first, then position).
    void operate_correction();
};
