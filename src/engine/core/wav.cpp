// WAV lengths from the header (engine/core/wav.h). The file's chunks are read up to its first data
// chunk, which must come after the format chunk; chunks of odd size are padded to an even one.
#include "engine/core/wav.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace engine::detail {
namespace {

enum : std::uint16_t {
    pcm = 1,
    ms_adpcm = 2,
    ieee_float = 3,
    alaw = 6,
    mulaw = 7,
    ima_adpcm = 0x11,
    extensible = 0xFFFE
};

std::uint32_t little_endian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

struct Format {
    std::uint16_t tag = 0, channels = 0, block_align = 0;
    std::uint32_t rate = 0;
};

// The format chunk's fields; the tag of an extensible one is its sub-format's.
std::optional<Format> read_format(const unsigned char* p, std::uint32_t size) {
    if (size < 16) return std::nullopt;
    Format f{static_cast<std::uint16_t>(little_endian(p, 2)),
             static_cast<std::uint16_t>(little_endian(p + 2, 2)),
             static_cast<std::uint16_t>(little_endian(p + 12, 2)), little_endian(p + 4, 4)};
    if (f.tag == extensible && size >= 26) f.tag = static_cast<std::uint16_t>(little_endian(p + 24, 2));
    return f;
}

// Sample frames in a whole block of ADPCM: each channel's header holds the first samples (two in
// Microsoft's, one in IMA's), then every byte holds two samples across the channels (IMA's in words
// of four bytes a channel).
std::uint64_t adpcm_block_frames(const Format& f) {
    const std::uint64_t header = (f.tag == ms_adpcm ? 7u : 4u) * f.channels;
    if (f.block_align < header) return 0;
    if (f.tag == ms_adpcm) return 2 + (f.block_align - header) * 2 / f.channels;
    return 1 + (f.block_align - header) / (4u * f.channels) * 8;
}

// Sample frames in `bytes` of data; a part of a block at the end is left out, as SDL leaves it.
std::optional<std::uint64_t> frames(const Format& f, std::uint64_t bytes) {
    switch (f.tag) {
        case pcm:
        case ieee_float:
        case alaw:
        case mulaw:
            return bytes / f.block_align;
        case ms_adpcm:
        case ima_adpcm:
            return bytes / f.block_align * adpcm_block_frames(f);
        default:
            return std::nullopt;
    }
}

// What the header says, read chunk by chunk up to the first data chunk.
struct Header {
    std::optional<Format> format;
    std::optional<std::uint64_t> data;  // the bytes of the data chunk that the file holds
    bool short_format = false;
};

Header read_header(std::ifstream& in, std::uint64_t size) {
    Header h;
    for (std::uint64_t at = 12; at + 8 <= size;) {
        unsigned char head[8];
        std::array<unsigned char, 40> body{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint32_t chunk = little_endian(head + 4, 4);
        const std::uint64_t available = std::min<std::uint64_t>(chunk, size - at - 8);
        if (std::memcmp(head, "data", 4) == 0) {
            if (!h.format) break;  // a format must come first
            h.data = available;
            break;
        }
        const auto wanted = static_cast<std::streamsize>(std::min<std::uint64_t>(available, body.size()));
        if (!in.read(reinterpret_cast<char*>(body.data()), wanted)) break;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            h.format = read_format(body.data(), static_cast<std::uint32_t>(wanted));
            h.short_format = !h.format;
            if (h.short_format) break;
        }
        at += 8 + std::uint64_t{chunk} + (chunk & 1);
    }
    return h;
}

}  // namespace

bool read_wav_length(const std::filesystem::path& file, double& seconds, std::string& error) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (ec || !in) {
        error = "cannot open it" + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const Header h = read_header(in, size);
    std::optional<std::uint64_t> n;
    if (h.short_format)
        error = "its format chunk is too short";
    else if (!h.data)
        error = h.format ? "it has no data chunk" : "it has no format chunk before its data";
    else if (h.format->channels == 0 || h.format->rate == 0 || h.format->block_align == 0)
        error = "its format chunk gives no channels, sample rate or block size";
    else if (!(n = frames(*h.format, *h.data)))
        error = "its sample format " + std::to_string(h.format->tag) + " is not one that can be played";
    if (!n) return false;
    seconds = static_cast<double>(*n) / h.format->rate;
    return true;
}

}  // namespace engine::detail
