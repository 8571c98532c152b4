#pragma once
// The sea boss, the kraken Riruzod of scene 25 (`sea_boss`, a child of `boss`), and its
// travel under water (`sea_boss_underwater`). It surfaces at a tile corner, raises a ring
// of eight tentacles, sends rows of waves down the screen that spare the two columns under
// it, spatters ink over the view, and dives to a new place while its tentacles move to
// random tiles. With no tentacle left its wound opens (see sea_boss_parts.hpp); twelve
// taps on it paralyse it for 750 frames, the only time the hero's blows count.
//
// The shared boss fight frame (the refused blow's flash, the contact knock-back, the stun's
// end, the hero down and revived, the first scream, the defeat sequence and the glow) is
// the frame's (`FramedBoss`, bosses/boss_frame.hpp).
#include <array>
#include <vector>

#include "bosses/boss.hpp"
#include "bosses/boss_frame.hpp"
#include "ids/bosses_kinds.hpp"
#include "platform/gfx/renderer.hpp"
#include "worlds/sea/sea_objects.hpp"

namespace pelg {
namespace kind {
// From the sea boss's block 1970 to 1999, between the numbers the tests' stand-ins hold.
}  // namespace kind

namespace bosses::sea {

class SeaBoss;

// The boss's states.
inline constexpr int arriving = 0, tentacles_rise = 1, waves = 2, inking = 3, dive = 4, wound_open = 5, paralysed = 6,
                     hero_down = 99;

inline constexpr double sea_energy = 300;
inline constexpr double parked = -500;   // where it waits while it travels under water
inline constexpr double wave_speed = 5;  // the waves' fall, whatever the difficulty
inline constexpr int paralysis_frames = 750;
inline constexpr int draining_hold = 999;
inline constexpr int ink_w = 256, ink_h = 512;  // the ink layer, a quarter of the view
inline constexpr int tile_search_draws = 400;   // random draws before the ordered search

// The ring of eight tentacle places around a point, in their order.
inline constexpr std::array<std::array<double, 2>, 8> ring_offsets{
    {{192, -64}, {192, 64}, {64, -192}, {-64, -192}, {-192, -64}, {-192, 64}, {64, 192}, {-64, 192}}};

// The x of each wave of a row sent by a boss standing at `boss_x`: boss x - 832 + 256 k
// below 768, leaving out -128 and less and the x of the two columns under the boss.
std::vector<double> wave_row(double boss_x);

// The travel goal of a dive: x = first + 128 a (a from 0 to `steps`), y = 256 + 128 b
// (b from 0 to floor(view height / 128) - 5, at least 0).
std::array<double, 2> dive_goal(double first_x, int steps, double view_h);

// The centre of a tile on the screen that holds no `tile_occupy`: random draws first, then
// every tile in turn; when none is free, nothing (false).
bool free_tile_centre(double& x, double& y);

// The ink layer a boss spatters over the view (the sea boss's, and the Horde's last form's
// borrows it): a surface at a quarter of the view's size, drawn four times as large.
// Whether the layer is there; a lost one is made again, clean.
bool ink_layer_ready(gfx::SurfaceId& ink);
void clear_ink_layer(gfx::SurfaceId& ink);
// A draw onto the layer (blob or brush) when it exists.
void paint_on_ink_layer(gfx::SurfaceId ink, SpriteId s, double frame, double x, double y, double scale, double angle,
                        double alpha, gfx::Blend blend);
// The layer's overlay of `boss`, each frame: three landed blobs of `blob_kind` are taken
// away and the boss's timer 10 waits 240 frames; its last 119 frames fade the layer out;
// every finger held down wipes with `wipe`; then the layer is drawn at `ink_alpha`.
void ink_layer_overlay(Entity& boss, gfx::SurfaceId& ink, double& ink_alpha, KindNumber blob_kind, SpriteId wipe);
// Throws the next blob of `blob_kind` (a `sea_boss_oil` or a twin) from the boss to its
// point: 120 degrees after the blobs already thrown from `oil_angle`, 192 to 256 pixels
// from the view's centre.
void throw_ink_blob(const Entity& boss, KindNumber blob_kind, double oil_angle);

class SeaBoss : public FramedBoss {
public:
    static constexpr KindNumber kind_number = kind::sea_boss;
    static constexpr const char* kind_name = "sea_boss";
    static constexpr int jewels = 180;
    static constexpr int achievement = 2;

    double image_id = 0, image_add = 0, image_spd = 0.05;
    gfx::SurfaceId ink = gfx::no_surface;
    double ink_alpha = 1;
    double oil_angle = 0;
    // The energy the paralysis began with: only a hit taken during it holds the paralysis
    // while the bar drains, not the drain of the twelfth wound tap that began it.
    double paralysis_energy = 0;

    SeaBoss();

    // The frame shown: 2 x `image_id` + `image_add`.
    int shown_frame() const;
    // Whether the hero is in a fight.
    static bool hero_fighting();
    // Every surfaced tentacle goes under: a standing underwater tentacle at its place.
    void tentacles_go_under();
    // The dive to a new place: the travel object, the boss parked, the fight ended, the
    // splash, the four markers at the goal; returns the travel object.
    Entity* dive_to(double goal_x, double goal_y);
    // The ink layer, made again and cleared when it is missing; whether it was there.
    bool ink_ready();
    void clear_ink();
    // A draw onto the ink layer (blob or brush) when it exists.
    void paint_on_ink(SpriteId s, double frame, double x, double y, double scale, double angle, double alpha,
                      gfx::Blend blend);

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_scene_end() override;
    void on_draw() override;
    void on_draw_overlay() override;

    // Moves to a state and prepares it (the second half of a decision).
    void enter(int next);

private:
    void decide();
    void open_wound();
    void state_work();
    void ink_overlay();
    void free_ink();
};

// The boss itself, when there is one.
SeaBoss* the_sea_boss();

class SeaBossUnderwater : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_boss_underwater;
    static constexpr const char* kind_name = "sea_boss_underwater";
    static constexpr int surfacing_wait = 30;

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 384, goal_lerp = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The waves of the boss's rows are the sea's own (`worlds/sea/sea_objects.hpp`), falling at
// the boss's speed.
using worlds::SeaWave;

// The water drops of a splash: `n` drops at `radius` around a point in the directions
// `first` + 360 / n x i, thrown outward.
void splash_drops(double x, double y, int n, double first, double radius, double speed, double rise);
// The big splash sound, unless it is playing already.
void big_splash_sound();

}  // namespace bosses::sea
}  // namespace pelg
