#pragma once
// The graveyard's foes with a class of their own.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

// The zombie: after the parent's create it takes its plain or its sick look with even
// odds and runs the stat table again, whose row depends on the look.
class Zombie : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_zombie;
    static constexpr const char* kind_name = "enemy_zombie";
    void on_create() override;
};

}  // namespace pelg::worlds
