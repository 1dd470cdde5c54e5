// The sound output: SDL2_mixer on SDL's audio device.
//
// The SDL backend starts opening it at start and closes it at shutdown; headless runs leave it
// closed, and AudioSource plays are then only recorded (played_clips()). Tests open it on SDL's dummy driver
// (SDL_AUDIODRIVER=dummy). Each clip is decoded into a Mix_Chunk at its first play and kept as the
// clip's backend data, so it is freed with the clip (unload_unused_assets) or when the device closes.
// Every play takes a free mixer channel of its own: one-shots overlap.
#pragma once

#include <cstddef>
#include <string>

#include "platform/assets.h"

namespace engine::detail {

// Starts opening the default audio device on a thread of its own and routes AudioSource plays to
// it; the first play waits for the opening to end if it has not. Without a device the first play
// logs one line: sounds are then recorded, not heard.
void start_opening_audio_device();
// Opens it and waits for the outcome. Without a device it logs one line and returns false.
[[nodiscard]] bool open_audio_device();
// Stops every sound, frees the decoded clips and closes the device (waiting for an opening still
// under way); plays are only recorded again.
void close_audio_device();

// Mixer channels playing at the moment.
[[nodiscard]] int mixing_channel_count();
// Clips holding a decoded Mix_Chunk.
[[nodiscard]] std::size_t decoded_clip_count() noexcept;
// A clip made in memory as a WAV image (mono 16-bit PCM), which SDL_mixer converts like a file.
[[nodiscard]] std::string wav_image(const AudioClip& clip);

}  // namespace engine::detail
