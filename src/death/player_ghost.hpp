#pragma once
// The Last Wish ghost, kind `player_ghost` (44): when the hero falls while Last Wish can
// take over, the world is paused (but for the board, the controllers, the cursor, the
// marker and the pause button) and his ghost rises on a tile away from the body. It walks
// as the hero does (a walker without fights or throws), takes taps whatever the input
// lock, and drains the purse (the score in the endless scene) by value 2 of Last Wish
// every 30 frames, the first period free. Reaching the body revives the hero with half
// his base energy; an empty purse or score brings the game over at once.
#include <optional>

#include "board/walker.hpp"
#include "ids/death_kinds.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::death {

class PlayerGhost : public board::Walker {
public:
    static constexpr KindNumber kind_number = kind::player_ghost;
    static constexpr const char* kind_name = "player_ghost";
    // The length of a drain period, in frames.
    static constexpr int drain_period = 30;
    // The endless scene drains this many points for a jewel of value 2.
    static constexpr double endless_points_per_jewel = 50;

    PlayerGhost();

    double max_jewels = 0, min_jewels = 0;  // the drain period's start and target
    double last_wish_alpha = 0;             // the overlay's strength, 0 to 1
    double player_image = 0, arrow_image = 0;
    // Whether the board was running when the hero fell (read by the revival).
    double world_was_running = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
    void on_scene_end() override;

    // The blocks of the step, in their order (public for the tests).
    void choice_at_centre();
    void walk();
    void re_path();
    void ice_sheet_test();
    void waiting();
    void walk_animation();
    void bump_hop();
    void drain();

    // The revival (the body reached) and the failure (nothing left to drain).
    void revive(hero::Hero& h);
    void fail(hero::Hero& h);

    // What the ghost drains: the hero's purse, or in the endless scene the score.
    static double& drained();
    // The amount a period drains.
    static double period_drain();
};

// The purse after the k-th frame of a period (`timer` frames left of 30) that runs from
// `from` to `to`: rounded to the nearest whole number, never below 0.
double drained_value(double from, double to, int timer);

// The set-up on the hero's first frame down: pauses the world but for the kinds the board
// needs, spreads the Horde's cloud over the view and raises the ghost on the placement
// tile. `world_was_running`: the board was scrolling (or following the hero) as he fell.
// Whether a ghost rose (no tile of the board can hold it: none, and nothing is paused).
bool raise_ghost(hero::Hero& h, bool world_was_running);

// Where the ghost rises: the centre of a tile more than 256 pixels from the hero, strictly
// inside x 64 to the scene width - 64 and y 192 to the view height - 64 (of the view), with
// no `rigid` entity on its centre. Every tile is looked at once, in random order. When no
// tile meets the rule, the free tile of the view farthest from the hero is taken; when
// the view holds no free tile at all, there is none.
struct Spot {
    double x = 0, y = 0;
};
std::optional<Spot> ghost_spot(double hero_x, double hero_y);

}  // namespace pelg::death
