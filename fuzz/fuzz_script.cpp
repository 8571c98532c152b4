// Any bytes read as an automation script: the reader never fails on them, a refused script
// says which line, and a script that was read gives actions in frame order whose fields are
// in range and whose numbers are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/runtime/script.hpp"

namespace {

// The reader refuses a coordinate beyond this, and anything not finite.
constexpr double max_coordinate = 100000;
// It refuses a script once it holds this many actions; the last line read may add one
// whole drag (at most 100002 actions) to them.
constexpr std::size_t max_actions = 300000 + 100002;

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= max_coordinate; }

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
            if (a.scene < 0) std::abort();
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
