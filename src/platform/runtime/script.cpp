/*
 * Turns script text into a list of timed actions, one line at a time. A line is cut at its comment
 * and split into words; the first is the frame, the second picks the branch that checks the
 * arguments and adds one or more actions. The first bad line ends the parse with an error. Waits
 * go into a list of their own, and once all lines are read, the actions written after them are
 * tagged with their wait and everything is sorted by frame, which the lookup by frame depends on.
 */
#include "platform/runtime/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace pelg {

namespace {
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The largest distance from the view's corner a touch may be given at: far beyond any
// display, small enough that every later sum and conversion of it stays exact.
constexpr double max_coordinate = 100000;

// A finite number within the touch range (a finger number or a frame count is checked
// further by its action).
bool number(const std::string& s, double& out) {
    // The end pointer must reach the end of the word, so "12px" is refused although 12 was read.
    // The finite check is needed because from_chars also accepts "inf" and "nan".
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= max_coordinate;
}

bool whole(const std::string& s, long long& out) {
    // A value too large for long long comes back as an error code and is refused; "3.0" stops at
    // the point and is refused too.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The text after the first `skip` words of a line.
std::string rest_of(const std::string& line, int skip) {
    // Works on the raw line, not on the split words, so spacing inside the text survives: skipping
    // 2 words of "10 text one  two" gives "one  two" with both spaces.
    std::size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::string r = line.substr(i);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
}

TouchEvent touch(TouchEvent::Type t, int finger, double x, double y) { return TouchEvent{t, finger, x, y}; }
}  // namespace

// Finds the first action of the frame by binary search, then walks on while the frame matches.
// Actions tied to a wait are passed over, as their frames count from another start. The pointers
// lead into the actions list and hold only while it is unchanged.
std::vector<const ScriptAction*> Script::at(long long frame) const {
    std::vector<const ScriptAction*> out;
    auto lo = std::lower_bound(actions.begin(), actions.end(), frame,
                               [](const ScriptAction& a, long long f) { return a.frame < f; });
    for (auto it = lo; it != actions.end() && it->frame == frame; ++it)
        if (it->after_wait == 0) out.push_back(&*it);
    return out;
}

std::optional<Script> parse_script(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    // Captures line_no by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(line_no) + ": " + why;
        return std::nullopt;
    };
    // A drag longer than this many frames is refused, and so is a script of more actions
    // than this in all, so a typo cannot fill memory.
    constexpr long long max_drag = 100000;
    constexpr std::size_t max_actions = 300000;
    // The last frame a line may name: a thousand years of play, far from where counting
    // the frames after it could overflow.
    constexpr long long max_frame = 1000000000000LL;
    // Where the actions after each wait-scene begin in the list (before it is sorted).
    std::vector<std::size_t> wait_starts;
    while (std::getline(in, raw)) {
        ++line_no;
        // The cut is made before any word is looked at, so a '#' inside a text or a quoted field
        // value starts a comment as well.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        long long frame = 0;
        if (!whole(w[0], frame) || frame < 0 || frame > max_frame)
            return fail("a line starts with its frame number, from 0 to 1000000000000");
        if (w.size() < 2) return fail("an action follows the frame number");
        const std::string& act = w[1];
        ScriptAction a;
        a.frame = frame;
        a.line = line_no;
        auto add = [&](ScriptAction x) { script.actions.push_back(std::move(x)); };
        if (script.actions.size() >= max_actions) return fail("the script holds more than 300000 actions");
        // The word count must match exactly, so a missing or an extra argument refuses the line.
        // Callers pass 2 as the start, past the frame and the action name.
        auto coords = [&](std::size_t from, std::size_t count, double* out) {
            if (w.size() != from + count) return false;
            for (std::size_t i = 0; i < count; ++i)
                if (!number(w[from + i], out[i])) return false;
            return true;
        };
        if (act == "tap") {
            double c[2];
            if (!coords(2, 2, c)) return fail("tap X Y, with finite X and Y from -100000 to 100000");
            a.type = ScriptAction::Type::touch;
            a.touch = touch(TouchEvent::Type::press, 0, c[0], c[1]);
            // The action is added as a copy, so the same variable can be altered and added again
            // for the release: a tap at frame 10 presses in 10 and releases in 11.
            add(a);
            a.frame = frame + 1;
            a.touch.type = TouchEvent::Type::release;
            add(a);
        } else if (act == "press" || act == "move" || act == "release") {
            double c[3];
            // The range is tested before the cast, and the comparison with the cast value refuses
            // fractions such as 1.5.
            if (!coords(2, 3, c) || c[0] < 0 || c[0] >= max_fingers || c[0] != static_cast<int>(c[0]))
                return fail(act + " F X Y, with finger F from 0 to 3 and finite X and Y from -100000 to 100000");
            a.type = ScriptAction::Type::touch;
            const auto t = act == "press"  ? TouchEvent::Type::press
                           : act == "move" ? TouchEvent::Type::move
                                           : TouchEvent::Type::release;
            a.touch = touch(t, static_cast<int>(c[0]), c[1], c[2]);
            add(a);
        } else if (act == "drag") {
            double c[5];
            if (!coords(2, 5, c) || c[4] < 0 || c[4] != static_cast<long long>(c[4]) || c[4] > max_drag)
                return fail(
                    "drag X1 Y1 X2 Y2 N, with finite coordinates from -100000 to 100000 and N a whole "
                    "number of frames up to 100000");
            const long long n = static_cast<long long>(c[4]);
            a.type = ScriptAction::Type::touch;
            a.touch = touch(TouchEvent::Type::press, 0, c[0], c[1]);
            add(a);
            // With "10 drag 0 0 100 50 4" the press is in frame 10, the moves in 11 to 14 at (25,
            // 12.5), (50, 25), (75, 37.5) and (100, 50), and the release in 15. With N = 0 the
            // loop does not run, so nothing is divided by zero and the release follows in the next
            // frame.
            for (long long k = 1; k <= n; ++k) {
                const double f = static_cast<double>(k) / static_cast<double>(n);
                a.frame = frame + k;
                a.touch = touch(TouchEvent::Type::move, 0, c[0] + (c[2] - c[0]) * f, c[1] + (c[3] - c[1]) * f);
                add(a);
            }
            a.frame = frame + n + 1;
            a.touch = touch(TouchEvent::Type::release, 0, c[2], c[3]);
            add(a);
        } else if (act == "key") {
            // Taken from the line and not from one word, since key names such as "AC Back" hold a
            // space.
            const std::string name = rest_of(line, 2);
            if (name.empty()) return fail("key NAME");
            a.type = ScriptAction::Type::key;
            a.key = KeyEvent{name, true};
            add(a);
            a.frame = frame + 1;
            a.key.pressed = false;
            add(a);
        } else if (act == "text") {
            a.type = ScriptAction::Type::text;
            // May be empty, which is accepted here as an empty answer.
            a.text = rest_of(line, 2);
            add(a);
        } else if (act == "answer") {
            if (w.size() != 3 || (w[2] != "yes" && w[2] != "no")) return fail("answer yes|no");
            a.type = ScriptAction::Type::answer;
            a.text = w[2];
            add(a);
        } else if (act == "set") {
            if (w.size() < 4) return fail("set GLOBAL VALUE");
            a.type = ScriptAction::Type::set;
            a.name = w[2];
            a.text = rest_of(line, 3);
            add(a);
        } else if (act == "goto") {
            long long s = 0;
            // The upper limit keeps the cast to int exact. Unlike wait-scene, this does not check
            // that the scene exists.
            if (w.size() != 3 || !whole(w[2], s) || s < 0 || s > 1000000) return fail("goto SCENE");
            a.type = ScriptAction::Type::go_to;
            a.scene = static_cast<int>(s);
            add(a);
        } else if (act == "lose-surfaces") {
            if (w.size() != 2) return fail("lose-surfaces takes nothing");
            a.type = ScriptAction::Type::lose_surfaces;
            add(a);
        } else if (act == "screenshot") {
            a.name = rest_of(line, 2);
            if (a.name.empty()) return fail("screenshot FILE");
            a.type = ScriptAction::Type::screenshot;
            add(a);
        } else if (act == "quit") {
            if (w.size() != 2) return fail("quit takes nothing");
            a.type = ScriptAction::Type::quit;
            add(a);
        } else if (act == "create") {
            double c[2];
            // With no words after Y the field text is empty, which is valid and leaves the field
            // list empty.
            if (w.size() < 5 || !number(w[3], c[0]) || !number(w[4], c[1]) ||
                !script_field_writes(rest_of(line, 5), a.fields))
                return fail("create KIND X Y [FIELD=VALUE ...], with finite X and Y from -100000 to 100000");
            a.type = ScriptAction::Type::create;
            a.name = w[2];
            a.x = c[0];
            a.y = c[1];
            add(a);
        } else if (act == "destroy") {
            if (w.size() != 3) return fail("destroy KIND");
            a.type = ScriptAction::Type::destroy;
            a.name = w[2];
            add(a);
        } else if (act == "wait-scene") {
            long long s = 0;
            // The scene table is consulted during the parse, so scenes must be declared before a
            // script that waits for one is read.
            if (w.size() != 3 || !whole(w[2], s) || s < 0 || s > 1000000 || !script_scene_exists(static_cast<int>(s)))
                return fail("wait-scene SCENE, a scene of this build");
            a.type = ScriptAction::Type::wait_scene;
            a.scene = static_cast<int>(s);
            // Lines from here on count from this wait; the wait itself counts in the one before.
            a.after_wait = static_cast<int>(script.waits.size());
            script.waits.push_back(a);
            // Waits are not in the actions list, so its present size is the index of the first
            // action after this wait. With starts 2 and 5 among 7 actions, the tagging below gives
            // 0 to actions 0 and 1, 1 to actions 2 to 4, and 2 to the last two, the later wait
            // overwriting the earlier.
            wait_starts.push_back(script.actions.size());
        } else {
            return fail("unknown action " + act);
        }
    }
    // Each action counts its frame from the last wait-scene written before it.
    for (std::size_t n = 0; n < wait_starts.size(); ++n)
        for (std::size_t i = wait_starts[n]; i < script.actions.size(); ++i)
            script.actions[i].after_wait = static_cast<int>(n + 1);
    // Must come after the tagging, since the start indexes refer to the written order. A stable
    // sort keeps actions of one frame as written, so a press stays ahead of a move in the same
    // frame.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace pelg
