#pragma once
// The two parents of everything thrown onto the board.
//
// `item` (8), the pickup parent: thrown at creation, it flies, bounces off the ground
// and the view's edges (below the status band), slows to rest, is pulled toward the hero
// once it lies near him, sinks at sea, slides off the secret boss's platform and keeps
// inside the tower floor. Each child adds what happens when the hero touches it
// (`touched`); the shared rule for taking it is `takeable`.
//
// `unobtainable` (1320), the debris parent: a lighter throw for fragments that can never
// be picked up; its children are pure pictures (stone, wood, ice ... fragments).
//
// Both ride the scroll (`move`). Pickups also ride a swapped tile (`swapable`); debris
// does not. A thrower that sets the motion itself does so right after creating the
// child: `speed`, `direction`, `fric`, `height`, `z_speed` (see `throw_up`).
#include "ids/loot_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::loot {

// Whether the played world is the sea: the sea level, its boss arena, or the endless
// scene while it plays the sea.
bool at_sea();

// A picture's size and origin in view pixels (art pixels times the art scale).
struct PictureSize {
    double width = 0, height = 0, origin_x = 0, origin_y = 0;
};
PictureSize picture_size(SpriteId s);

class Item : public Entity {
public:
    static constexpr KindNumber kind_number = kind::item;
    static constexpr const char* kind_name = "item";

    static constexpr double gravity_pull = 0.4;
    static constexpr double landing_cut = 0.6;
    static constexpr double bounce_cap = 5;
    static constexpr double speed_cap = 15;
    static constexpr double wall_cut = 0.8;
    static constexpr double pull_share = 0.005;  // of the distance to the hero, a frame
    static constexpr double pull_reach = 112;    // from the point above his feet
    static constexpr double pull_lift = 16;
    static constexpr double sink_rate = 0.1;
    static constexpr double band = 128;       // the status band's lower edge
    static constexpr double lost_height = 4;  // at most this high it is lost outside the view

    double fric = 0;
    double height = 0;
    double z_speed = 0;
    double magnetic = 0;
    double sink = 0;
    double sink_id = 0;

    // Sets a throw: motion, friction and the rise of `speed` x 1.3 from `lift`.
    void throw_up(double speed, double direction, double fric, double lift = 0.1);

    // The shared rule: almost at rest while the hero stands on the ground, or pulled.
    bool takeable(const hero::Hero& h) const;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_view_boundary() override;
    void on_outside_view() override;
    void on_draw() override;

protected:
    // What touching the hero does; the child applies its effect and removes itself.
    virtual void touched(hero::Hero&) {}

private:
    void sea_sinking(const PictureSize& p);
    void status_band(const PictureSize& p);
    void tower_walls(const PictureSize& p);
    void platform_slide();
};

class Unobtainable : public Entity {
public:
    static constexpr KindNumber kind_number = kind::unobtainable;
    static constexpr const char* kind_name = "unobtainable";

    static constexpr double gravity_pull = 0.2;

    double fric = 0;
    double height = 0;
    double z_speed = 0;
    double magnetic = 0;

    void on_create() override;
    void on_step() override;
    void on_view_boundary() override;
    void on_outside_view() override;
    void on_draw() override;
};

// The debris kinds: children of `unobtainable` with a picture of their own
// (`spr_<kind name>`) and nothing else, one row each; all are made and registered from
// this list.
struct DebrisKind {
    KindNumber number;
    const char* name;
    const char* picture;
};
inline constexpr DebrisKind debris_kinds[] = {
    {kind::stone_part, "stone_part", "spr_stone_part"},
    {kind::cave_stone_part, "cave_stone_part", "spr_cave_stone_part"},
    {kind::wall_part, "wall_part", "spr_wall_part"},
    {kind::wood_part, "wood_part", "spr_wood_part"},
    {kind::graveyard_stone_part, "graveyard_stone_part", "spr_graveyard_stone_part"},
    {kind::desert_sand_part, "desert_sand_part", "spr_desert_sand_part"},
    {kind::snowfield_block_part, "snowfield_block_part", "spr_snowfield_block_part"},
    {kind::snowfield_ice_part, "snowfield_ice_part", "spr_snowfield_ice_part"},
    {kind::temple_monkey_part, "temple_monkey_part", "spr_temple_monkey_part"},
    {kind::chest_dark_part, "chest_dark_part", "spr_chest_dark_part"},
    {kind::horde_boss_mask_part, "horde_boss_mask_part", "spr_horde_boss_mask_part"},
    {kind::horde_crystal_part, "horde_crystal_part", "spr_horde_crystal_part"},
    {kind::forest_skull_sign_part, "forest_skull_sign_part", "spr_forest_skull_sign_part"},
};

// The row of a debris kind of the list (the first row for a number it lacks).
constexpr const DebrisKind& debris_kind(KindNumber n) {
    for (const DebrisKind& d : debris_kinds)
        if (d.number == n) return d;
    return debris_kinds[0];
}

// Gives a debris its picture.
void wear_debris_picture(Unobtainable& e, const char* picture);

template <KindNumber N>
class Debris : public Unobtainable {
public:
    static constexpr KindNumber kind_number = N;
    static constexpr const char* kind_name = debris_kind(N).name;
    static_assert(debris_kind(N).number == N, "a debris kind of the list");
    void on_create() override {
        Unobtainable::on_create();
        wear_debris_picture(*this, debris_kind(N).picture);
    }
};

// The secret lake's rule for a thing on the ground (the caller asks that): outside the
// platform (128 to 640 across, 384 to 896 down) it is pushed outward, 0.5 faster each
// frame, in the heading of the lake's side or corner it lies toward as seen from the
// platform's centre; on the platform nothing moves it. Past 64 pixels beyond an edge it
// sinks: five water splashes, and it is removed. Whether it sank.
bool lake_slide(Entity& e);

// Adds to an entity's motion a pull toward (tx, ty) of `share` times the distance, in
// pixels a frame.
void pull_toward(Entity& e, double tx, double ty, double share);

}  // namespace pelg::loot
