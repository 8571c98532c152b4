#pragma once
// The Horde's walls: the cloud wall `horde_wall` (332), which nothing breaks, and the
// crystal wall `horde_crystal_wall` (333), which three taps break and which may give
// hearts. The Horde's first form puts them in rows between the hero and its face; the
// endless run's Horde stage lets them come in with the board rows like any block. Both
// stand on a tile centre, travel with the board, grow out of the ground in 8 frames,
// keep the eight tiles around their own free of new blocks one frame after they appear,
// and throw a hero who touches them to the right for a fifth of his energy. A wall made
// on the hero goes at once and gives back the face's lightning it was granted.
//
// The last form raises twins of both (`horde_last_wall`, `horde_last_crystal_wall`): they
// give the lightning back to the last form, a last cloud wall joins only last cloud walls,
// and the last crystal wall takes only the player's own taps.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// The lightning frames the face grants each wall of its row, given back by a wall that
// could not stand.
inline constexpr double wall_lightning = 32;
// The share of crystal walls that give hearts, and how many.
inline constexpr double crystal_heart_chance = 0.3;

// What both walls share: the creation check, the rise, the depth, the tile marks and the
// contact.
class HordeWallBase : public ThreeTapBlock {
public:
    static constexpr double rise_from = 0.2, rise_rate = 0.1;
    static constexpr double knock_length = 256, knock_rise = 5;

    // Whether the creation check removed it.
    bool gave_way = false;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }

protected:
    // The boss whose lightning a wall that could not stand gives back.
    virtual KindNumber lightning_owner() const;
    // One frame after creation: the eight tiles around its own are marked blocked.
    void mark_tiles() const;
    KindNumber debris_kind() const override;
};

class HordeWall : public HordeWallBase {
public:
    static constexpr KindNumber kind_number = kind::horde_wall;
    static constexpr const char* kind_name = "horde_wall";
    // The pieces of its picture, chosen once one frame after creation.
    static constexpr int single = 0, left_end = 1, middle = 2, right_end = 3;
    static constexpr int cloud_frames = 4;  // animation frames of each piece

    double piece = single;

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent&) override {}
    void on_draw() override;

    // The piece for neighbours on the left (`left`) and the right (`right`) in its row.
    static int piece_for(bool left, bool right);
};

// The last form's cloud wall: its neighbours are last cloud walls only.
class HordeLastWall : public HordeWall {
public:
    static constexpr KindNumber kind_number = kind::horde_last_wall;
    static constexpr const char* kind_name = "horde_last_wall";

protected:
    KindNumber lightning_owner() const override;
};

class HordeCrystalWall : public HordeWallBase {
public:
    static constexpr KindNumber kind_number = kind::horde_crystal_wall;
    static constexpr const char* kind_name = "horde_crystal_wall";

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    const char* crack_sound() const override { return "sfx_crystal_hit"; }
    const char* break_sound() const override { return "sfx_crystal_shatter"; }
    void broken() override;
};

// The last form's crystal wall: only the player's own taps break it (the pulsar's impact
// and the shockwave tap `horde_crystal_wall` by its number, which this twin does not share).
class HordeLastCrystalWall : public HordeCrystalWall {
public:
    static constexpr KindNumber kind_number = kind::horde_last_crystal_wall;
    static constexpr const char* kind_name = "horde_last_crystal_wall";

protected:
    KindNumber lightning_owner() const override;
};

}  // namespace pelg::worlds
