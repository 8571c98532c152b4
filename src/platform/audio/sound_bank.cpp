#include "platform/audio/sound_bank.hpp"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/audio/vorbis.hpp"

namespace pelg::audio {
namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

BankReport load_bank(Mixer& mixer, const std::filesystem::path& dir,
                     std::span<const std::string_view> expected) {
  BankReport report;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) {
    report.errors.push_back("cannot read the sound folder " + dir.string() + ": " + ec.message());
    std::fprintf(stderr, "audio: %s\n", report.errors.back().c_str());
  } else {
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const auto& path = it->path();
      if (path.extension() == ".ogg") files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());

  std::vector<std::string> found;
  for (const auto& path : files) {
    const std::string name = path.stem().string();
    if (starts_with(name, "music_")) {
      mixer.add_sound_file(name, path);
      ++report.tracks;
      found.push_back(name);
    } else if (starts_with(name, "sfx_")) {
      VorbisRead read = read_vorbis(path);
      if (!read.error.empty()) {
        report.errors.push_back(read.error);
        std::fprintf(stderr, "audio: %s\n", read.error.c_str());
        continue;
      }
      mixer.add_sound(name, std::move(read.pcm));
      ++report.effects;
      found.push_back(name);
    }
  }
  for (std::string_view name : expected) {
    if (std::find(found.begin(), found.end(), name) != found.end()) continue;
    report.missing.emplace_back(name);
    mixer.note_missing(name);
  }
  return report;
}

}  // namespace pelg::audio
