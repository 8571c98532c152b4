#pragma once
// The ruins boss's arena and the ruins' objects the fight is made of: the two ponds
// (`ruins_pond`), whose taps splash water drops (`ruins_water_splash`) onto the resting boss;
// the wall stubs of a ruined house (`ruins_walls`) that stop a charge; the breakable walls a
// charge leaves (`ruins_wall_destructible_south`, three taps or the boss's touch), which
// break into the loot's wall debris (`wall_part`). The arena's set-up places them and the boss in the dark of the boss
// fade.
//
// These are the shares of the ruins' objects that the fight needs; the ruins world keeps
// the same kinds (and numbers) when its own objects come.
#include "ids/bosses_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::bosses::ruins {

// The wall debris is the loot's `wall_part`.

// The arena's places, from the view's height (the scene is 768 wide).
struct ArenaLayout {
    double boss_x = 384, boss_y = 256;
    double pond_y = 0;  // 128 x floor(view height / 128) - 320
    double pond_x[2] = {64, 704};
    double wall_y = 0;  // the row of the tile under 0.6 x the view height
    double wall_x[4] = {64, 192, 576, 704};
    double bottom_y = 0;  // the bottom row: 128 x floor(view height / 128) - 128
};
ArenaLayout arena_layout(double view_height);

// Builds the arena in the dark: the boss, the ponds and the wall stubs.
void set_up_ruins_arena();

class RuinsPond : public worlds::ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::ruins_pond;
    static constexpr const char* kind_name = "ruins_pond";
    static constexpr int drops_per_tap = 5;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
};

class RuinsWaterSplash : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_water_splash;
    static constexpr const char* kind_name = "ruins_water_splash";
    static constexpr double gravity_pull = 0.3;
    static constexpr double boss_reach = 32;  // the highest a drop meets the boss

    double height = 0, z_speed = 0;
    double landed = 0;  // 1 once it has splashed on the ground

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

class RuinsWalls : public worlds::ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::ruins_walls;
    static constexpr const char* kind_name = "ruins_walls";

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class RuinsWallDestructibleSouth : public worlds::ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::ruins_wall_destructible_south;
    static constexpr const char* kind_name = "ruins_wall_destructible_south";

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    // The boss runs into it: it breaks at once.
    void shatter();

protected:
    KindNumber debris_kind() const override { return kind::wall_part; }
    void broken() override;
};

}  // namespace pelg::bosses::ruins
