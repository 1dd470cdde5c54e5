// The error of the video decoder and its WebM reader: a clip that cannot be opened, read or decoded.
// The message says why; a malformed file's reason begins "Invalid data:".
#pragma once

#include "platform/error.h"

namespace engine::detail {

class VideoError : public Error {
  public:
    using Error::Error;
};

}  // namespace engine::detail
