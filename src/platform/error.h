// The base of the errors that the platform layer throws. Each message says where (file, table,
// key, field), what went wrong and, where it helps, what to do.
#pragma once

#include <stdexcept>

namespace engine {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
