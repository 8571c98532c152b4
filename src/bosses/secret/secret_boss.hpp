#pragma once
// The secret boss (`secret_boss`), the giant slime of the secret lake (scene 33), whose
// colour runs through the hues. It is an enemy, not a boss: the hero fights it in ordinary
// blows and can always hurt it. Every few seconds its cycle (timer 10) picks one of five
// actions, each with its own hue: a hop (0), a big jump that ends in an impact wave (1), a
// rain of slimes (2), trick chests (3) and four electro balls along the paths (4); 99 while
// the hero lies fallen. The hue band it stands in chooses the status its blows inflict and
// wipes the same status from itself. Its defeat leaves the shiny armor, whose pick-up ends
// the level.
//
// Also here: the arena (the platform of sixteen fixed tiles on the lake, the boat), the
// boat `secret_boat` and the reward `shiny_armor`. The boss's attacks are in
// bosses/secret/secret_boss_parts.hpp.
#include <array>
#include <string_view>

#include "foes/enemy.hpp"
#include "ids/bosses_kinds.hpp"
#include "loot/pickups.hpp"

namespace pelg::bosses {

// --- the arena ---

// The platform: 4 x 4 cells from (128, 384) to (640, 896), centred on (384, 640).
inline constexpr double platform_left = 128, platform_top = 384, platform_right = 640, platform_bottom = 896;
inline constexpr double platform_centre_x = 384, platform_centre_y = 640;
// One cell's piece, row by row from the top, left to right.
struct PlatformPiece {
    int kind;
    double rotation;
};
extern const std::array<PlatformPiece, 16> platform_pieces;
// The centre of cell i (0 to 15, row by row).
double platform_cell_x(int i);
double platform_cell_y(int i);
// The cell the boss and the hero start on.
inline constexpr int boss_start_cell = 5, hero_start_cell = 14;

// --- the action cycle ---

inline constexpr int action_hop = 0, action_big_jump = 1, action_slimes = 2, action_chests = 3, action_balls = 4;

// The states the cycle may pick after `state`, each listed once per share of the odds;
// empty for the hero-down state (it keeps its state).
struct NextStates {
    std::array<int, 5> states{};
    int count = 0;
};
NextStates next_states(double state);
// The target hue of an action (the hero-down state keeps `current`).
double target_hue(double state, double current);

// What a hue inflicts and wipes: the status its blows inflict, their length in frames,
// and the boss's own status timer the band wipes (none for absorb).
struct HueBand {
    int status_attack;
    double length;
    int wiped;  // a foes::StatusKind, or foes::status_none
};
HueBand hue_band(double hue);

// How many slimes the slimes action makes with `alive` slimes and a share of health
// left (0 when 8 or more are alive), and how many trick chests; a fraction counts as
// one more.
int slimes_for(int alive, double share);
int chests_for(double share);

class SecretBoss : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::secret_boss;
    static constexpr const char* kind_name = "secret_boss";

    static constexpr double start_energy = 2000;
    static constexpr double hop_step = 0.0106, jump_step = 0.0053, fallen_step = 0.01;
    static constexpr double hop_gravity = 0.11, jump_gravity = 0.107;
    static constexpr double hop_rise = 5, jump_rise = 10, lift_off = 6;
    static constexpr int rest_after_landing = 240, first_choice = 90, colour_change = 50;
    static constexpr int no_landing_retry = 5, slimes_wait = 150, crowded_wait = 30, chests_wait = 180,
                         balls_wait = 150;
    static constexpr int landing_tries = 100, placing_tries = 50;
    static constexpr double landing_clearance = 144;  // a landing tile's centre at least this far
    static constexpr double chest_clearance = 96;
    static constexpr int defeat_length = 182, defeat_flash_left = 30, first_blast = 30, blast_every = 15;
    static constexpr double developer_damage = 100;

    double state = action_chests;
    double goal_lerp = 1;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double initial_scream = 0;
    double color = 0, old_color = 0, new_color = 0, color_lerp = 1;
    gfx::Colour colorOut0 = 0, colorOut1 = 0;

    SecretBoss();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_key(const KeyEvent& k) override;
    void on_draw() override;
    void on_draw_overlay() override;

    // The next choice of the cycle (timer 10): the state, its hue and the colour change.
    void choose_next();
    // Runs the action of `state` (user event 0).
    void act();
    bool defeated() const { return timer(7) >= 1; }

private:
    double gravity_ = hop_gravity, glide_step_ = hop_step;
    void step_status();
    void step_hue();
    void step_glide();
    void step_hero_down();
    bool start_leap(bool big);
    void make_slimes();
    void make_chests();
    void send_balls();
};

// The boat on the lake: only its picture plays.
class SecretBoat : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boat;
    static constexpr const char* kind_name = "secret_boat";
    void on_create() override;
};

// The shiny armor the defeat leaves: flies toward the hero, is pulled in after a second,
// and once worn (armor 20) its removal ends the level.
class ShinyArmor : public loot::Item {
public:
    static constexpr KindNumber kind_number = kind::shiny_armor;
    static constexpr const char* kind_name = "shiny_armor";
    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_draw() override;

protected:
    void touched(hero::Hero& h) override;
};

}  // namespace pelg::bosses
