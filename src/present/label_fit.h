// Fitting a label into the room a layout gives it.
#pragma once

#include "platform/ui.h"

// Sets the label's font size to the largest whole size, up to its present one, at which its text
// (wrapped at its max_width) is no taller than `max_height`; size 1 when none is. Halves its way
// there: measuring a long text is not cheap.
void shrink_label_to_height(engine::UILabel& label, float max_height);
