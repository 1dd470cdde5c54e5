// The sound output (engine/audio/audio_device.h).
//
// Library: SDL2_mixer (Mix_OpenAudio, 44.1 kHz stereo 16-bit; WAV and Ogg Vorbis clips through
// Mix_LoadWAV). Channels start at 16 and double, up to 64, when every one is busy.
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <set>
#include <string>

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
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
};

double chunk_seconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    const double bytes_per_second = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    return bytes_per_second > 0 ? chunk.alen / bytes_per_second : 0;
}

void decode(const AudioSource& source, AudioClip& clip, DecodedClip& decoded) {
    try {
        const std::string file = asset_file(clip.path, "audio clip").string();
        decoded.chunk = Mix_LoadWAV(file.c_str());
        if (!decoded.chunk)
            log_engine("AudioSource on \"" + source.object().path() + "\": clip \"" + clip.path +
                       "\": cannot decode " + file + ": " + Mix_GetError() + "; it stays silent");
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
    int channel = Mix_GroupAvailable(-1);
    const int count = Mix_AllocateChannels(-1);
    if (channel < 0 && count < max_channel_count) {
        Mix_AllocateChannels(std::min(count * 2, max_channel_count));
        channel = Mix_GroupAvailable(-1);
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
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        log_engine("AudioSource on \"" + source.object().path() + "\": clip \"" + clip.path +
                   "\" cannot play: " + Mix_GetError());
}

}  // namespace

bool open_audio_device() {
    if (device().open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        log_engine(std::string("no audio device (") + SDL_GetError() + "): sounds are not played");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        log_engine(std::string("no audio device (") + Mix_GetError() + "): sounds are not played");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(first_channel_count);
    device().open = true;
    set_audio_output(play_on_device);
    return true;
}

void close_audio_device() {
    if (!device().open) return;
    set_audio_output(nullptr);
    Mix_HaltChannel(-1);
    for (DecodedClip* d : device().decoded) d->free_chunk();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device().open = false;
}

int mixing_channel_count() { return device().open ? Mix_Playing(-1) : 0; }

std::size_t decoded_clip_count() noexcept {
    return static_cast<std::size_t>(std::count_if(device().decoded.begin(), device().decoded.end(),
                                                  [](const DecodedClip* d) { return d->chunk != nullptr; }));
}

}  // namespace engine::detail
