#pragma once
// The enemy parent, kind `enemy` (4): every foe the hero fights in alternating blows (the
// creatures and midbosses of the worlds and the tower, the Horde's demons, the sea boss's
// tentacles, a challenge's vampire) is a child of it. It gives each of them, in one place:
// its stats from the tables at creation (the dark table in new game plus, with the dark
// aura; the endless table one frame later in the endless scene), the life bar with its
// delayed drain, the knock-back and the stomp when the hero touches it, and the defeat
// sequence (counters, endless points, experience with its floating number, drops, the end
// of the hero's fight, the death burst).
//
// A child's create handler runs the parent's first and sets its own looks after. A child
// that replaces the step takes over its own defeat. The destroy handler runs at every
// removal; only a removal with `energy` at 0 or less is a defeat, which is how a child
// tells them apart (the midbosses do).
//
// Also here: `experience` (1340), the floating experience number that a defeat shows.
#include "foes/opponent.hpp"
#include "frame/particle_presets.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {
class Walker;
}

namespace pelg::foes {

class Enemy;

// The parts of an enemy's life that later steps of the game bring. Each is empty by
// default, and then that part does nothing.
struct EnemyHooks {
    // The status ticks of one step: poison, then the count-down of paralysis and blindness.
    void (*status_ticks)(Enemy& e) = nullptr;
    // An obstacle's (`attackable_block`) status ticks of one step: its poison wears a share
    // of its energy away, then paralysis and blindness count down.
    void (*obstacle_status_ticks)(Opponent& o) = nullptr;
    // A tap on the enemy with an armed tap ability (Fireball, Ice Lance, Persuasion,
    // Salvation); called only while a hero exists.
    void (*tap_ability)(Enemy& e, const TouchEvent& t) = nullptr;
    // The endless table: the row's level, attack, health, agility, experience and first
    // drops, run as the enemy in the endless scene with row = its endless level +
    // `arcade_difficulty`.
    void (*arcade_stats)(Opponent& e, double row) = nullptr;
};
EnemyHooks& enemy_hooks();

// The experience a defeated enemy of `enemy_level` gives a hero of `hero_level`:
// floor(m x `experience`), m = L - H + 1 above the hero, 1 / (H - L + 1) below him.
double experience_gain(double enemy_level, double hero_level, double experience);

// Where the life bar goes: on the side away from the hero, unless that side lies too near
// the status band (above) or the view's bottom (below). `top_room` is the picture's
// origin above the point, `bottom_room` the rest of its height below it.
double life_bar_y(double y, double hero_y, bool hero_exists, double top_room, double bottom_room, double view_h);

// The knock-back damage of touching an enemy: a share of the hero's full health by the
// difficulty (5, 10, 20 or 30 percent; 0 for any other value), at least 1.
double contact_damage(double max_health, double difficulty);

class Enemy : public Opponent {
public:
    static constexpr KindNumber kind_number = kind::enemy;
    static constexpr const char* kind_name = "enemy";

    static constexpr double knock_length = 256;
    static constexpr double knock_rise = 5;
    static constexpr double reach_height = 64;  // at this height or more it touches no one
    static constexpr double stomp_height = 48;
    static constexpr double stomp_share = 0.2;
    static constexpr double points_per_level = 50;
    static constexpr int drop_cap = 200;  // the most pickups one slot throws
    static constexpr int drain_timer = 0, paralysis_timer = 6, absorb_timer = 8, endless_timer = 9, tile_timer = 11;

    double arcade_level = 1;
    // The dark aura of new game plus (none otherwise); at most one.
    ParticleEffect partSys_dark_enemy;

    // Builds the dark aura, freeing the one it held.
    void make_dark_aura();
    // The defeat sequence; the enemy is removed at its end.
    void defeat();
    // The stomp of a jumping hero: a fifth of the full health, a red flash.
    void stomp();

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
    void on_draw_overlay() override;
    void on_destroy() override;
    void on_scene_end() override;

protected:
    // The two halves of the step, between which an enemy at no energy is defeated: its
    // depth, its animation's first two frames and the life bar's drain; then its tint, the
    // status ticks, its removal when its tile has left the board, the squash's recovery,
    // the blocked blow's flash and the dark aura.
    void life_step();
    void body_step();
    // The status overlays and pictures after the body (the shared draw's item 3).
    void draw_status_overlays();
    // The paralysis, confusion and blindness pictures over it, each stepping its phase.
    void draw_status_pictures();
    // The white flash of a blocked blow.
    void draw_block_flash();
    // The body at its height, tinted (item 2 of the draw).
    void draw_body();
    void draw_shadow();

private:
    void touch_walker(board::Walker& w, bool is_hero);
    double status_phase_ = 0;
};

// A midboss: an enemy whose body is drawn through its colour ramp (the recolour of its
// stat row) with its own status marks, and whose defeat wins the level's midboss quest
// (`stat_midboss_defeated`) and shows its achievement.
class Midboss : public Enemy {
public:
    static constexpr int achievement = 17;
    void on_draw() override;
    void on_destroy() override;
};

// The floating experience number: leaps up, falls back under gravity, and shows "+N XP"
// for 40 drawn frames. Created hidden; the creator sets `experience` in the same frame.
class Experience : public Entity {
public:
    static constexpr KindNumber kind_number = kind::experience;
    static constexpr const char* kind_name = "experience";
    static constexpr double glyph_gap = 32;

    double experience = -1;
    double life = 2;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

// Shows a floating experience number of `amount` at a point (nothing for 0 or less).
void show_experience(double x, double y, double amount);

}  // namespace pelg::foes
