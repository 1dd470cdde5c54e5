// WAV files (RIFF WAVE): a clip's length read from its header, without decoding it. The formats
// are those SDL decodes: PCM, IEEE float, A-law, mu-law (also as WAVE_FORMAT_EXTENSIBLE), and
// Microsoft and IMA ADPCM, counted in whole blocks; the length is the one SDL's decoded sound has.
#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

// The length in seconds of the sound in `file`; a data chunk longer than the file counts as far as
// the file goes. False, with `error` saying why, when it is no WAV file of those formats.
[[nodiscard]] bool read_wav_length(const std::filesystem::path& file, double& seconds, std::string& error);

}  // namespace engine::detail
