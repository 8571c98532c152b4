#pragma once
// The sound bank on disk: <dir>/sfx_NAME.ogg for effects, <dir>/music_NN.ogg for music tracks, in
// Ogg Vorbis (see vorbis.hpp).

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace pelg::audio {

struct BankReport {
    std::size_t effects = 0;           // effects read into memory (or registered, decoded on first play)
    std::size_t tracks = 0;            // music tracks found (streamed when played)
    std::vector<std::string> missing;  // expected names without a file, in the order given
    std::vector<std::string> errors;   // files that could not be read, with the reason
};

// When the effects are decoded: all of them here, or each on its first play (what the game does,
// so that start-up waits for none; a broken file is then reported when it is first played).
enum class EffectDecoding { now, on_first_play };

// Reads and decodes every sfx_*.ogg of dir into the mixer, one read of each file (or registers
// them to be decoded on first play), and registers every music_*.ogg to be streamed when it is
// played. Each name of `expected` that has no file is reported (also on stderr) and plays
// silence. A missing or unreadable folder is reported the same way; nothing here throws.
BankReport load_bank(Mixer& mixer, const std::filesystem::path& dir, std::span<const std::string_view> expected = {},
                     EffectDecoding decoding = EffectDecoding::now);

}  // namespace pelg::audio
