// Any bytes read as an automation script, against the game's own scene table: the reader
// never fails on them, a refused script says which line, and a script that was read gives
// actions in frame order whose fields are in range and whose numbers are finite; its
// wait-scene lines name scenes of the game. Then it runs as the host runs it: its gotos are
// checked by the game's rules of which scene a change may ask for, and a script they take is
// added to a host, whose waits, settled one after another, bring their lines onto the run's
// frames in order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frame/scene_change.hpp"
#include "game/game.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/script.hpp"

namespace {

// The reader refuses a coordinate beyond this, and anything not finite.
constexpr double max_coordinate = 100000;
// It refuses a script once it holds this many actions; the last line read may add one
// whole drag (at most 100002 actions) to them.
constexpr std::size_t max_actions = 300000 + 100002;

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= max_coordinate; }

// The frame each wait is settled in: a while after the frame it asks for, as a scene's
// loading takes.
long long settled_at(const pelg::ScriptAction& wait, long long from) { return from + wait.frame + 37; }

// Runs a script that was read as the host runs it.
void run(const pelg::Script& script) {
    static pelg::Host host(pelg::Options{}, pelg::game_hooks());
    std::string error;
    const bool taken = host.check_script(script, error);
    for (const pelg::ScriptAction& a : script.actions) {
        if (a.type != pelg::ScriptAction::Type::go_to) continue;
        // Every goto is one the game may ask for, or the script is refused with the line.
        if (!pelg::scene_can_be_requested(a.scene) && taken) std::abort();
    }
    if (!taken) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return;
    }
    pelg::Host fresh(pelg::Options{}, pelg::game_hooks());
    if (!fresh.add_script(script, &error)) std::abort();
    // The waits settle in the order written, each counting from the one before.
    std::vector<long long> settled(script.waits.size());
    for (std::size_t n = 0; n < script.waits.size(); ++n) {
        const pelg::ScriptAction& w = script.waits[n];
        if (w.after_wait < 0 || static_cast<std::size_t>(w.after_wait) > n) std::abort();
        const long long from = w.after_wait == 0 ? 0 : settled[static_cast<std::size_t>(w.after_wait) - 1];
        settled[n] = settled_at(w, from);
        long long previous = settled[n];
        for (const pelg::ScriptAction& a : script.lines_after_wait(static_cast<int>(n) + 1, settled[n])) {
            if (a.after_wait != 0 || a.frame < settled[n] || a.frame < previous) std::abort();
            previous = a.frame;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<pelg::Script> script = pelg::parse_script(text, error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    if (script->actions.size() > max_actions) std::abort();
    using Type = pelg::ScriptAction::Type;
    long long previous = 0;
    for (const pelg::ScriptAction& a : script->actions) {
        if (a.frame < previous || a.line < 1) std::abort();
        previous = a.frame;
        switch (a.type) {
        case Type::touch:
            if (a.touch.finger < 0 || a.touch.finger >= pelg::max_fingers) std::abort();
            if (!usable(a.touch.x) || !usable(a.touch.y)) std::abort();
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
        case Type::create:
            if (a.name.empty() || !usable(a.x) || !usable(a.y)) std::abort();
            break;
        case Type::destroy:
            if (a.name.empty()) std::abort();
            break;
        case Type::wait_scene:
            if (a.scene < 0 || !pelg::scenes().find(a.scene)) std::abort();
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
    for (const pelg::ScriptAction& w : script->waits)
        if (w.type != Type::wait_scene || !pelg::scenes().find(w.scene)) std::abort();
    run(*script);
    return 0;
}
