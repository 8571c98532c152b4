// Fields by name, for traces, scripts and tests. A kind's own field wins over a built-in
// one of the same name (map icons, chests and the dog have their own `active`); every
// built-in field can also be named with `runtime_` before it (`runtime_active`), which
// always means the runtime's own value.
#include <charconv>
#include <cstring>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/real.hpp"

namespace pelg {

namespace {
// Pairs a name with a pointer to one of Entity's double fields, so a single table serves both
// reading and writing. Built-in fields that need a conversion or a rule of their own are matched
// by name in the two functions after it.
struct Builtin {
    const char* name;
    double Entity::*member;
};
constexpr Builtin builtins[] = {
    {"x", &Entity::x},
    {"y", &Entity::y},
    {"xprevious", &Entity::xprevious},
    {"yprevious", &Entity::yprevious},
    {"xstart", &Entity::xstart},
    {"ystart", &Entity::ystart},
    {"speed", &Entity::speed},
    {"direction", &Entity::direction},
    {"friction", &Entity::friction},
    {"gravity", &Entity::gravity},
    {"gravity_direction", &Entity::gravity_direction},
    {"image_index", &Entity::image_index},
    {"image_speed", &Entity::image_speed},
    {"image_xscale", &Entity::image_xscale},
    {"image_yscale", &Entity::image_yscale},
    {"image_angle", &Entity::image_angle},
    {"image_alpha", &Entity::image_alpha},
    {"depth", &Entity::depth},
    {"path_position", &Entity::path_position},
    {"path_speed", &Entity::path_speed},
};

constexpr std::string_view runtime_prefix = "runtime_";

// "timer3" -> 3, else -1.
int timer_number(std::string_view name) {
    if (name.size() < 6 || name.substr(0, 5) != "timer") return -1;
    int n = -1;
    auto [p, ec] = std::from_chars(name.data() + 5, name.data() + name.size(), n);
    // The number must use up the rest of the name and be a real timer: "timer3x" stops early,
    // "timer-1" is negative and "timer12" is one past the last, so all three give -1.
    if (ec != std::errc() || p != name.data() + name.size() || n < 0 || n >= timer_count) return -1;
    return n;
}
}  // namespace

std::optional<Value> Entity::builtin_field(std::string_view name) const {
    for (const Builtin& b : builtins)
        if (name == b.name) return Value(this->*b.member);
    if (name == "id") return Value(id_.value());
    if (name == "kind") return Value(kind());
    if (name == "visible") return Value(visible);
    if (name == "persistent") return Value(persistent);
    // Uses active(), not the bare flag, so a destroyed entity reads as inactive.
    if (name == "active") return Value(active());
    if (name == "image_blend") return Value(static_cast<double>(image_blend));
    // Gives the picture's name and not its number, or empty text when there is no valid picture.
    if (name == "sprite_index") return Value(sprites().valid(sprite_index) ? sprites().info(sprite_index).name : "");
    if (int t = timer_number(name); t >= 0) return Value(timers_[t]);
    return std::nullopt;
}

// False means nothing was written. That covers unknown names and also id, kind, active and
// sprite_index, which builtin_field can read but which can't be set here.
bool Entity::set_builtin_field(std::string_view name, const Value& v) {
    for (const Builtin& b : builtins)
        if (name == b.name) {
            this->*b.member = v.number();
            return true;
        }
    // The comma makes the result true whatever value was stored, so setting a field to false still
    // counts as found.
    if (name == "visible") return visible = v.number() != 0, true;
    if (name == "persistent") return persistent = v.number() != 0, true;
    if (name == "image_blend") return image_blend = whole_as<gfx::Colour>(v.number()), true;
    // Goes through set_timer, so a written timer gets the same rounding and idle rule as one set
    // from code.
    if (int t = timer_number(name); t >= 0) return set_timer(t, v.number()), true;
    return false;
}

std::optional<Value> Entity::get_field(std::string_view name) const {
    if (name.starts_with(runtime_prefix)) return builtin_field(name.substr(runtime_prefix.size()));
    // An entity with no kind attached has just the built-in fields.
    if (info_)
        if (const FieldAccess* f = info_->find_field(name)) return f->get(*this);
    return builtin_field(name);
}

// Looks names up in the same order as get_field, so a name that is set and then read means the
// same field. A kind's own field reports true once found, whatever its setter does with the value.
bool Entity::set_field(std::string_view name, const Value& v) {
    if (name.starts_with(runtime_prefix)) return set_builtin_field(name.substr(runtime_prefix.size()), v);
    if (info_)
        if (const FieldAccess* f = info_->find_field(name)) {
            f->set(*this, v);
            return true;
        }
    return set_builtin_field(name, v);
}

}  // namespace pelg
