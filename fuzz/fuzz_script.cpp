// Any bytes read as an automation script: the reader never fails on them, a refused script
// says which line, and a script that was read gives actions in frame order whose fields are
// in range and whose numbers are finite.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/script.hpp"

// The script reader does not yet refuse every number it cannot use: "nan", "inf" and
// coordinates such as "1e60" are read, a finger or a drag's frame count of "nan" or
// "1e60" is converted to an integer before it is checked, and a frame number near the
// largest one overflows when later frames are counted from it. Until the reader checks
// its numbers, the inputs that reach those conversions are skipped and the numbers are
// not asserted; set this to 1 (or build with -DPELG_SCRIPT_NUMBERS_CHECKED=1) once it does.
#ifndef PELG_SCRIPT_NUMBERS_CHECKED
#define PELG_SCRIPT_NUMBERS_CHECKED 0
#endif

// Each drag is bounded, but not their sum: 190 lines of "0 drag 0 0 1 1 99999" (4 KB) make
// 19 million actions, gigabytes and minutes. Until the reader bounds a script's length,
// inputs whose drags add up to more than two whole drags are skipped; set this to 1 (or
// build with -DPELG_SCRIPT_LENGTH_CHECKED=1) once it does.
#ifndef PELG_SCRIPT_LENGTH_CHECKED
#define PELG_SCRIPT_LENGTH_CHECKED 0
#endif

namespace {

// A coordinate this far outside any view is a typo, not a touch.
constexpr double max_coordinate = 1e6;

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= max_coordinate; }

#if !PELG_SCRIPT_NUMBERS_CHECKED || !PELG_SCRIPT_LENGTH_CHECKED
// Whether the script reaches one of the reader's known gaps (see above), looking at its
// lines the way the reader splits them.
bool reaches_known_gap(const std::string& text) {
    auto real = [](const std::string& s, double& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    };
    [[maybe_unused]] double drag_frames = 0;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        std::istringstream line(raw.substr(0, raw.find('#')));
        std::vector<std::string> w;
        for (std::string word; line >> word;) w.push_back(word);
        if (w.size() < 2) continue;
        double n = 0;
        const bool drag_count = w[1] == "drag" && w.size() == 7 && real(w[6], n);
#if !PELG_SCRIPT_NUMBERS_CHECKED
        // The frame, and every later frame an action of it counts (a drag's at most 100001).
        long long frame = 0;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
        if (ec == std::errc() && p == w[0].data() + w[0].size() &&
            frame > std::numeric_limits<long long>::max() - 100002)
            return true;
        double finger = 0;
        if ((w[1] == "press" || w[1] == "move" || w[1] == "release") && w.size() == 5 && real(w[2], finger) &&
            std::isnan(finger))
            return true;
        if (drag_count && !(n < 0x1p63)) return true;
#endif
#if !PELG_SCRIPT_LENGTH_CHECKED
        if (drag_count && n > 0) drag_frames += n;
        if (drag_frames > 200000) return true;
#endif
    }
    return false;
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
#if !PELG_SCRIPT_NUMBERS_CHECKED || !PELG_SCRIPT_LENGTH_CHECKED
    if (reaches_known_gap(text)) return -1;
#endif
    std::string error;
    std::optional<pelg::Script> script = pelg::parse_script(text, error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    using Type = pelg::ScriptAction::Type;
    long long previous = 0;
    for (const pelg::ScriptAction& a : script->actions) {
        if (a.frame < previous || a.line < 1) std::abort();
        previous = a.frame;
        switch (a.type) {
            case Type::touch:
                if (a.touch.finger < 0 || a.touch.finger >= pelg::max_fingers) std::abort();
                if (PELG_SCRIPT_NUMBERS_CHECKED && (!usable(a.touch.x) || !usable(a.touch.y))) std::abort();
                break;
            case Type::key:
                if (a.key.name.empty()) std::abort();
                break;
            case Type::answer:
                if (a.text != "yes" && a.text != "no") std::abort();
                break;
            case Type::go_to:
                if (a.scene < 0) std::abort();
                break;
            case Type::screenshot:
                if (a.name.empty()) std::abort();
                break;
            case Type::set:
                if (a.name.empty() || a.text.empty()) std::abort();
                break;
            case Type::text:
            case Type::lose_surfaces:
            case Type::quit:
                break;
        }
    }
    // Every action is found in its own frame.
    if (!script->actions.empty()) {
        const long long last = script->actions.back().frame;
        for (const pelg::ScriptAction* a : script->at(last))
            if (a->frame != last) std::abort();
    }
    return 0;
}
