#pragma once
// The objects of the sea, where every tile is water and the hero travels in a boat:
//   - `sea_boat` (208): the hero's boat; it follows him after he has moved (end step),
//     turns with his heading and paddles, two frames per heading; he sits still in it
//     while he is not fighting;
//   - `sea_vortex` (209): a whirlpool over a tile that turns a straight, curve or tee a
//     quarter every 60 frames; solid for walkers, but the swap may still take or drop the
//     tile under it;
//   - `sea_island` (211): a tile-closing block, gently animated;
//   - `sea_pearl` (212): the clam's shot, flying at the hero's position of the moment; it
//     hurts him once on the ground while input is on and flies on; it bursts chests;
//   - `sea_oil_shot` (213): the squid's ink, which blinds through the status attack;
//   - `sea_wave` (214): a wave two columns wide that rolls down the screen, re-rolls every
//     tile its top edge moves onto (never leaving one closed), bursts chests and hurts the
//     hero once; the sea boss throws rows of them at its own speed;
//   - `sea_seagull` (215): the ambient gull, flying up the screen high over the water,
//     gliding down and climbing with wing beats, crying now and then.
// The sea chest is the chest's own (`loot/chest.hpp`). What each of them rides (the
// scroll, a swapped tile, neither) is its row of `board/ride_groups.hpp`.
#include <array>

#include "foes/opponent.hpp"
#include "frame/colour_ramp.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::board {
class Tile;
}
namespace pelg::hero {
class Hero;
}

namespace pelg::worlds {

// The sea's hazards by difficulty 1 to 4.
inline constexpr HazardShares pearl_shares{0.025, 0.05, 0.10, 0.25};
inline constexpr HazardShares wave_shares{0.05, 0.10, 0.20, 0.30};
inline constexpr std::array<double, 4> wave_speeds{1, 1.5, 2, 3};          // px a frame, down the screen
inline constexpr std::array<double, 4> ink_blindness{180, 270, 450, 600};  // frames
// The value of a table at a difficulty (outside 1 to 4: the nearest of them).
double by_difficulty(const std::array<double, 4>& table, double difficulty);

// The direction (degrees, counterclockwise, y down) from one point toward another.
double direction_toward(double x0, double y0, double x1, double y1);
// Whether an entity's box lies wholly outside the view.
bool outside_view(const Entity& e);

class SeaBoat : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_boat;
    static constexpr const char* kind_name = "sea_boat";
    static constexpr double paddle_rate = 0.1;

    double dir = 0;        // the hero's heading
    double image_id = 0;   // dir / 90
    double image_add = 0;  // the paddle phase, 0 to below 2

    void on_create() override;
    void on_end_step() override;

protected:
    // The hero it carries: the level's hero; a challenge's boat carries its own hero.
    virtual hero::Hero* rider() const;
};

class SeaVortex : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_vortex;
    static constexpr const char* kind_name = "sea_vortex";
    static constexpr int turn_every = 60;
    static constexpr double spin_rate = 6;
    static constexpr gfx::Colour ramp_deep = 10903840, ramp_foam = 16709873;

    double tile = 0;  // the id of the tile under it, 0 for none
    double spin = 0;  // degrees
    ColourRamp ramp;

    SeaVortex();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

    board::Tile* tile_under() const;
};

class SeaIsland : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::sea_island;
    static constexpr const char* kind_name = "sea_island";
    static constexpr double sway_rate = 0.05;

    void on_create() override;
    void on_draw() override;
};

// What a shot of the sea does as it flies: 2 px a frame at the hero's position of the
// moment it was made, gone once it is wholly outside the view.
class SeaShot : public foes::Opponent {
public:
    static constexpr double flight_speed = 2;

    void on_create() override;
    void on_step() override;
};

class SeaPearl : public SeaShot {
public:
    static constexpr KindNumber kind_number = kind::sea_pearl;
    static constexpr const char* kind_name = "sea_pearl";
    static constexpr int shake_frames = 5, haptic = 43;

    double activated = 0;  // 1 once it has hurt the hero

    void on_create() override;
    void on_collision(Entity& other) override;
};

class SeaOilShot : public SeaShot {
public:
    static constexpr KindNumber kind_number = kind::sea_oil_shot;
    static constexpr const char* kind_name = "sea_oil_shot";
    static constexpr double spin_rate = 0.2;

    void on_create() override;
    void on_collision(Entity& other) override;
};

// A wave: two columns wide, its x the centre of the left one.
class SeaWave : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_wave;
    static constexpr const char* kind_name = "sea_wave";
    static constexpr double half_cell = 64;
    static constexpr int grace = 60;  // it may come in above the view
    static constexpr int shake_frames = 30, haptic = 40;

    double tile_left = 0, tile_right = 0;  // ids of the tiles last found under its top edge
    double activated = 0;                  // 1 once it has hurt the hero

    SeaWave();
    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

// Gives a tile a fresh random piece, never a closed one, keeping the sheet it shows.
void reroll_tile(board::Tile& t);

class SeaSeagull : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_seagull;
    static constexpr const char* kind_name = "sea_seagull";
    static constexpr double flap_rate = 0.5;
    static constexpr double beat = 3, beat_loss = 0.02;

    double height = 0;      // above its ground position
    double height_add = 0;  // the climb of a frame
    double rise = 0;        // 1 flapping and climbing, 0 gliding

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
