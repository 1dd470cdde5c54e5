/*
 * Draws distinct integers by rejection. The overloads only put their exceptions into a list; draw
 * marks these and each number it hands out in one table, and draws again whenever a marked number
 * comes up.
 */
#include "data/unique_random.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/random.h"

std::vector<int> Unique_random::getRandoms(int totalNum, int count) const {
    return draw(totalNum, count, {});
}

std::vector<int> Unique_random::getRandoms(int totalNum, int count, int except_num) const {
    return draw(totalNum, count, {except_num});
}

std::vector<int> Unique_random::getRandoms(int totalNum, int count, int except_num1, int except_num2) const {
    return draw(totalNum, count, {except_num1, except_num2});
}

std::vector<int> Unique_random::draw(int totalNum, int count, const std::vector<int>& excluded) {
    const int total = std::max(totalNum, 0);
    std::vector<bool> taken(static_cast<std::size_t>(total), false);
    int allowed = total;
    for (const int e : excluded) {
        // An exception out of range or given twice must not lower `allowed`: totalNum 5 with
        // exceptions 2 and 2 leaves four numbers, so count 4 still passes.
        if (e >= 0 && e < total && !taken[static_cast<std::size_t>(e)]) {
            taken[static_cast<std::size_t>(e)] = true;
            --allowed;
        }
    }
    // Also settles the empty range: with totalNum 0, count 0 passes and returns an empty list
    // without drawing.
    if (count < 0 || count > allowed) {
        throw std::invalid_argument("Unique_random.getRandoms: cannot draw " + std::to_string(count) +
                                    " distinct numbers from 0 to " + std::to_string(totalNum - 1) + " with " +
                                    std::to_string(allowed) + " allowed");
    }
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(result.size()) < count) {
        const int n = engine::random_range(0, total);
        if (taken[static_cast<std::size_t>(n)]) continue;
        taken[static_cast<std::size_t>(n)] = true;
        result.push_back(n);
    }
    return result;
}
