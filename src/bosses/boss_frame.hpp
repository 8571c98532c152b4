#pragma once
// The boss fight frame: what the forest, ruins and sea bosses share around their own
// attack cycles. A boss kind derives from `FramedBoss` (itself a `boss`, kind 5) and calls
// these rules from its handlers with its own values:
//
//   the attack gate        `attack_possible` from the state; the refused blow is the
//                          hero's fight's (combat/exchange.cpp): `block` 1, "BO_block"
//   the block flash        `fade_block`, and `draw_block_silhouette` over the picture
//   contact knock-back     `knock_back_on_contact`, cooldown on timer 4
//   the stun's end         `end_stun` (timer 3), `hold_stun_while_draining`
//   heart gifts            `give_hearts` at 66 % and 33 %
//   the hero down, revived `hero_down_and_revived` (state 99)
//   the first scream       `scream_once`
//   the defeat             `begin_defeat` (user event 1), `defeat_timer` (timers 5 and
//                          6), `defeat_step` (the flash at 30 left), `draw_defeat_glow`,
//                          `end_boss_fight` (the destroy handler's level end)
//
// And the two effects every defeat shows: `boss_flash`, the white screen, and
// `forest_boss_explosion`, the big explosion.
#include <string_view>
#include <vector>

#include "bosses/boss.hpp"
#include "ids/bosses_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::bosses {

// The hero-down state every framed boss shares.
inline constexpr double state_hero_down = 99;
// The contact cooldown (timer 4).
inline constexpr int contact_cooldown = 30;
// The block flash fades by this factor a frame and ends at or below `block_end`.
inline constexpr double block_fade = 0.92, block_end = 0.01;
// The defeat: the first explosion after 30 frames, one every 15, the end after 182, the
// flash when 30 are left.
inline constexpr int defeat_first_blast = 30, defeat_blast_every = 15, defeat_length = 182, defeat_flash_left = 30;
// Heart gifts: below these shares of `max_energy`, four hearts.
inline constexpr double first_gift_share = 0.66, second_gift_share = 0.33;

// What touching a boss takes from the hero.
enum class ContactDamage {
    share_of_max_health,  // the forest boss: max(1, floor(full health x 5, 10, 20, 30 %))
    fifth_of_energy,      // the others: max(1, energy / 5), the fraction kept
};
// The damage of a touch for a rule, the hero's full health, his energy and the difficulty.
double contact_damage(ContactDamage rule, double max_health, double energy, double difficulty);

// What a defeat pays and grants.
struct DefeatPay {
    int jewels = 0;
    int achievement = -1;  // below 0: none
};
inline constexpr DefeatPay forest_defeat{100, 0};
inline constexpr DefeatPay ruins_defeat{150, 1};
inline constexpr DefeatPay sea_defeat{180, 2};
// The purse is capped here.
inline constexpr double purse_cap = 999;

class FramedBoss : public Boss {
public:
    double state = 0;           // the step of its cycle; 99 while the hero is down
    double phase = 0;           // heart gifts given, or the fight's phase
    double initial_scream = 0;  // 1 once its first scream has played
    double stun_index = 0;      // the stun stars' frame, 0 to below 4

    // The block flash, each frame: the block sound on the frame it is exactly 1, then the
    // fade. Run from the child's step.
    void fade_block();
    // Contact: throws the hero back (length 256, from the boss toward him, vertical speed
    // 5) with the rule's damage when timer 4 is idle, the boss is alive and, where
    // `grounded_only`, on the ground; `needs_input` also asks for input on. Whether it threw.
    bool knock_back_on_contact(Entity& other, ContactDamage rule, bool grounded_only, bool needs_input = false);
    // The stun's end (timer 3): the flash, the hero's fight ended, and with `cycle_on` the
    // cycle goes on in 1 frame (timer 10).
    void end_stun(bool cycle_on);
    // While the bar drains after a hit, the stun is held (timer 3 = 999).
    void hold_stun_while_draining();
    // The heart gifts: below 66 % at phase 0 or below 33 % at phase 1, four hearts from the
    // boss and `phase` + 1. Whether a gift was given (the child then ends its stun).
    bool give_hearts();
    // The hero down and revived: with the hero fallen (and the boss `grounded`), state 99
    // and the scroll stopped; with him up again, state 0, timer 10 = 30 and the scroll at
    // 0.5. Whether the boss is in state 99 afterwards.
    bool hero_down_and_revived(bool grounded);
    // The first scream, at priority 0.6, the first frame the boss has `arrived`.
    void scream_once(bool arrived, std::string_view sound);
    // The defeat (user event 1): the jewels shown and paid, input off, the achievement,
    // timers 1, 2, 3, 4 and 10 off, 5 and 6 started, the scroll stopped. The child does its
    // own clean-up after.
    void begin_defeat(const DefeatPay& pay);
    // Timers 5 and 6 of the defeat; whether `n` was one of them. Timer 6 removes the boss.
    bool defeat_timer(int n);
    // Each frame of the defeat: the flash when timer 6 has 30 frames left.
    void defeat_step();
    // Whether the defeat is under way (timer 6 runs).
    bool defeated() const { return timer(6) >= 1; }

    // Draws the white silhouette at `block` over the picture drawn at (px, py).
    void draw_block_silhouette(double frame, double px, double py, double xscale, double yscale) const;
    // While the defeat runs and shaders are on, the picture once more through the red to
    // yellow ramp.
    void draw_defeat_glow(double frame, double px, double py, double xscale, double yscale) const;
    // The destroy handler's hand-over: `level_end` at (0, 0).
    static void end_boss_fight();
};

// The fields of a framed boss by name, for its kind's registration.
std::vector<FieldAccess> framed_boss_fields();

// The white screen of a defeat.
class BossFlash : public Entity {
public:
    static constexpr KindNumber kind_number = kind::boss_flash;
    static constexpr const char* kind_name = "boss_flash";
    static constexpr double rise = 0.05, fall = 0.1;
    double fade_alpha = 0;
    double fade_out = 1;  // 1 rising, 0 falling

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// The big explosion of a defeat, drawn at four times its size.
class ForestBossExplosion : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_boss_explosion;
    static constexpr const char* kind_name = "forest_boss_explosion";

    void on_create() override;
    void on_animation_end() override { destroy(); }
};

// Whether a key event is the press of a developer key (`name`: "Space", "F2") that a
// boss kind answers: on the desktop build only, never on a phone.
bool developer_key(const KeyEvent& k, std::string_view name);

// A big explosion at a random point of the ring `radius` around (x, y): x + r cos a,
// y - r sin b, a and b two whole degrees drawn apart.
ForestBossExplosion* explode_near(double x, double y, double radius);

}  // namespace pelg::bosses
