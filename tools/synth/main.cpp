// pelg_synth: renders a sound effect (.sfx) or a tune (.tune) to a 16-bit mono WAV file.
//
//   pelg_synth INPUT OUTPUT.wav    render; any problem in the input fails the run (exit 1)
//   pelg_synth --info INPUT        print the length, the peak and the loop of the render

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/audio/synth.hpp"
#include "platform/audio/tune.hpp"
#include "platform/audio/wav.hpp"

namespace {

using namespace pelg::audio;

bool read_text(const std::string& path, std::string& text) {
    // Binary mode hands the parsers the file's bytes unchanged, line endings included.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ends_with(std::string_view s, std::string_view suffix) {
    // The length test must come first: the sizes are unsigned, so for a name shorter than the
    // suffix the subtraction would wrap round.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Prints each parse error to stderr as path:line: message and returns true when there were none.
// main renders parsed.value only after a true result.
template <class T>
bool report(const std::string& path, const Parsed<T>& parsed) {
    for (const auto& e : parsed.errors) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.line, e.message.c_str());
    }
    return parsed.errors.empty();
}

int usage() {
    std::fprintf(stderr,
                 "usage: pelg_synth INPUT.sfx|INPUT.tune OUTPUT.wav\n"
                 "       pelg_synth --info INPUT.sfx|INPUT.tune\n");
    // 2 marks a wrong command line, apart from the 1 that main returns for a failed read, parse or
    // write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Both forms take exactly two arguments, so argv[2] exists below whichever one was chosen.
    if (argc != 3) return usage();
    const bool info = std::string_view(argv[1]) == "--info";
    const std::string input = info ? argv[2] : argv[1];
    std::string text;
    if (!read_text(input, text)) {
        std::fprintf(stderr, "pelg_synth: cannot read %s\n", input.c_str());
        return 1;
    }

    Pcm pcm;
    if (ends_with(input, ".tune")) {
        const auto parsed = parse_tune(text);
        if (!report(input, parsed)) return 1;
        const RenderedTune tune = render_tune(parsed.value);
        pcm = to_pcm(tune.pcm, kSynthRate);
        // An empty or reversed range counts as no loop. The two positions are copied regardless,
        // so has_loop has to be checked before they are used.
        pcm.has_loop = tune.loop && tune.loop_end > tune.loop_start;
        pcm.loop_start = tune.loop_start;
        pcm.loop_end = tune.loop_end;
    } else if (ends_with(input, ".sfx")) {
        const auto parsed = parse_sfx(text);
        if (!report(input, parsed)) return 1;
        pcm = to_pcm(render_sfx(parsed.value), kSynthRate);
    } else {
        std::fprintf(stderr, "pelg_synth: %s is neither .sfx nor .tune\n", input.c_str());
        return 1;
    }

    if (info) {
        int top = 0;
        // The magnitude is held as an int because a sample of -32768 gives 32768, one more than 16
        // bits can hold. Divided by 32768.0 that prints as a peak of 1.0000, and 16384 as 0.5000.
        for (auto s : pcm.samples) top = std::max(top, s < 0 ? -static_cast<int>(s) : static_cast<int>(s));
        std::printf("samples %zu\nseconds %.4f\npeak %.4f\n", pcm.samples.size(), pcm.seconds(), top / 32768.0);
        if (pcm.has_loop) std::printf("loop %zu %zu\n", pcm.loop_start, pcm.loop_end);
        return 0;
    }
    // The output path is first used here, after parsing and rendering, so bad input leaves an
    // earlier WAV as it was.
    if (const std::string err = write_wav(argv[2], pcm); !err.empty()) {
        std::fprintf(stderr, "pelg_synth: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
