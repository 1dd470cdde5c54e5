/*
 * Shrinks a label's text by binary search, measuring on the label itself.
 */
#include "present/label_fit.h"

void shrink_label_to_height(engine::UILabel& label, float max_height) {
    const auto fits = [&](int size) {
        label.font_size = size;
        return label.size().y <= max_height;
    };
    int lo = 1, hi = label.font_size;  // the answer lies in [lo, hi]
    if (hi < 1 || fits(hi)) return;
    --hi;
    while (lo < hi) {
        // Rounding up lets lo advance: 3 and 4 give 4, not 3 again.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // The last size tried may not be the answer.
    label.font_size = lo;
}
