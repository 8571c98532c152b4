#pragma once
// Entities of a kind known only by its name: a table's column, or a kind of a part that may
// not be in this build. Each helper does nothing, or gives nothing, while the build has no
// kind of that name or no runtime is running.
#include <string_view>

#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

// Creates an entity of the named kind at a point; nothing for a group or an unknown name.
Entity* create_named(std::string_view name, double x, double y);
// How many entities of the named kind there are.
int count_named(std::string_view name);
// Destroys every entity of the named kind.
void remove_named(std::string_view name);

// Visits each entity of the named kind, as `Runtime::each` does.
template <class F>
void each_named(std::string_view name, F&& f) {
    const KindNumber k = kind_number(name);
    if (k != no_kind && has_runtime()) rt().each(k, f);
}

}  // namespace pelg
