#pragma once
// The Horde: the demon cloud waiting at the flow edge, the edge of the view the world
// scrolls toward. It shows as a band of dark smoke along that edge, faces that fade in
// and out inside the band, and hands that reach in from beyond the edge and draw back.
// A hand that touches the hero catches him; what he then suffers is the hero's own
// business (`horde_hooks().catch_hero`). In the boss arenas a second form closes all four
// edges and sends faces but no hands.
//
// Kinds:
//   evil_horde       one per level scene, at the middle of the flow edge. Timer 0 sends a
//                    hand, timer 1 shows a face, timer 2 moves it (and its band) to the
//                    flow edge of `world_direction`; the level controller sets timer 2 to
//                    10 frames after every scroll turn. Not carried by the scroll.
//   horde_boss_room  one per boss arena, at (0, 0): smoke on all four edges, faces on a
//                    random edge (timer 1).
//   hordling_hand    a hand reaching in against the flow at 1 to 5 pixels a frame; after
//                    72 pixels it slows by 0.1 a frame, turns and draws back out (frame 1),
//                    and once its timer 0 (60 frames) has run out it goes as soon as it
//                    lies wholly outside the scene.
//   horde_face       a face swaying 50 pixels in and out along its angle (a period of 90
//                    frames), fading in to 0.7 over 14 frames and out over 14 more; gone
//                    after 90 frames.
//
// Hands and faces stand where the Horde puts them: the scroll does not carry them.
// Everything of the Horde draws over the board, its smoke over everything.
//
// W is the scene width and H the view height. The edge, by flow direction:
//   flow   Horde at     band (x; y)                      hands start      faces at
//   0      (W, H/2)     W-30..W+30; 208..H               (W+180, 0..H)    (W-64, 0..H)
//   90     (W/2, 128)   W/2-384..W/2+384; 98..158        (s, -180)        (s, 64)
//   180    (0, H/2)     -30..30; 208..H                  (-180, 0..H)     (64, 0..H)
//   270    (W/2, H)     W/2-384..W/2+384; H-30..H+30     (s, H+180)       (s, H-64)
// where s = k W/8 + j, k 0..5, j 0..64 (whole numbers); along a side edge the smoke keeps
// 80 pixels under the status band (y 128), so that no puff reaches over it: along the top and bottom edges
// hands and faces come only from the left five eighths of the edge (0 to 5 W/8 + 64), as
// the Horde has always done. The tutorial level (scene 14) shows band and faces but never
// sends a hand.
#include "frame/particle_presets.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace board {

class HordlingHand;

// What the Horde asks of the hero. The hero's kinds are the board's peers (`hero` and
// `challenge_hero`). Empty: a touch does nothing.
struct HordeHooks {
    // A hand touches the hero (or the challenge hero): answers whether the catch took. A
    // hand asks again in every frame it touches him until one answer is yes; after that
    // it catches no one.
    bool (*catch_hero)(Entity& hero, HordlingHand& hand) = nullptr;
};
HordeHooks& horde_hooks();

// Drawing depths: the band behind the hands, the hands behind the faces, and the smoke
// (the particle preset's own depth, -999995) over everything.
inline constexpr double horde_band_depth = -999980;
inline constexpr double horde_hand_depth = -999985;
inline constexpr double horde_face_depth = -999990;

// The timers' ranges: a hand or a face every 60 to 150 frames.
inline constexpr int horde_wait_min = 60;
inline constexpr int horde_wait_max = 150;

class EvilHorde : public Entity {
public:
    static const KindNumber kind_number;  // kind::evil_horde, given in the .cpp
    static constexpr const char* kind_name = "evil_horde";
    static constexpr int kHandTimer = 0;
    static constexpr int kFaceTimer = 1;
    static constexpr int kEdgeTimer = 2;

    // The flow direction of the edge it stands at; -1 until timer 2 first places it.
    double edge_direction = -1;

    // Moves it and its band to the flow edge of `world_direction` (timer 2's work). A
    // direction other than the four leaves it where it is.
    void move_to_flow_edge();
    // The band over the whole view and a little beyond (the hero's death) ...
    void spread_over_view();
    // ... and back along its edge (his revival).
    void back_to_band();

    const ParticleEffect& smoke() const { return smoke_; }

    void on_create() override;
    void on_timer(int n) override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_destroy() override;
    void on_draw() override;

private:
    void set_band(double direction);
    ParticleEffect smoke_;
};

class HordeBossRoom : public Entity {
public:
    static const KindNumber kind_number;  // kind::horde_boss_room, given in the .cpp
    static constexpr const char* kind_name = "horde_boss_room";
    static constexpr int kFaceTimer = 1;

    const ParticleEffect& smoke() const { return smoke_; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_scene_end() override;
    void on_destroy() override;
    void on_draw() override;

private:
    ParticleEffect smoke_;
};

class HordlingHand : public Entity {
public:
    static const KindNumber kind_number;  // kind::hordling_hand, given in the .cpp
    static constexpr const char* kind_name = "hordling_hand";
    static constexpr int kLifeTimer = 0;  // counts down without a handler
    static constexpr int kLife = 60;
    static constexpr double kReach = 72;  // pixels from its start before it slows
    static constexpr double kSlowing = 0.1;

    double caught = 0;  // 1 once it has thrown a hero (it goes on catching while it touches one)

    // Whether it lies wholly outside the scene.
    bool outside_scene() const;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
};

class HordeFace : public Entity {
public:
    static const KindNumber kind_number;  // kind::horde_face, given in the .cpp
    static constexpr const char* kind_name = "horde_face";
    static constexpr int kFadeTimer = 0;
    static constexpr double kTopAlpha = 0.7;
    static constexpr double kFade = 0.05;

    double xx = 0, yy = 0;  // the centre it sways around (where it was made)
    double angle = 0;       // pointing out of the board; the sway runs along it
    double t = 0;           // the sway's phase, radians
    double amplitude = 50;
    double phase_step = 0;  // 4 degrees a frame, in radians
    double alpha_up = 1;    // 1 while fading in, 0 while fading out

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

// The middle of the flow edge of a direction in the running scene, and the band along it
// (see the table above); false for a direction other than the four.
struct HordeEdge {
    double x = 0, y = 0;
    double band_x1 = 0, band_x2 = 0, band_y1 = 0, band_y2 = 0;
};
bool horde_edge(double direction, HordeEdge& out);

}  // namespace board
}  // namespace pelg
