// Engine internals of the built-in world components (platform/world.h).
#pragma once

#include <functional>

#include "platform/assets.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

// Registers Camera, Light, MeshRenderer, BoxCollider, MeshCollider, AudioSource and LineRenderer
// (the registry does so before its first use).
void register_world_components();

// Where played clips go besides the record of played_clips(): the audio device, once there is one.
// The output may attach its decoded sound to the clip (its backend data); `stop` silences every
// play of a clip (stop_clip).
using AudioOutput = std::function<void(const AudioSource& source, AudioClip& clip, float volume)>;
using AudioStop = std::function<void(const AudioClip& clip)>;
void set_audio_output(AudioOutput output, AudioStop stop);
void clear_played_clips();

}  // namespace engine::detail
