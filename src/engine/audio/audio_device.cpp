// The sound output (engine/audio/audio_device.h).
//
// Library: SDL2_mixer (Mix_OpenAudio, 44.1 kHz stereo 16-bit; WAV and Ogg Vorbis clips through
// Mix_LoadWAV, clips made in memory through Mix_LoadWAV_RW of a WAV image of their samples), loaded
// by the opening thread (engine/audio/mixer.h). Channels start at 16 and
// double, up to 64, when every one is busy.
//
// The device opens on a thread of its own: loading SDL2_mixer and starting SDL's audio take some
// milliseconds (where no thread can be made, as in a page, on the calling one). The main thread takes the
// outcome when it first needs it (the first play, or closing), and only waits when the opening has not ended
// by then. After a failed open SDL's audio stays started (stopping it waits up to 100 ms for the ALSA
// driver's device-watching thread to wake); the next opening tries the device again from there.
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/assets_internal.h"
#include "engine/core/world_internal.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace engine::detail {
namespace {

constexpr int first_channel_count = 16;
constexpr int max_channel_count = 64;

struct DecodedClip;

struct Device {
    bool open = false;
    std::set<DecodedClip*> decoded;
    SDL_Thread* opener = nullptr;      // SDL's own thread: SDL frees what it keeps for it at its end
    std::future<std::string> opening;  // valid while its outcome is not taken: empty, or why it failed
};
// Never destroyed: clips still cached at exit free their chunks through it.
Device& device() {
    static auto* d = new Device;
    return *d;
}

// A clip's decoded sound: the clip's backend data. Freed chunks (the device closed) decode again at
// the next play; a clip that failed to decode is not tried again.
struct DecodedClip : BackendData {
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    DecodedClip() { device().decoded.insert(this); }
    ~DecodedClip() override {
        free_chunk();
        device().decoded.erase(this);
    }
    DecodedClip(const DecodedClip&) = delete;
    DecodedClip& operator=(const DecodedClip&) = delete;
    void free_chunk() {
        if (chunk) mix::Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
};

double chunk_seconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!mix::Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    const double bytes_per_second = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    return bytes_per_second > 0 ? chunk.alen / bytes_per_second : 0;
}

Mix_Chunk* load_chunk(const AudioClip& clip, std::string& from) {
    if (clip.samples.empty()) {
        from = asset_file(clip.path, "audio clip").string();
        return mix::Mix_LoadWAV(from.c_str());
    }
    from = "its samples";
    const std::string image = wav_image(clip);
    return mix::Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
}

void decode(const AudioSource& source, AudioClip& clip, DecodedClip& decoded) {
    try {
        std::string from;
        decoded.chunk = load_chunk(clip, from);
        if (!decoded.chunk)
            log_engine("AudioSource on \"" + source.object().path() + "\": clip \"" + clip.path +
                       "\": cannot decode " + from + ": " + Mix_GetError() + "; it stays silent");
    } catch (const std::exception& e) {
        log_engine("AudioSource on \"" + source.object().path() + "\": " + e.what());
    }
    decoded.failed = !decoded.chunk;
    if (decoded.chunk && clip.length_s <= 0) clip.length_s = chunk_seconds(*decoded.chunk);
}

// The clip's chunk, decoded on its first play; nullptr when it cannot be decoded.
Mix_Chunk* chunk_of(const AudioSource& source, AudioClip& clip) {
    auto* decoded = dynamic_cast<DecodedClip*>(clip.backend.get());
    if (!decoded) {
        auto fresh = std::make_unique<DecodedClip>();
        decoded = fresh.get();
        clip.backend = std::move(fresh);
    }
    if (!decoded->chunk && !decoded->failed) decode(source, clip, *decoded);
    return decoded->chunk;
}

// A channel that is not playing, adding channels when every one is busy; -1 when none is left.
int free_channel() {
    int channel = mix::Mix_GroupAvailable(-1);
    const int count = mix::Mix_AllocateChannels(-1);
    if (channel < 0 && count < max_channel_count) {
        mix::Mix_AllocateChannels(std::min(count * 2, max_channel_count));
        channel = mix::Mix_GroupAvailable(-1);
    }
    return channel;
}

void play_on_device(const AudioSource& source, AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunk_of(source, clip);
    if (!chunk) return;
    const int channel = free_channel();
    if (channel < 0) {
        log_engine("AudioSource on \"" + source.object().path() + "\": clip \"" + clip.path +
                   "\" skipped: all " + std::to_string(max_channel_count) + " channels are playing");
        return;
    }
    mix::Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (mix::Mix_PlayChannel(channel, chunk, 0) < 0)
        log_engine("AudioSource on \"" + source.object().path() + "\": clip \"" + clip.path +
                   "\" cannot play: " + Mix_GetError());
}

// Opens the device (on the opening thread); the outcome is empty, or why it failed.
std::string open_device() {
    std::string error;
    if (!mix::load(error)) return error;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return SDL_GetError();
    mix::Mix_Init(MIX_INIT_OGG);
    if (mix::Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        error = Mix_GetError();
        mix::Mix_Quit();
        return error;
    }
    mix::Mix_AllocateChannels(first_channel_count);
    return {};
}

int open_on_thread(void* promised) {
    const std::unique_ptr<std::promise<std::string>> outcome(
        static_cast<std::promise<std::string>*>(promised));
    outcome->set_value(open_device());
    return 0;
}

void wait_for_opener() {
    Device& d = device();
    if (d.opener) SDL_WaitThread(d.opener, nullptr);
    d.opener = nullptr;
}

// Takes the outcome of the opening, waiting for it when it has not come yet. True when the device is open.
bool settle_device() {
    Device& d = device();
    if (!d.opening.valid()) return d.open;
    const std::string failure = d.opening.get();
    d.open = failure.empty();
    if (!d.open) {
        log_engine("no audio device (" + failure + "): sounds are not played");
        set_audio_output(nullptr, nullptr);
    }
    return d.open;
}

// Silences the plays of a clip; nothing plays before the device is open.
void stop_on_device(const AudioClip& clip) {
    const auto* decoded = dynamic_cast<const DecodedClip*>(clip.backend.get());
    if (!device().open || !decoded || !decoded->chunk) return;
    const int count = mix::Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (mix::Mix_Playing(channel) && mix::Mix_GetChunk(channel) == decoded->chunk)
            mix::Mix_HaltChannel(channel);
    }
}

void play_when_open(const AudioSource& source, AudioClip& clip, float volume) {
    if (settle_device()) play_on_device(source, clip, volume);
}

}  // namespace

void start_opening_audio_device() {
    Device& d = device();
    if (d.open || d.opening.valid()) return;
    wait_for_opener();  // an earlier opening, ended
    auto outcome = std::make_unique<std::promise<std::string>>();
    d.opening = outcome->get_future();
    d.opener = SDL_CreateThread(open_on_thread, "audio opening", outcome.get());
    if (d.opener)
        (void)outcome.release();  // the thread owns it now
    else
        outcome->set_value(open_device());  // no threads (a page): on this one
    set_audio_output(play_when_open, stop_on_device);
}

bool open_audio_device() {
    start_opening_audio_device();
    return settle_device();
}

void close_audio_device() {
    Device& d = device();
    if (d.opening.valid()) d.open = d.opening.get().empty();  // an unused failure needs no log line
    wait_for_opener();
    set_audio_output(nullptr, nullptr);
    if (!d.open) return;
    mix::Mix_HaltChannel(-1);
    for (DecodedClip* c : d.decoded) c->free_chunk();
    mix::Mix_CloseAudio();
    mix::Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

int mixing_channel_count() { return device().open ? mix::Mix_Playing(-1) : 0; }

std::size_t decoded_clip_count() noexcept {
    return static_cast<std::size_t>(std::count_if(device().decoded.begin(), device().decoded.end(),
                                                  [](const DecodedClip* d) { return d->chunk != nullptr; }));
}

std::string wav_image(const AudioClip& clip) {
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sample_rate);
    std::string out;
    out.reserve(44 + bytes);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out += static_cast<char>(v >> (8 * i));
    };
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(bytes);
    for (const std::int16_t sample : clip.samples) u16(static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace engine::detail
