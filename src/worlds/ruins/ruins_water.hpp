#pragma once
// The ruins' water: the ponds (`ruins_pond`, 157), tile-closing blocks whose tap throws five
// drops, and the drops (`ruins_water_splash`, 156), which fly off in a random direction,
// land with a splash and fade. A landed drop takes one stage off a fire it lands on (only
// one per fire in ten frames), or a fifth of a fire creature's health (the fire demons,
// the hellhound); one low over the resting ruins boss drains the boss's fire (the boss's
// own rule, through `ruins_water_hooks`). The sea's shark and its boss throw the same drops.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// What the boss fights built above the worlds give the ruins' water.
struct RuinsWaterHooks {
    // A drop meets the ruins boss low enough: whether the boss took it (the drop is then
    // used up). Empty: the drop flies on.
    bool (*boss_takes_drop)(Entity& boss) = nullptr;
};
RuinsWaterHooks& ruins_water_hooks();

class RuinsPond : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::ruins_pond;
    static constexpr const char* kind_name = "ruins_pond";
    static constexpr int drops_per_tap = 5;
    static constexpr int touched_frames = 60;

    double touched = 0;  // 1 for 60 frames after a tap that made its sound

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
};

class RuinsWaterSplash : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_water_splash;
    static constexpr const char* kind_name = "ruins_water_splash";
    static constexpr double gravity_pull = 0.3;
    static constexpr double top_speed = 15;
    static constexpr double boss_reach = 32;  // the highest a drop meets the boss
    static constexpr double enemy_share = 0.2;

    double height = 0, z_speed = 0;
    double fric = 0.05;
    double fade = 0;    // 1 once its splash has played out
    double landed = 0;  // 1 once it has splashed on the ground
    double scale = 1;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_animation_end() override;
    void on_draw() override;

private:
    void land();
    // A landed drop on a fire or a fire creature: whether it was used up.
    bool soak();
};

}  // namespace pelg::worlds
