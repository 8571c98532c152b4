/*
 * Finds the .ogg files of a folder and registers them with the mixer as music or effects, judged
 * by their name prefix. Effects wanted at once are first decoded in parallel into one slot per
 * file, then registered by the calling thread in sorted order. Whatever fails or is absent ends up
 * in the returned report, and loading goes on with the rest.
 */
#include "platform/audio/sound_bank.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

#include "platform/audio/vorbis.hpp"

namespace pelg::audio {
namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

BankReport load_bank(Mixer& mixer, const std::filesystem::path& dir, std::span<const std::string_view> expected,
                     EffectDecoding decoding) {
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
    // Directory order is unspecified; sorting makes the order of registration and of the errors
    // repeatable.
    std::sort(files.begin(), files.end());

    // Decoded now, the effects are decoded whole on a few threads at once, since the caller
    // waits for them; each file is one read.
    std::vector<std::filesystem::path> effects;
    for (const auto& path : files) {
        if (decoding == EffectDecoding::now && starts_with(path.stem().string(), "sfx_")) effects.push_back(path);
    }
    std::vector<VorbisRead> decoded(effects.size());
    std::atomic<std::size_t> next{0};
    // The shared counter gives each index to one thread only, so every slot has a single writer
    // and needs no lock.
    const auto decode = [&] {
        for (std::size_t i = next++; i < effects.size(); i = next++) decoded[i] = read_vorbis(effects[i]);
    };
    // With 8 hardware threads and 40 effects this gives min(7, 5) = 5 helpers beside the caller;
    // with fewer than 8 effects the caller works alone. An unknown thread count of 0 is taken as
    // 1.
    const std::size_t helpers =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1, effects.size() / 8);
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < helpers; ++i) pool.emplace_back(decode);
    decode();
    for (std::thread& t : pool) t.join();

    std::vector<std::string> found;
    std::size_t effect = 0;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        if (starts_with(name, "music_")) {
            mixer.add_sound_file(name, path);
            ++report.tracks;
            found.push_back(name);
        } else if (starts_with(name, "sfx_") && decoding == EffectDecoding::on_first_play) {
            mixer.add_effect_file(name, path);
            ++report.effects;
            found.push_back(name);
        } else if (starts_with(name, "sfx_")) {
            // The slots follow the order of this loop, so the index must advance for a failed file
            // too.
            VorbisRead read = std::move(decoded[effect++]);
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
        // An effect that failed to decode was not added to found, so it is listed as missing as
        // well as in errors.
        if (std::find(found.begin(), found.end(), name) != found.end()) continue;
        report.missing.emplace_back(name);
        mixer.note_missing(name);
    }
    return report;
}

}  // namespace pelg::audio
