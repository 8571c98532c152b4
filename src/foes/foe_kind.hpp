#pragma once
// A world's foes as kinds: its folder lists their looks in a table and registers it,
//   constexpr FoeLook looks[] = {{kind::enemy_slime, "enemy_slime", "spr_enemy_slime"}, ...};
//   const bool registered = foes::register_foe_looks<looks>();
// which makes each row a kind of its own (a midboss's row a `Midboss`), whose create runs
// the parent's and then wears the row's looks. A row whose class is its world's own
// (`own_class_numbers`) only gives its looks; the world registers the class.
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "foes/enemy_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::foes {

constexpr bool is_midboss(KindNumber n) {
    for (KindNumber m : midboss_numbers)
        if (m == n) return true;
    return false;
}

constexpr bool has_own_class(KindNumber n) {
    for (KindNumber k : own_class_numbers)
        if (k == n) return true;
    return false;
}

// Row I of a world's table as a kind. In new game plus the dark row has given its dark
// picture already, which it keeps.
template <const auto& Looks, std::size_t I>
class FoeKind : public std::conditional_t<is_midboss(Looks[I].number), Midboss, Enemy> {
    using Parent = std::conditional_t<is_midboss(Looks[I].number), Midboss, Enemy>;

public:
    static constexpr KindNumber kind_number = Looks[I].number;
    static constexpr const char* kind_name = Looks[I].name;
    void on_create() override {
        Parent::on_create();
        wear_look(*this, Looks[I]);
    }
};

// Adds the table's looks and registers a kind for each row without a class of its own.
template <const auto& Looks>
bool register_foe_looks() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        bool ok = add_foe_looks(Looks);
        ((ok = (has_own_class(Looks[I].number) || register_kind<FoeKind<Looks, I>, Enemy>()) && ok), ...);
        return ok;
    }
    (std::make_index_sequence<std::size(Looks)>{});
}

}  // namespace pelg::foes
