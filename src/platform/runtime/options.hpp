#pragma once
// The command line of the desktop build, which is also its automation interface.
#include <optional>
#include <string>
#include <vector>

namespace pelg {

struct TraceField {
    std::string kind;
    std::vector<std::string> fields;
};

struct Screenshot {
    long long frame = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // run frames 0 to N-1, then leave with 0
    std::optional<unsigned long long> seed;
    std::string data_dir;
    std::string lang;            // empty: the device's
    std::string os = "desktop";  // desktop | android | ios
    int display_w = 768, display_h = 1024;
    bool display_given = false;
    std::string script;
    std::string trace;
    std::vector<std::string> trace_globals;
    std::vector<std::string> trace_kinds;
    std::vector<TraceField> trace_fields;
    // Whether each trace line also lists the texts drawn, the sounds started and stopped,
    // and the haptic effects played in its frame.
    bool trace_texts = false;
    bool trace_sounds = false;
    bool trace_haptics = false;
    std::vector<Screenshot> screenshots;
    bool help = false;
    // --no-draw (headless only): every draw handler runs on the null backend (the host
    // sets null_renderer) and the pictures are discarded, so no screenshot can be taken.
    bool no_draw = false;
    // Draws nothing: the null backend runs every draw handler without a GL context
    // (logic tests). The command line draws unless --no-draw is given.
    bool null_renderer = false;
    bool draw = false;  // the test harness's wish for real drawing (it sets null_renderer)
};

// Parses the command line; on a bad argument returns nothing and says why in `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace pelg
