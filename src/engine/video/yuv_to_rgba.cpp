// The conversion of engine/video/yuv_to_rgba.h.
//
// Chroma is carried 16 times its value after upsampling (the bilinear weights are sixteenths), and
// the colour matrix in 14-bit fixed point, so one shift by 18 gives the 8-bit result; every
// intermediate fits an int32. The per-row loops have no branches and write each pixel as one 32-bit
// store, so that the compiler vectorises them. On x86-64 the conversion is built twice, for the
// baseline (SSE2) and for AVX2, which the loader picks where the processor has it: AVX2's 32-bit
// multiplies and min / max make it about four times faster (bench/video_bench.cpp).
#include "engine/video/yuv_to_rgba.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#define TAROT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TAROT_VECTOR_CLONES
#endif

namespace engine::detail {
namespace {

// BT.601 limited range in units of 2^-14: R = Y' + 1.596 V', G = Y' - 0.392 U' - 0.813 V',
// B = Y' + 2.017 U', with Y' = 1.164 (Y - 16) and U', V' the chroma less 128.
constexpr int luma = 19077, red_v = 26149, green_u = 6419, green_v = 13320, blue_u = 33050;
constexpr int shift = 18, half = 1 << (shift - 1);

// 16 times the chroma of each pixel of output row `y` (`width` values): the two nearest chroma rows
// 3 : 1, then the two nearest chroma columns 3 : 1.
inline void upsample_row(const std::uint8_t* plane, int stride, int chroma_width, int chroma_height, int y,
                         int width, std::int16_t* blend, std::int16_t* out) {
    const int near = y / 2;
    const int far = std::clamp(y % 2 ? near + 1 : near - 1, 0, chroma_height - 1);
    const std::uint8_t* a = plane + static_cast<std::ptrdiff_t>(near) * stride;
    const std::uint8_t* b = plane + static_cast<std::ptrdiff_t>(far) * stride;
    for (int i = 0; i < chroma_width; ++i) blend[i] = static_cast<std::int16_t>(3 * a[i] + b[i]);
    out[0] = static_cast<std::int16_t>(4 * blend[0]);
    for (int i = 1; i < chroma_width;
         ++i) {  // the pixels either side of the edge between samples i - 1 and i
        out[2 * i - 1] = static_cast<std::int16_t>(3 * blend[i - 1] + blend[i]);
        out[2 * i] = static_cast<std::int16_t>(3 * blend[i] + blend[i - 1]);
    }
    if (width == 2 * chroma_width) out[width - 1] = static_cast<std::int16_t>(4 * blend[chroma_width - 1]);
}

inline std::uint32_t to_byte(int fixed) {
    return static_cast<std::uint32_t>(std::clamp((fixed + half) >> shift, 0, 255));
}

// The pixel's four bytes in memory are R, G, B, A on either byte order.
inline std::uint32_t pixel(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    if constexpr (std::endian::native == std::endian::little) return r | g << 8 | b << 16 | 0xFFu << 24;
    return r << 24 | g << 16 | b << 8 | 0xFFu;
}

inline void convert_row(const std::uint8_t* y_row, const std::int16_t* u16, const std::int16_t* v16,
                        int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const int c = (y_row[x] - 16) * luma * 16;
        const int d = u16[x] - 128 * 16, e = v16[x] - 128 * 16;
        const std::uint32_t p =
            pixel(to_byte(c + red_v * e), to_byte(c - green_u * d - green_v * e), to_byte(c + blue_u * d));
        std::memcpy(out + 4 * static_cast<std::ptrdiff_t>(x), &p, sizeof p);
    }
}

}  // namespace

TAROT_VECTOR_CLONES void i420_to_rgba(const I420Picture& p, std::uint8_t* rgba) {
    const int chroma_width = (p.width + 1) / 2, chroma_height = (p.height + 1) / 2;
    std::vector<std::int16_t> rows(static_cast<std::size_t>(chroma_width) +
                                   2 * static_cast<std::size_t>(p.width));
    std::int16_t* const blend = rows.data();
    std::int16_t* const u16 = blend + chroma_width;
    std::int16_t* const v16 = u16 + p.width;
    for (int y = 0; y < p.height; ++y) {
        upsample_row(p.u, p.u_stride, chroma_width, chroma_height, y, p.width, blend, u16);
        upsample_row(p.v, p.v_stride, chroma_width, chroma_height, y, p.width, blend, v16);
        convert_row(p.y + static_cast<std::ptrdiff_t>(y) * p.y_stride, u16, v16, p.width,
                    rgba + static_cast<std::ptrdiff_t>(y) * p.width * 4);
    }
}

}  // namespace engine::detail
