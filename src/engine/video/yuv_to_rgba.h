// Pictures of 8-bit YUV 4:2:0 (I420, what the VP9 decoder gives) to RGBA, for the video decoder.
//
// BT.601 colours in limited range (luma 16 to 235, chroma 16 to 240), the VP9 encoder's default; alpha
// 255. The chroma planes are upsampled bilinearly, each chroma sample sitting at the centre of the
// 2 x 2 luma pixels it covers (weights 3/4 and 1/4 across and down, the edges repeated). Integer
// arithmetic, one row at a time.
#pragma once

#include <cstdint>

namespace engine::detail {

struct I420Picture {
    const std::uint8_t* y = nullptr;  // width x height
    const std::uint8_t* u = nullptr;  // (width + 1) / 2 x (height + 1) / 2, as v
    const std::uint8_t* v = nullptr;
    int y_stride = 0, u_stride = 0, v_stride = 0;  // bytes from one row to the next
    int width = 0, height = 0;
};

// Writes `picture` into `rgba`: width x height pixels of 4 bytes, rows top first, no padding.
void i420_to_rgba(const I420Picture& picture, std::uint8_t* rgba);

}  // namespace engine::detail
