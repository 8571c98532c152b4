#pragma once
// `absorb_effect`, the orb of the absorb status: it leaves a struck figure, rises, homes
// in on the point 32 pixels above its goal (`goal_id`), and on touching it starts the
// goal's absorb flash, plays out its last frames and heals the goal by its `energy` (the
// hero up to his full health, anyone else up to `max_energy`). When its goal has gone it
// vanishes without healing anyone.
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

class AbsorbEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::absorb_effect;
    static constexpr const char* kind_name = "absorb_effect";
    static constexpr double lift = 32;  // how far above the goal's feet it aims
    static constexpr int flash_timer = 8;
    double goal_id = 0;  // the id of the entity it flies to
    double energy = 1;   // what it heals
    double phase = 0;    // 0 flying, 1 being absorbed

    void on_create() override;
    void on_step() override;

private:
    void heal(Entity& goal);
};

}  // namespace pelg::abilities
