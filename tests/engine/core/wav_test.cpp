// WAV lengths read from the header, over a table of files: the formats SDL decodes, chunks in
// unusual places, files cut short, and files that are no WAV of those formats. Where SDL decodes
// the file too, the length is the one its decoded sound gives.
#include "engine/core/wav.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace {

std::string little_endian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

// A chunk; `declared` gives another size than the body's (a data chunk longer than the file).
std::string chunk(std::string_view id, const std::string& body, std::optional<std::uint32_t> declared = {}) {
    std::string out =
        std::string(id) + little_endian(declared.value_or(static_cast<std::uint32_t>(body.size())), 4) + body;
    if (body.size() % 2) out += '\0';
    return out;
}

std::string fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t block_align,
                std::uint16_t bits, const std::string& extension = "") {
    return chunk("fmt ", little_endian(tag, 2) + little_endian(channels, 2) + little_endian(rate, 4) +
                             little_endian(rate * block_align, 4) + little_endian(block_align, 2) +
                             little_endian(bits, 2) + extension);
}

std::string data(std::size_t bytes) { return chunk("data", std::string(bytes, '\0')); }

std::string wav(const std::string& chunks) {
    return "RIFF" + little_endian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// WAVE_FORMAT_EXTENSIBLE's extension for 32-bit IEEE float in two channels.
const std::string float_extension =
    little_endian(22, 2) + little_endian(32, 2) + little_endian(3, 4) +
    std::string("\x03\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
// IMA ADPCM's: 505 samples in a block of 256 bytes, mono.
const std::string ima_extension = little_endian(2, 2) + little_endian(505, 2);
// Microsoft ADPCM's: 500 samples in a block of 256 bytes, mono, the standard seven coefficient pairs.
const std::string ms_extension = [] {
    std::string out = little_endian(32, 2) + little_endian(500, 2) + little_endian(7, 2);
    const int pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& p : pairs)
        out += little_endian(static_cast<std::uint16_t>(p[0]), 2) +
               little_endian(static_cast<std::uint16_t>(p[1]), 2);
    return out;
}();

struct Case {
    const char* name;
    std::string bytes;
    double seconds;     // when readable
    const char* error;  // else what the error says
    bool sdl_decodes;
};

const Case cases[] = {
    {"16-bit PCM, mono", wav(fmt(1, 1, 8000, 2, 16) + data(8000)), 0.5, nullptr, true},
    {"16-bit PCM, stereo, after a chunk of odd size",
     wav(chunk("LIST", "abc") + fmt(1, 2, 44100, 4, 16) + data(44100 * 4)), 1.0, nullptr, true},
    {"8-bit mu-law", wav(fmt(7, 1, 8000, 1, 8) + data(2000)), 0.25, nullptr, true},
    {"32-bit float as WAVE_FORMAT_EXTENSIBLE",
     wav(fmt(0xFFFE, 2, 48000, 8, 32, float_extension) + data(48000 * 2)), 0.25, nullptr, true},
    {"IMA ADPCM: two blocks, and a part left out",
     wav(fmt(0x11, 1, 8000, 256, 4, ima_extension) + data(256 * 2 + 132)), 2 * 505 / 8000.0, nullptr, true},
    {"Microsoft ADPCM: its fact chunk does not count",
     wav(fmt(2, 1, 8000, 256, 4, ms_extension) + chunk("fact", little_endian(900, 4)) + data(512)),
     1000 / 8000.0, nullptr, true},
    {"a data chunk longer than the file",
     wav(fmt(1, 1, 8000, 2, 16) + chunk("data", std::string(4000, '\0'), 16000)), 0.25, nullptr, true},
    {"an empty file", "", 0, "not a RIFF WAVE file", false},
    {"a RIFF file of another kind", "RIFF" + little_endian(4, 4) + "AVI ", 0, "not a RIFF WAVE file", false},
    {"no data chunk", wav(fmt(1, 1, 8000, 2, 16)), 0, "it has no data chunk", false},
    {"the data before the format", wav(data(100) + fmt(1, 1, 8000, 2, 16)), 0,
     "it has no format chunk before its data", false},
    {"a format chunk too short", wav(chunk("fmt ", std::string(10, '\1')) + data(100)), 0,
     "its format chunk is too short", false},
    {"no channels", wav(fmt(1, 0, 8000, 2, 16) + data(100)), 0,
     "gives no channels, sample rate or block size", false},
    {"MPEG layer 3", wav(fmt(0x55, 1, 8000, 1, 0) + data(100)), 0,
     "its sample format 85 is not one that can be played", false},
};

// The length SDL's decoded sound gives, as the asset cache measured it before.
std::optional<double> sdl_length(const std::string& bytes) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &buffer,
                        &length))
        return std::nullopt;
    SDL_FreeWAV(buffer);
    return length / (format.freq * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8.0));
}

TEST(WavLength, IsReadFromTheHeaderOrSaysWhyNot) {
    test_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double seconds = -1;
        std::string error;
        const bool read = engine::detail::read_wav_length(dir.write("clip.wav", c.bytes), seconds, error);
        if (c.error) {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_DOUBLE_EQ(seconds, c.seconds);
        if (c.sdl_decodes) {
            const std::optional<double> sdl = sdl_length(c.bytes);
            ASSERT_TRUE(sdl) << SDL_GetError();
            EXPECT_NEAR(seconds, *sdl, 1e-9);
        }
    }
}

TEST(WavLength, AMissingFileSaysSo) {
    double seconds = 0;
    std::string error;
    EXPECT_FALSE(engine::detail::read_wav_length("/nonexistent/clip.wav", seconds, error));
    EXPECT_NE(error.find("cannot open it"), std::string::npos) << error;
}

}  // namespace
