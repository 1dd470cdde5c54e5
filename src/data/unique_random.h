// Distinct random integers from the engine's shared generator, by rejection.
#pragma once

#include <vector>

class Unique_random {
  public:
    // `count` distinct integers from 0 to totalNum - 1, in the order drawn, never an excluded one.
    // Throws std::invalid_argument when fewer than `count` values are allowed (the draw could
    // never end) or `count` is negative.
    [[nodiscard]] std::vector<int> getRandoms(int totalNum, int count) const;
    [[nodiscard]] std::vector<int> getRandoms(int totalNum, int count, int except_num) const;
    [[nodiscard]] std::vector<int> getRandoms(int totalNum, int count, int except_num1,
                                              int except_num2) const;

  private:
    [[nodiscard]] static std::vector<int> draw(int totalNum, int count, const std::vector<int>& excluded);
};
