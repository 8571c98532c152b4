// The exchange of blows: the combat check, the turn cycle, the two blows, the turn change
// and the break-off.
#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "combat/combat.hpp"
#include "combat/weapon.hpp"
#include "endless/endless_globals.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/played_world.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::combat {

using foes::Opponent;
using hero::Hero;
namespace ab = progression;

namespace {

// Kept just short of 4, so that the facing block plus 3 plus this value never reaches the picture
// after the swing's last one; the end test of 3.99 in `fight_turns` lies just below it.
constexpr double swing_top = 3.9999;
// Length of the pause on the hero's timer 0. While it runs `fight_turns` moves nothing, and its
// end calls `next_swing`.
constexpr int pause_frames = 30;

bool in_slot_one(int ability) { return progression_globals().ability_slot_one == ability; }
bool in_slot_three(int ability) { return progression_globals().ability_slot_three == ability; }
double e1(int ability) { return hero::ability_value_1(ability); }
double e2(int ability) { return hero::ability_value_2(ability); }

bool in_tutorial() { return rt().scene() == scene::level_tutorial; }

// Whether the hero's energy is below a percentage of his full health.
bool energy_below_percent(double percent) { return progression_globals().energy < percent / 100 * Hero::max_health(); }

// Null when the link is empty or holds something that is not an opponent, so each caller tests the
// result before it uses it.
Opponent* opponent_of(Hero& h) { return foes::as_opponent(h.player_enemy.get()); }

double box_top(const Entity& e) { return e.bounds().top; }

// The view shakes for five frames when a level controller is there.
void shake_view() {
    if (board::Controller* c = board::controller()) c->set_timer(0, 5);
}

void hurt_cry() { audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage"); }

// A burst of the hero's hit sparks over the 64-pixel square round an entity.
void hit_sparks(Hero& h, const Entity& at, int count) {
    if (!h.hit_sparks.exists()) return;
    // The square is centred on the bounds, not on x and y, and keeps its size however large the
    // figure is.
    const Bounds b = at.bounds();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    h.hit_sparks.set_region(cx - 32, cx + 32, cy - 32, cy + 32, gfx::EmitterShape::rectangle,
                            gfx::EmitterDistribution::even);
    h.hit_sparks.burst(count);
}

// A `hit_effect` at an entity showing a hit picture.
void hit_picture_on(const Entity& at, SpriteId picture) {
    if (Entity* e = create_named("hit_effect", at.x, at.y)) e->sprite_index = picture;
}

void miss_at(const Entity& at) { create_named("miss_text", at.x, at.y); }

// A struck figure's looks: red tint, sparks, squash and the hit picture.
void struck_looks(Hero& h, Opponent& o, double tint, int sparks, double squash) {
    o.tint_red = tint;
    hit_sparks(h, o, sparks);
    o.image_yscale = squash;
    hit_picture_on(o, h.weapon_effect);
}

// Every entity of a kind, taken before any of them changes.
std::vector<Opponent*> all_of(KindNumber k) {
    std::vector<Opponent*> out;
    if (k == no_kind) return out;
    rt().each(k, [&](Entity& e) {
        if (Opponent* o = foes::as_opponent(&e)) out.push_back(o);
    });
    return out;
}

// The trickster line's weapon 8 kills outright with chance 0.05. Whether it did.
bool instant_kill(Opponent& o) {
    // The clamp keeps the player number within the 30 that the class lookup is given. The random
    // draw is made only for the right line and weapon, so other heroes use up no random number
    // here.
    const ProgressionGlobals& g = progression_globals();
    const int line = static_cast<int>(ab::class_line_of(std::clamp(static_cast<int>(g.player), 0, 29)));
    if (line != static_cast<int>(ab::ClassLine::trickster) || g.player_weapon != 8) return false;
    if (rng().real() >= 0.05) return false;
    create_named("orb_death_effect", o.x, o.y);
    // The caller still subtracts the blow's damage afterwards, so the energy ends below 0 and the
    // number shown is the normal damage, not the energy lost.
    o.energy = 0;
    return true;
}

// Jewel Rain: E2(21) in jewels, the fives as middle jewels, thrown from the entity.
void jewel_rain(const Entity& at) {
    // An amount of 12 gives two middle jewels (12 to 7 to 2) and then two single ones.
    double n = e2(ab::kJewelRain);
    auto throw_one = [&](const char* name) {
        Entity* j = create_named(name, at.x, at.y);
        if (!j) return;
        // Drawn once and kept, because the upward speed is taken from the same number: a jewel
        // thrown at 6 rises at 7.8, so faster ones also fly higher.
        const double speed = static_cast<double>(rng().whole(5, 8));
        j->set_field("magnetic", Value(1.0));
        j->direction = static_cast<double>(rng().whole(0, 359));
        j->speed = speed;
        j->set_field("fric", Value(rng().real_range(0.04, 0.08)));
        j->set_field("height", Value(0.1));
        j->set_field("z_speed", Value(1.3 * speed));
    };
    int guard = 0;  // E2(21) is a small table value; the bound keeps a bad one harmless
    while (n >= 5 && guard++ < 1000) {
        throw_one("middle_jewel");
        n -= 5;
    }
    for (int i = 0; i < n && i < 1000; ++i) throw_one("jewel");
}

// The turn change after a blow, then the pause.
void turn_change(Hero& h, bool heros_blow) {
    // Read afresh, because a blocked blow breaks off the fight before coming here. With no
    // opponent in the link the turn stays as it was, but the pause is still set.
    Opponent* o = opponent_of(h);
    // A running counter keeps the turn with the hero. A dodge sets it to 2: his next blow lowers
    // it to 1 and he strikes again, the one after lowers it to 0 and the turn passes.
    if (heros_blow) {
        // An opponent whose attack is 0 never takes the turn from him.
        if (o && o->attack > 0) h.combat_player_attack = h.ability_counter_attack != 0 ? 1 : 0;
    } else {
        h.combat_player_attack = 1;
    }
    h.set_timer(0, pause_frames);
}

// --- the tutorial's hold: at low health the hero waits for the player to flee ---
void tutorial_hold(Hero& h) {
    // Called in each frame of the hero's swing, so the box and the finger are made only when none
    // is there yet. The hold ends by itself once his energy is above 2 or no enemy is left.
    if (!in_tutorial() || rt().count(combat_peers().enemy) == 0 || progression_globals().energy > 2) return;
    Entity* box = rt().first(kind::message_box);
    if (!box) {
        box = rt().create(kind::message_box, 160, 0.82 * rt().view().h);
        if (box) {
            box->set_field("width", Value(8.0));
            box->set_field("height", Value(3.0));
        }
    }
    if (box) box->set_field("text", Value(convert_string(text_get("TU_king15"))));
    if (rt().count(kind::tutorial_finger) == 0) {
        h.find_path();
        if (h.player_movement.size() >= 2) {
            // The second way is preferred, unless it points within 45 degrees of the foe; then the
            // first is taken. With ways 90 and 0 and the foe at 0, the finger points along 90.
            double way = h.player_movement[1];
            if (const Entity* foe = h.player_enemy.get()) {
                const double toward = direction_360(h.x, h.y, foe->x, foe->y);
                if (gap_180(way, toward) < 45) way = h.player_movement[0];
            }
            if (Entity* f = rt().create(kind::tutorial_finger, h.x, h.y)) {
                f->set_field("mode", Value(1.0));
                f->set_field("goal_x", Value(h.x + lengthdir_x(board::cell_size, way)));
                f->set_field("goal_y", Value(h.y + lengthdir_y(board::cell_size, way)));
            }
        }
    }
    // Put back every frame after the swing has advanced: an upward swing stays at 0 and a downward
    // one at 3, so neither meets its end test and no blow falls while the hold lasts.
    h.player_image = h.slash_direction == 1 ? 0 : 3;
}

// The flag and the link are set together, since the turn cycle, the pause's end and the blows need
// both.
void take_up_fight(Hero& h, Opponent& o) {
    h.player_combat = 1;
    h.player_enemy = &o;
    h.player_image = 0;
}

void first_strike_and_pose(Hero& h, const Opponent& o) {
    // Without the ability the hero has a bonus of 1, and a tie goes to him: agility 5 against 6
    // lets him start (5 + 1 is not below 6), against 7 the opponent does.
    const double b = in_slot_three(ab::kSpeedBoost) ? e2(ab::kSpeedBoost) : 1;
    // An opponent that never strikes never takes the first turn either.
    h.combat_player_attack = (o.attack > 0 && progression_globals().player_agility + b < o.agility) ? 0 : 1;
    h.image_index = Hero::facing_block(h.new_direction) + 3;
    get_weapon_ani(h, h.new_direction);
    h.slash_direction = static_cast<double>(rng().whole(0, 1));
    // The start must match the direction `fight_turns` counts in: from 0 up when `slash_direction`
    // is 1, else from the top down. `next_swing` sets the same pair for later swings.
    h.player_image = h.slash_direction == 1 ? 0 : swing_top;
}

// Works out misses, luck and looks first, then the damage, and last whom it falls on: the hero
// himself, nobody, the whole board, the one opponent or a block. Every way out goes through
// `turn_change`; without it the pause would not start and the turn would not be settled.
void hero_blow(Hero& h, Opponent& o) {
    ProgressionGlobals& g = progression_globals();
    // Rolls start at 0, so -99 rules out a critical hit in the tutorial before any ability adds to
    // it.
    double luck = in_tutorial() ? -99 : g.player_luck;
    double d = 0, s = 100;
    // Blind, he misses half his blows.
    if (h.status_blindness > 0 && roll(100) > 50) {
        miss_at(o);
        if (o.attack_possible == 1) audio_play("sfx_evade_hit");
        turn_change(h, true);
        return;
    }
    // An evaded blow still runs through the steps below, so it uses up a counter-attack charge
    // although it does no damage.
    const bool evaded = o.evade != 0;
    if (evaded) {
        miss_at(o);
        audio_play("sfx_evade_hit");
    }
    // A critical needs a roll from 0 to `s` at or below his luck, so a smaller `s` makes it
    // likelier. With a table value of 120, `s` is 80, and luck 10 wins on 11 of 81 draws instead
    // of 11 of 101.
    if (in_slot_three(ab::kAdrenaline)) s = 100 - (e2(ab::kAdrenaline) - 100);
    if (in_slot_three(ab::kPrayer) && energy_below_percent(e1(ab::kPrayer))) luck += e2(ab::kPrayer);
    // Only a confused hero draws here; 0 to 19 out of 0 to 100 turns the blow on himself.
    const bool self_hit = h.status_confusion > 0 && roll(100) < 20;
    // The share of the Royal Boost that applies: 250 jewels give 0.25, as do 25000 points in
    // endless mode. Only the endless share is capped at 1.
    const double tmp = in_endless() ? std::min(endless_globals().points / 100000, 1.0) : h.tmp_jewels / 1000;
    if (in_slot_one(ab::kRoyalBoost)) luck += std::ceil(g.player_luck * (e2(ab::kRoyalBoost) / 100 - 1) * tmp);

    const double a = hero_attack();
    bool critical = false, area = false;
    // Only looks, sounds and the base damage are settled here; energy is taken further down, after
    // the abilities have changed `d`.
    if (o.attack_possible == 1 && !evaded) {
        o.image_speed = 0;
        if (!self_hit) {
            critical = roll(s) <= luck;
            area = in_slot_three(ab::kLuckyDevil) && roll(100) < e1(ab::kLuckyDevil);
            const double tint = critical ? 1.5 : 1;
            // Rounded up before any area share: an attack of 7 becomes 11 on a critical hit.
            const double base = critical ? std::ceil(1.5 * a) : a;
            if (area) {
                // The area share applies to the opponent he is fighting as well, since everyone
                // struck gets the same `d`.
                d = base * e2(ab::kLuckyDevil) / 100;
                for (Opponent* e : all_of(combat_peers().enemy)) struck_looks(h, *e, tint, 40, 0.6);
                play_haptic(75);
            } else {
                d = base;
                if (critical) struck_looks(h, o, 1.5, 40, 0.6);
                else struck_looks(h, o, 1, 20, 0.8);
                play_haptic(critical ? 77 : 99);
            }
            if (critical) {
                if (in_slot_three(ab::kAdrenaline)) {
                    // Multiplies the critical damage before the flat bonuses below are added, so
                    // those are not raised by it.
                    d = d * e1(ab::kAdrenaline) / 100;
                    audio_play("sfx_explosion");
                }
                if (in_slot_three(ab::kPrayer)) {
                    create_named("prayer_effect", h.x, h.y - 48);
                    audio_play("sfx_npc_disappear");
                }
                shake_view();
                audio_play("sfx_hit_hard");
            } else {
                audio_play("sfx_hit");
            }
        } else {
            h.tint_red = 1;
            h.image_yscale = 0.8;
            hit_picture_on(h, h.weapon_effect);
            shake_view();
            hurt_cry();
            audio_play("sfx_hit");
            play_haptic(99);
        }
    }
    if (in_slot_one(ab::kRoyalBoost)) {
        // Below 100 jewels, or 1000 points in endless mode, there is no bonus. With attack 20, a
        // table value of 150 and 250 jewels the blow gains 20 * 0.5 * 0.25 = 2.5, rounded up to 3.
        if (!in_endless() && h.tmp_jewels >= 100)
            d += std::ceil(g.player_attack * (e1(ab::kRoyalBoost) / 100 - 1) * h.tmp_jewels / 1000);
        else if (in_endless() && endless_globals().points >= 1000)
            d += std::ceil(g.player_attack * (e1(ab::kRoyalBoost) / 100 - 1) * tmp);
    }
    if (in_slot_three(ab::kBattleCry) && energy_below_percent(e1(ab::kBattleCry))) {
        d += e2(ab::kBattleCry);
        h.tint_red = 0.5;
        audio_play("sfx_npc_disappear");
    }
    if (h.ability_counter_attack > 0) {
        // Lowered before the test, so of the two blows a dodge earns only the first (2 to 1) is
        // strengthened; the second (1 to 0) does normal damage. The factor also covers the flat
        // bonuses added above.
        h.ability_counter_attack -= 1;
        if (h.ability_counter_attack > 0) d = d * e1(ab::kCounterAttack) / 100;
    }
    // Drawn once for the blow, so an area hit rains jewels from everyone it strikes or from no
    // one.
    const bool rains = in_slot_one(ab::kJewelRain) && roll(100) < e1(ab::kJewelRain);

    if (self_hit) {
        // A fifth of full health, rounded up: 23 gives 5. The hit ends the confusion, and the
        // opponent takes nothing.
        const double cost = std::ceil(0.2 * Hero::max_health());
        g.energy -= cost;
        show_damage_points(h.x, h.outline_top(), cost, false);
        h.status_confusion = 0;
    } else if (o.attack_possible == 1 && evaded) {
        // The blow went wide.
    } else if (area) {
        // The list is taken anew and every enemy on it is struck, whether or not its
        // `attack_possible` is 1; the bosses below must have it at 1. Absorb is left out, because
        // `single` is false.
        for (Opponent* e : all_of(combat_peers().enemy)) {
            evaluate_weapon_effects(h, *e, false);
            instant_kill(*e);
            show_damage_points(e->x, box_top(*e), d, critical);
            e->energy -= d;
            if (rains) jewel_rain(*e);
        }
        // Bosses take the same damage and weapon effects, but are never put to the instant kill.
        for (Opponent* b : all_of(combat_peers().boss)) {
            if (b->attack_possible != 1) continue;
            evaluate_weapon_effects(h, *b, false);
            show_damage_points(b->x, b->y, d, critical);
            b->energy -= d;
            if (rains) jewel_rain(*b);
        }
    } else if (o.attack_possible == 1) {
        evaluate_weapon_effects(h, o, true);
        if (instant_kill(o)) play_haptic(75);
        show_damage_points(o.x, box_top(o), d, critical);
        o.energy -= d;
        if (rains) jewel_rain(o);
    } else {
        // The opponent cannot be struck now: it is marked as blocking and the fight is broken off.
        // The pause set below then ends without effect, since `next_swing` returns when no fight
        // is on.
        o.block = 1;
        if (o.is(combat_peers().boss)) show_line(text_get("BO_block"), gfx::c_white);
        h.cancel_fight();
        play_haptic(1);
    }
    turn_change(h, true);
}

// Tries the outcomes in order: a blind miss, a confused hit on itself, the hero's dodge, and only
// then the hit. Each ends with the turn going back to the hero.
void opponent_blow(Hero& h, Opponent& o) {
    ProgressionGlobals& g = progression_globals();
    double luck = in_tutorial() ? -99 : g.player_luck;
    // Upper end of the dodge roll, so lower is better for the hero. With luck 10 he dodges on 11
    // of 101 draws at 100, but on 11 of 31 at 30. The lines below replace the value rather than
    // add up, so the last that applies wins.
    double dodge = 100;
    if (in_slot_three(ab::kSmokeGrenade)) dodge = 100 - e1(ab::kSmokeGrenade);
    if (in_slot_one(ab::kCounterAttack)) dodge = 100 - e2(ab::kCounterAttack);
    if (h.timer(5) >= 1) dodge = 30;
    if (in_slot_three(ab::kPrayer) && energy_below_percent(e1(ab::kPrayer))) luck += e2(ab::kPrayer);
    const bool self_hit = o.status_confusion > 0 && roll(100) < 20;

    if (o.status_blindness > 0 && roll(100) > 50) {
        miss_at(h);
        audio_play("sfx_evade_hit");
    } else if (self_hit) {
        // Confused, it takes twice its own attack, and the hit clears the confusion.
        const double cost = 2 * o.attack;
        o.energy -= cost;
        o.tint_red = 1;
        hit_sparks(h, o, 20);
        o.image_yscale = 0.8;
        hit_picture_on(o, hit_picture(o.attack_effect));
        o.status_confusion = 0;
        show_damage_points(o.x, box_top(o), cost, false);
        audio_play("sfx_hit");
        play_haptic(47);
    } else if (roll(dodge) <= luck) {
        if (in_slot_three(ab::kSmokeGrenade)) create_named("smoke_grenade", h.x, h.y - 24);
        // Two hero blows in a row follow, the first of them strengthened; `hero_blow` counts this
        // down.
        if (in_slot_one(ab::kCounterAttack)) h.ability_counter_attack = 2;
        if (in_slot_three(ab::kPrayer)) {
            create_named("prayer_effect", h.x, h.y - 48);
            audio_play("sfx_npc_disappear");
        }
        miss_at(h);
        audio_play("sfx_evade_hit");
    } else {
        // The full attack is taken from his energy, with no reduction here.
        g.energy -= o.attack;
        hit_sparks(h, h, 20);
        show_damage_points(h.x, h.outline_top(), o.attack, false);
        h.tint_red = 1;
        h.image_yscale = 0.8;
        hit_picture_on(h, hit_picture(o.attack_effect));
        shake_view();
        // An attack of 3 hands over 5, one and a half times the hit rounded up. With the slot
        // empty the hit carries no status.
        if (status_hooks().check_status_attack) status_hooks().check_status_attack(o, h, std::ceil(1.5 * o.attack));
        hurt_cry();
        audio_play("sfx_hit");
        play_haptic(47);
    }
    h.flee();
    turn_change(h, false);
}

}  // namespace

// One shared table returned by reference, so a change made through it holds for every later
// search.
CombatPeers& combat_peers() {
    static CombatPeers p;
    return p;
}

StatusHooks& status_hooks() {
    static StatusHooks h;
    return h;
}

// A fraction in `n` is cut off: `roll(79.6)` draws from 0 to 79. Both ends count, so `roll(100)`
// has 101 outcomes.
double roll(double n) { return static_cast<double>(rng().whole(0, static_cast<long long>(std::floor(n)))); }

double hero_attack() { return progression_globals().weapon_attack + progression_globals().player_attack; }

void check_for_events(Hero& h) {
    FrameGlobals& f = frame_globals();
    // `cancel_attack` leaves this mark. The first check after a break-off uses it up and finds
    // nothing, so the hero can leave without being drawn straight back into the same fight.
    if (f.combat_cancelled == 1) {
        f.combat_cancelled = 0;
        return;
    }
    if (h.player_combat == 1) return;
    const board::Tile* t = board::tile_at(h.x + lengthdir_x(board::cell_size, h.new_direction),
                                          h.y + lengthdir_y(board::cell_size, h.new_direction));
    if (!t) return;
    // A 72-pixel square round the tile's centre, so an opponent standing slightly off it is still
    // found.
    const double l = t->x - 36, r = t->x + 36, u = t->y - 36, d = t->y + 36;
    auto find = [&](KindNumber k) -> Opponent* {
        if (k == no_kind) return nullptr;
        for (Entity* e : rt().all_in_rectangle(l, u, r, d, k))
            if (Opponent* o = foes::as_opponent(e)) return o;
        return nullptr;
    };
    // An enemy goes before an obstacle on the same tile; the boss is looked for separately.
    Opponent* foe = find(combat_peers().enemy);
    if (!foe) foe = find(combat_peers().obstacle);
    Opponent* boss = find(combat_peers().boss);

    // A foe at height 10 or more is passed over while it is moving up or down, but can be fought
    // if it hangs still.
    if (foe && h.player_wait == 0 && (foe->height < 10 || foe->z_speed == 0)) {
        take_up_fight(h, *foe);
        foe->image_speed = 0;
        foe->image_index = 0;
        if (h.timer(4) >= 1) {
            // The charge lands at once, before the first turn is decided: an attack of 15 at 150
            // percent does 22.5, rounded up to 23.
            const double hit = std::ceil(hero_attack() * e1(ab::kCharge) / 100);
            foe->energy -= hit;
            for (int i = 0; i < 4; ++i)
                create_named("hit_effect", foe->x + rng().real_range(-32, 32), foe->y + rng().real_range(-32, 32));
            audio_play("sfx_hit_hard");
            show_damage_points(foe->x, box_top(*foe), hit, true);
            // Cuts a charge still running down to its last frame, since it has met its target.
            if (h.timer(4) > 1) h.set_timer(4, 1);
        }
        first_strike_and_pose(h, *foe);
    }
    // Tested after the foe and not instead of it: with both on the tile the boss replaces the foe
    // as the opponent, and the first turn is decided again from its agility.
    if (boss && h.player_wait == 0 && boss->height < 10) {
        take_up_fight(h, *boss);
        first_strike_and_pose(h, *boss);
    }
}

void cancel_attack(Hero& h) {
    if (h.player_combat != 1) return;
    h.player_combat = 0;
    if (Entity* o = h.player_enemy.get()) {
        // Restarts the animation that the combat check or a blow stopped. This must come before
        // the link is dropped.
        o->image_speed = 0.1;
        h.player_enemy.reset();
    }
    // Set before the new goal is chosen, so that the next combat check already sees it.
    frame_globals().combat_cancelled = 1;
    h.get_new_goal(false, true);
}

// Runs one frame of the fight: nothing during a pause, else one step of the hero's swing or of the
// opponent's wind-up, depending on `combat_player_attack`. The last step of either fires user
// event 0, whose blow starts the next pause.
void fight_turns(Hero& h) {
    if (h.player_combat != 1) return;
    Opponent* o = opponent_of(h);
    if (!o) return;
    h.player_walk = 1;
    // A pose (a spell, a shout, the shield, the charge, the jump) holds the fight.
    if (!h.shows_class_picture()) {
        // Adding one each frame offsets the timer's countdown, so a pause already running is
        // frozen and not used up during the pose.
        if (h.timer(0) >= 1) h.set_timer(0, h.timer(0) + 1);
        return;
    }
    if (h.timer(0) >= 1) return;
    if (h.combat_player_attack == 1) {
        // `paralysis_check` allows one roll for each turn: it is set once the swing starts and
        // cleared just before the blow. Without it a paralysed hero would risk losing his turn in
        // every frame.
        if (h.status_paralysis > 0 && h.paralysis_check == 0 && roll(100) < 40) {
            h.combat_player_attack = 0;
            h.set_timer(0, pause_frames);
            h.set_timer(6, 30);
            // Left at 1 for the opponent's turn as well, so its own paralysis is not rolled right
            // after his and the turn is not handed straight back.
            h.paralysis_check = 1;
            h.status_paralysis = std::max(0.0, h.status_paralysis - 0.1);
        } else if (h.status_slowness == 0) {
            // With a slowness value of 0 he does not swing at all and the turn passes after a
            // pause.
            h.combat_player_attack = 0;
            h.set_timer(0, pause_frames);
        } else {
            const bool up = h.slash_direction == 1;
            // At 0.2 a frame a swing takes 20 frames either way; the limits stop it at exactly the
            // values the end test below looks for.
            h.player_image = up ? std::min(h.player_image + 0.2, swing_top) : std::max(h.player_image - 0.2, 0.0);
            // A sum of fifths misses the whole number it reaches by a hair: put it on it, so
            // the frame shown and the sound's test at 2 both see the whole number.
            if (real_eq(h.player_image, std::round(h.player_image))) h.player_image = std::round(h.player_image);
            tutorial_hold(h);
            h.image_index = Hero::facing_block(h.new_direction) + 3 + h.player_image;
            h.paralysis_check = 1;
            if (real_eq(h.player_image, 2))
                audio_play(rng().whole(0, 1) == 0 ? "sfx_swing_weapon_01" : "sfx_swing_weapon_02");
            const bool done = up ? h.player_image >= 3.99 : h.player_image <= 0;
            if (done && h.timer(0) < 1) {
                // Cleared before the blow, so that the next turn gets its own paralysis roll.
                h.paralysis_check = 0;
                h.event_user(0);
            }
        }
        h.flee();
        return;
    }
    // The same single roll for the opponent. The check stays at 1, so the hero's following swing
    // is not rolled for paralysis.
    if (o->status_paralysis > 0 && h.paralysis_check == 0 && roll(100) < 40) {
        h.combat_player_attack = 1;
        h.paralysis_check = 1;
        h.set_timer(0, pause_frames);
        o->set_timer(6, 30);
        o->status_paralysis = std::max(0.0, o->status_paralysis - 0.1);
        return;
    }
    // The lower limit lifts the first frame from 0 straight to 2, and 0.1 a frame then brings it
    // to the top: the blow falls in the 31st frame of the wind-up.
    o->image_index = std::clamp(o->image_index + 0.1, 2.0, 4.99999);
    h.paralysis_check = 1;
    if (o->image_index >= 4.99 && h.timer(0) < 1) {
        h.paralysis_check = 0;
        h.event_user(0);
    }
}

void next_swing(Hero& h) {
    if (h.player_combat != 1) return;
    Opponent* o = opponent_of(h);
    if (!o) {
        // The opponent went away during the pause, so the fight is closed here; otherwise the hero
        // would stay in combat with nobody.
        h.cancel_fight();
        return;
    }
    // Back to 0, so that its next wind-up starts from the beginning and not from the end of the
    // last one.
    o->image_index = 0;
    h.slash_direction = static_cast<double>(rng().whole(0, 1));
    h.player_image = h.slash_direction == 1 ? 0 : swing_top;
    h.image_index = Hero::facing_block(h.new_direction) + 3;
}

void blow(Hero& h) {
    if (h.player_combat != 1) return;
    Opponent* o = opponent_of(h);
    if (!o) return;
    if (h.combat_player_attack == 1) hero_blow(h, *o);
    else opponent_blow(h, *o);
}

void evaluate_weapon_effects(Hero& h, Opponent& target, bool single) {
    const auto& p = progression_globals().weapon_effects;
    for (int effect = 0; effect < 5; ++effect) {
        // The weapon's value is the chance itself: 0.25 takes hold on a quarter of the draws, and
        // 0 never does.
        if (!(rng().real() < p[static_cast<std::size_t>(effect)])) continue;
        if (effect == foes::status_absorb) {
            // On an area blow the draw is still made, but nothing comes of it and no sound is
            // played.
            if (!single) continue;
            if (Entity* orb = create_named("absorb_effect", target.x, target.y)) {
                orb->set_field("goal_id", Value(h.id().value()));
                // The orb carries 8 percent of the hero's full health, rounded up: 4 for 50. It is
                // given his id as its goal.
                orb->set_field("energy", Value(std::ceil(0.08 * Hero::max_health())));
            }
        } else if (status_hooks().weapon_effect) {
            status_hooks().weapon_effect(target, effect, p[static_cast<std::size_t>(effect)]);
        } else {
            apply_weapon_effect(target, effect, p[static_cast<std::size_t>(effect)]);
        }
        // Skipped while the sound is still playing, so several effects or targets in one blow do
        // not stack it.
        if (!mixer().is_playing("sfx_bad_status_enemy")) audio_play("sfx_bad_status_enemy");
        play_haptic(24);
    }
}

void apply_weapon_effect(Opponent& target, int effect, double p) {
    gfx::Colour arrows = 65535;
    switch (effect) {
    case foes::status_poison:
        // Poison adds up, while the other conditions are set anew. At strength 0.5 the first dose
        // gives 180 and each further one, while it lasts, adds 120, as the 90 reckoned is below
        // the minimum.
        if (target.status_poison > 0) target.status_poison += std::max(120.0, 180 * p);
        else target.status_poison = std::max(120.0, 360 * p);
        arrows = 65280;
        break;
    case foes::status_paralysis:
        // Replaces what was left, even a longer time. A strength of 0.5 gives 120; 0.2 would give
        // 48 and is raised to 60.
        target.status_paralysis = std::max(60.0, 240 * p);
        break;
    case foes::status_confusion:
        target.status_confusion = std::max(60.0, 240 * p);
        break;
    case foes::status_blindness:
        target.status_blindness = std::max(120.0, 360 * p);
        arrows = 8421504;
        break;
    default:
        // An effect without a counter here leaves early, so no arrows appear for it.
        return;
    }
    const Bounds b = target.bounds();
    // One arrow above each upper corner of the target, tinted for the condition.
    for (double ax : {b.left, b.right})
        if (Entity* a = create_named("status_down", ax, b.top - 12)) a->image_blend = arrows;
}

// Ties the hero's step, his timer 0 and his user event 0 to the functions above. The last two
// slots take the weapon's sprite and pose functions, which the fight does not define itself.
void install() {
    hero::HeroHooks& k = hero::hero_hooks();
    fill_slot(k.check_for_events, &check_for_events, "hero check_for_events");
    fill_slot(k.cancel_attack, &cancel_attack, "hero cancel_attack");
    fill_slot(k.fight_turns, &fight_turns, "hero fight_turns");
    fill_slot(k.next_swing, &next_swing, "hero next_swing");
    fill_slot(k.blow, &blow, "hero blow");
    fill_slot(k.weapon_sprite, &get_weapon_sprite, "hero weapon_sprite");
    fill_slot(k.weapon_pose, &weapon_pose, "hero weapon_pose");
}

}  // namespace pelg::combat
