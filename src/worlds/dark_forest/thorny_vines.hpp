#pragma once
// The moonlight flowers and the thorny vines they grow across the board:
//   - `enemy_moonlight_flower` (136): a foe that grows in from half its height and, two
//     frames after it appears, sends out one vine (while input is on and its `vine` is 1);
//     its removal takes the vine piece on its own tile with it;
//   - `forest_vine_crawler` (1456): the invisible grower of one vine: it lays a bud on the
//     flower, then every 30 frames (the first after 240) one piece more, straight on or
//     turning a quarter (never up within 256 pixels under the status band), until its 3 or
//     6 steps are spent, it cannot grow, or it strays more than 512 pixels from its living
//     flower; a new flower (that grows no vine) then stands at its end unless one is there;
//   - `enemy_thorny_vine` (137): one piece of a vine, a foe of its own that swings in the
//     wind; its end in a fight raises `stat_vines_destroyed` and gives nothing else.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::worlds {

class EnemyMoonlightFlower : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_moonlight_flower;
    static constexpr const char* kind_name = "enemy_moonlight_flower";
    static constexpr int vine_timer = 1;

    double vine = 1;  // 1: it grows a vine; 0 for a flower at a vine's end

    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
};

// The pictures of a vine piece: three swing frames each, from these bases.
enum VineBase : int { vine_bud = 0, vine_start = 3, vine_straight = 6, vine_corner = 9, vine_tip = 12 };

class EnemyThornyVine : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_thorny_vine;
    static constexpr const char* kind_name = "enemy_thorny_vine";
    static constexpr double swing_low = 0.5, swing_high = 2.5, swing_step = 0.1;

    double base = vine_bud;
    double angle = 0;     // the direction the vine runs through it (a corner's by its turn)
    double swing = 0.5;   // 0.5 to 2.5
    double swing_up = 1;  // 1 while the swing rises
    double start = 0;     // 1 on the piece on the flower's tile

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class ForestVineCrawler : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_vine_crawler;
    static constexpr const char* kind_name = "forest_vine_crawler";
    static constexpr int start_timer = 0, growth_timer = 1;
    static constexpr int side_tries = 10, growth_tries = 20;
    static constexpr double first_growth = 240, growth_every = 30;
    static constexpr double stray_limit = 512;
    static constexpr double top_band = 384;  // no turn up above this (the status band and 256 px)

    Id flower;
    double steps = 3;  // growth steps left: 3 or 6
    double moved = 0;  // 1 once it has left the flower's tile

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}

    // The bud on the flower (the start timer).
    void lay_bud();
    // One growth firing: up to 20 tries to lay the next piece, then the end test.
    void grow();
};

// The angle of a corner piece from the direction the vine came in and the one it leaves in
// (each 0, 90, 180 or 270); the old direction for a pair that is no quarter turn.
double corner_angle(double from, double to);

// Whether the cell 128 pixels from a point toward a heading can take the next piece: no
// `rigid` thing and no vine piece there, and on the screen.
bool vine_can_enter(double x, double y, double heading);

}  // namespace pelg::worlds
