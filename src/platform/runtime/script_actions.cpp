// The script's create, destroy and wait-scene: kinds by name or number through the kind
// table, fields by name as the trace reads them, and the lines that count from a wait.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/script.hpp"

namespace pelg {

namespace {
void complain(const ScriptAction& a, const std::string& what) {
    std::fprintf(stderr, "pelgarune: script line %d: %s\n", a.line, what.c_str());
}

// The largest number a script's create writes into a field: beyond every id, colour,
// count and place of a run, and small enough that what the game makes of a field (its
// double, a frame number, a whole count) stays within the integers it converts it to.
constexpr double max_field_number = 1e9;

// A value as the field takes it: a text field takes the words as they are, any other a
// finite number; nothing (with why in `why`) when it cannot.
std::optional<Value> field_value(const Value& now, const std::string& written, std::string& why) {
    if (now.is_text()) return Value(written);
    double d = 0;
    if (!script_finite(written, d)) {
        why = "takes a number, not " + written;
        return std::nullopt;
    }
    if (std::fabs(d) > max_field_number) {
        why = "takes a number from -1000000000 to 1000000000, not " + written;
        return std::nullopt;
    }
    return Value(d);
}
}  // namespace

bool script_finite(const std::string& word, double& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size() && std::isfinite(out);
}

bool script_field_writes(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    std::size_t i = 0;
    auto space = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
    while (true) {
        while (i < text.size() && space(i)) ++i;
        if (i >= text.size()) return true;
        const std::size_t eq = text.find('=', i);
        if (eq == std::string::npos || eq == i) return false;
        std::string name = text.substr(i, eq - i);
        for (char c : name)
            if (std::isspace(static_cast<unsigned char>(c)) || c == '"') return false;
        i = eq + 1;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < text.size() && !space(i)) return false;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !space(i)) ++i;
            value = text.substr(start, i - start);
            if (value.empty() || value.find('"') != std::string::npos) return false;
        }
        out.emplace_back(std::move(name), std::move(value));
    }
}

bool script_scene_exists(int scene) { return scenes().find(scene) != nullptr; }

std::vector<ScriptAction> Script::lines_after_wait(int n, long long frame) const {
    std::vector<ScriptAction> out;
    for (const ScriptAction& a : actions) {
        if (a.after_wait != n || a.frame > std::numeric_limits<long long>::max() - frame) continue;
        ScriptAction now = a;
        now.frame += frame;
        now.after_wait = 0;
        out.push_back(std::move(now));
    }
    return out;
}

void script_create(Runtime& rt, const ScriptAction& a) {
    const KindInfo* info = kind_named(a.name);
    if (!info) return complain(a, "no kind " + a.name);
    if (!info->make) return complain(a, a.name + " is a group, not a kind that can be made");
    Entity* e = rt.create(info->number, a.x, a.y);
    if (!e) return complain(a, "no " + a.name + " could be made");
    const Id id = e->id();
    for (const auto& [name, written] : a.fields) {
        // The create handler (or a field written before) may have removed it.
        e = rt.find_any(id);
        if (!e || !e->alive()) return complain(a, "the " + a.name + " was gone before its field " + name);
        const std::optional<Value> now = e->get_field(name);
        if (!now) {
            complain(a, a.name + " has no field " + name);
            continue;
        }
        std::string why;
        const std::optional<Value> v = field_value(*now, written, why);
        if (!v) {
            complain(a, "the field " + name + " of " + a.name + " " + why);
            continue;
        }
        if (!e->set_field(name, *v)) complain(a, "the field " + name + " of " + a.name + " cannot be written");
    }
}

void script_destroy(Runtime& rt, const ScriptAction& a) {
    const KindInfo* info = kind_named(a.name);
    if (!info) return complain(a, "no kind " + a.name);
    rt.each(info->number, [](Entity& e) { e.destroy(); });
}

}  // namespace pelg
