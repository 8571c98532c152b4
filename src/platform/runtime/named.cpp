/*
 * Creates, counts and removes entities by kind name, turning the name into a number first; removal
 * marks them dead and the runtime frees them later.
 */
#include "platform/runtime/named.hpp"

namespace pelg {

Entity* create_named(std::string_view name, double x, double y) {
    const KindNumber k = kind_number(name);
    if (k == no_kind || !has_runtime()) return nullptr;
    return rt().create(k, x, y);
}

int count_named(std::string_view name) {
    const KindNumber k = kind_number(name);
    return k == no_kind || !has_runtime() ? 0 : rt().count(k);
}

void remove_named(std::string_view name) {
    each_named(name, [](Entity& e) { e.destroy(); });
}

}  // namespace pelg
