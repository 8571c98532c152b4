/*
 * Turns the command-line arguments into an `Options` value in one pass. An option that takes
 * values first checks through `need` that enough arguments follow, then steps the index over them.
 * A bad argument ends the parse with a message in `error` and no options. Rules that join several
 * options are tested after the loop, so the order they were given in does not matter. Repeating a
 * single-valued option keeps the last value, while lists grow.
 */
#include "platform/runtime/options.hpp"

#include <charconv>

namespace pelg {

namespace {
// Empty pieces are dropped, so "a,,b," gives a and b, and "," gives an empty list.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

template <class T>
bool to_number(const std::string& s, T& out) {
    // The text must be a number from start to end: "12x", an empty text, a leading plus sign or a
    // value too large for `T` are refused. An unsigned `T` also refuses a minus sign.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string usage() {
    return "usage: pelgarune [--headless] [--frames N] [--seed N] [--data-dir DIR] [--lang CODE]\n"
           "                 [--os desktop|android|ios] [--display WxH] [--script FILE]\n"
           "                 [--trace FILE] [--trace-globals a,b,...] [--trace-kinds k1,k2,...]\n"
           "                 [--trace-fields kind:f1,f2,...]... [--trace-texts] [--trace-sounds]\n"
           "                 [--trace-haptics] [--screenshot FRAME FILE]...\n"
           "                 [--no-draw]\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    auto need = [&](std::size_t& i, int count) {
        // With `--seed` as the last of three arguments, i is 2 and 2 + 1 reaches the size 3, so
        // the value is missing. The values are counted here, not looked at.
        if (i + count >= args.size()) {
            error = args[i] + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-draw") {
            o.no_draw = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still gives an error
            // instead of the help flag.
            o.help = true;
        } else if (a == "--frames") {
            if (!need(i, 1)) return std::nullopt;
            long long n = 0;
            // The comma operator sets `error` and then yields the empty result; the checks below
            // use the same form. A negative number parses and is refused by the second test.
            if (!to_number(args[++i], n) || n < 0) return error = "--frames needs a whole number >= 0", std::nullopt;
            o.frames = n;
        } else if (a == "--seed") {
            if (!need(i, 1)) return std::nullopt;
            unsigned long long n = 0;
            if (!to_number(args[++i], n)) return error = "--seed needs a whole number", std::nullopt;
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!need(i, 1)) return std::nullopt;
            o.data_dir = args[++i];
        } else if (a == "--lang") {
            if (!need(i, 1)) return std::nullopt;
            o.lang = args[++i];
        } else if (a == "--os") {
            if (!need(i, 1)) return std::nullopt;
            o.os = args[++i];
            if (o.os != "desktop" && o.os != "android" && o.os != "ios")
                return error = "--os is desktop, android or ios", std::nullopt;
        } else if (a == "--display") {
            if (!need(i, 1)) return std::nullopt;
            const std::string& v = args[++i];
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "1080x1920" splits at index 4 into 1080 and 1920. A second x, as in "10x20x30",
            // fails because "20x30" is not a whole number. Sides run from 1 to 16384.
            if (x == std::string::npos || !to_number(v.substr(0, x), w) || !to_number(v.substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > 16384 || h > 16384)
                return error = "--display needs WxH, such as 1080x1920", std::nullopt;
            o.display_w = w;
            o.display_h = h;
            o.display_given = true;
        } else if (a == "--script") {
            if (!need(i, 1)) return std::nullopt;
            o.script = args[++i];
        } else if (a == "--trace") {
            if (!need(i, 1)) return std::nullopt;
            o.trace = args[++i];
        } else if (a == "--trace-globals") {
            if (!need(i, 1)) return std::nullopt;
            for (auto& g : split(args[++i], ',')) o.trace_globals.push_back(g);
        } else if (a == "--trace-kinds") {
            if (!need(i, 1)) return std::nullopt;
            for (auto& k : split(args[++i], ',')) o.trace_kinds.push_back(k);
        } else if (a == "--trace-fields") {
            if (!need(i, 1)) return std::nullopt;
            const std::string& v = args[++i];
            const auto colon = v.find(':');
            // The kind must not be empty. "player:hp,x" gives the kind player with fields hp and
            // x; "player:" gets past this test and is refused below for having no fields.
            if (colon == std::string::npos || colon == 0)
                return error = "--trace-fields needs kind:field1,field2", std::nullopt;
            TraceField f{v.substr(0, colon), split(v.substr(colon + 1), ',')};
            if (f.fields.empty()) return error = "--trace-fields needs kind:field1,field2", std::nullopt;
            o.trace_fields.push_back(std::move(f));
        } else if (a == "--trace-texts") {
            o.trace_texts = true;
        } else if (a == "--trace-sounds") {
            o.trace_sounds = true;
        } else if (a == "--trace-haptics") {
            o.trace_haptics = true;
        } else if (a == "--screenshot") {
            if (!need(i, 2)) return std::nullopt;
            Screenshot s;
            if (!to_number(args[++i], s.frame) || s.frame < 0)
                return error = "--screenshot needs a frame number and a file", std::nullopt;
            s.file = args[++i];
            o.screenshots.push_back(std::move(s));
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (o.no_draw && !o.headless) return error = "--no-draw needs --headless: a window is always drawn", std::nullopt;
    if (o.no_draw && !o.screenshots.empty())
        return error = "--screenshot cannot be taken with --no-draw, which draws nothing", std::nullopt;
    return o;
}

}  // namespace pelg
