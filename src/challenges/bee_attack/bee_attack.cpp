/*
 * Runs a challenge in which falling hives release swarms that chase the hero. The shared challenge
 * code keeps the clock and calls spawn(), which drops a hive; the hive turns into a swarm on
 * landing, and the swarm creates its bees and picks one target for life. A sting takes energy from
 * the controller, and own_step ends the round early once none is left. The looping buzz is shared
 * by all swarms, so the last one to go has to stop it.
 */
#include "challenges/bee_attack/bee_attack.hpp"

#include <algorithm>

#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::challenges {

namespace {

// The forest's road: a square of three by three lanes, its four corners, four tees and the
// cross in the middle, in columns 1 to 5 and rows 2 to 6; everything round it is closed,
// so the hero keeps to the road, and so is the top row under the banner.
const BoardLayout board_layout{{
                                   "######",
                                   "######",
                                   "#r-T-7",
                                   "#|#|#|",
                                   "#}-+-{",
                                   "#|#|#|",
                                   "#L-^-J",
                                   "######",
                               },
                               1,
                               2};

// Starts from the shared challenge fields, so that registering this kind with its own list does
// not lose them.
std::vector<FieldAccess> bee_attack_fields() {
    std::vector<FieldAccess> f = challenge_fields();
    f.push_back(field("bees_avoided", &BeeAttack::bees_avoided));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<BeeAttack, Challenge>({.fields = bee_attack_fields()});
    ok = register_kind<ChallengeBeeHive, Entity>(
             {.fields = {field("height", &ChallengeBeeHive::height), field("z_speed", &ChallengeBeeHive::z_speed)}}) &&
         ok;
    ok = register_kind<ChallengeBeeSwarm, Entity>({.collides = {kind::challenge_player}, .fields = {}}) && ok;
    ok = register_kind<ChallengeBee, Entity>({.fields = {field("height", &ChallengeBee::height)}}) && ok;
    add_challenge_scene(scene::challenge02, board_layout, BeeAttack::kind_number);
    return ok;
}();

constexpr const char* buzz = "sfx_bee_hive";

}  // namespace

const ChallengeRules& bee_attack_rules() {
    // Static because each controller keeps only a pointer to these rules; they must outlive every
    // scene.
    static const ChallengeRules r{.number = 2,
                                  .scene = scene::challenge02,
                                  .title_key = "WM_challenge02",
                                  .description_key = "CH_challenge02desc",
                                  .sheet = 62,
                                  .limit_seconds = {20, 25, 30, 40},
                                  .hero_speed = 4,
                                  .swap_cursor = false,
                                  .spawner = true,
                                  .display = Display::hearts,
                                  .result_key = "CH_challengeresults02"};
    return r;
}

// --- the controller ---

BeeAttack::BeeAttack() { rules = &bee_attack_rules(); }

void BeeAttack::on_create() {
    energy = max_energy = hearts;
    bees_avoided = 0;
    Challenge::on_create();
}

void BeeAttack::spawn() {
    const double a = rng().whole(0, 3), b = rng().whole(0, 3);
    const double u = rng().whole(-32, 32), v = rng().whole(-32, 32);
    // Picks a cell of 128 pixels and shifts the hive off its centre. With a = 1, b = 2, u = -10
    // and v = 20 it lands at (310, 724).
    rt().create<ChallengeBeeHive>(192 + 128 * a + u, 448 + 128 * b + v);
}

void BeeAttack::own_step() {
    // Losing goes through the ordinary end: the clock is cut to its last frame and runs out by
    // itself. A clock already at 1 is left alone, so it is not set again on every step.
    if (energy <= 0 && timer(timer_clock) > 1) set_timer(timer_clock, 1);
}

void BeeAttack::removals() {
    remove_all(ChallengeBeeSwarm::kind_number);
    remove_all(ChallengeBeeHive::kind_number);
}

// --- the hive ---

void ChallengeBeeHive::on_step() {
    // The height drops by the present speed before the speed grows. From 64 pixels at rest, 51
    // steps cover 63.75, so the 52nd reaches the ground; the clamp keeps the height from going
    // below it.
    height = std::max(0.0, height - z_speed);
    z_speed += 0.05;
    // Hives further down the screen get a smaller depth and are drawn in front.
    depth = -y;
    if (height > 0) return;
    rt().create<ChallengeBeeSwarm>(x, y);
    worlds::hit_effect_at(x, y);
    destroy();
}

void ChallengeBeeHive::on_draw() {
    // The shadow stays at the landing point while the hive is drawn `height` above it, which shows
    // the player where it will come down.
    gfx::draw_sprite(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, x, y);
    gfx::draw_sprite(sprite_index, 0, x, y - height);
}

// --- the swarm ---

ChallengeBeeSwarm::ChallengeBeeSwarm() {
    // The swarm draws nothing itself, so its touch area is set by hand for the overlap test in
    // on_step.
    mask.shape = Mask::Shape::circle;
    mask.radius = 24;
}

void ChallengeBeeSwarm::on_create() {
    if (auto* c = dynamic_cast<BeeAttack*>(the_challenge())) c->bees_avoided += 1;
    for (int i = 0; i < bees; ++i) {
        const double dx = rng().whole(-32, 32), dy = rng().whole(-32, 32);
        rt().create<ChallengeBee>(x + dx, y + dy);
    }
    Entity* hero = rt().nearest(x, y, kind::challenge_player);
    Entity* foe = rt().nearest(x, y, kind::enemy);
    if (!hero && !foe) {
        destroy();
        return;
    }
    // Distances are measured between shapes, not centres, and a tie goes to the hero.
    const bool hero_nearer =
        hero && (!foe || worlds::shape_distance(*this, *hero) <= worlds::shape_distance(*this, *foe));
    target = hero_nearer ? hero : foe;
    set_timer(life_timer, life);
    // One loop serves all swarms; starting it again for each would stack the sound.
    if (!mixer().is_playing(buzz)) mixer().play(buzz, 0.5, true);
}

void ChallengeBeeSwarm::on_timer(int n) {
    if (n == life_timer) destroy();
}

void ChallengeBeeSwarm::on_step() {
    Entity* t = target.get();
    // The target is never chosen anew, so a swarm whose target is gone flies on until its life
    // timer ends it.
    if (!t) return;  // it drifts on with its last speed
    worlds::accelerate_toward(*this, t->x, t->y, 0.05);
    speed = std::clamp(speed, 0.0, 5.0);
    // Only the hero can be stung; a swarm after a foe just follows it. The kind test also makes
    // the cast below valid.
    if (t->kind() != kind::challenge_player || !Runtime::overlaps(*this, *t)) return;
    auto* hero = static_cast<ChallengePlayer*>(t);
    if (Challenge* c = the_challenge()) c->energy -= 1;
    if (hero->hit_sparks.exists()) {
        hero->hit_sparks.set_region(hero->x - 32, hero->x + 32, hero->y - 32, hero->y + 32,
                                    gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
        hero->hit_sparks.burst(20);
    }
    hero->tint_red = 1;
    hurt_cue(hero->x, hero->y);
    // Going at once limits a swarm to a single sting; otherwise it would take a heart on every
    // step of the overlap.
    destroy();
}

void ChallengeBeeSwarm::on_destroy() {
    int others = 0;
    rt().each(kind::challenge_bee_swarm, [&](Entity& s) {
        // This swarm may still be listed while it is being destroyed, and others may be dying in
        // the same pass, so neither is counted.
        if (&s != this && s.alive()) ++others;
    });
    if (others == 0) mixer().stop(buzz);
}

void ChallengeBeeSwarm::on_scene_end() { mixer().stop(buzz); }

// --- one bee ---

void ChallengeBee::on_create() {
    sprite_index = sprites().get("spr_bee", 8, 8, 2);
    image_speed = 1;
    height = rng().whole(8, 32);
    // The bee joins whichever swarm is nearest to where it appears, which with swarms close
    // together need not be the one that made it.
    if (Entity* s = rt().nearest(x, y, kind::challenge_bee_swarm)) swarm = s->id();
}

void ChallengeBee::on_draw() {
    // Higher bees look slightly larger: 1.04 times at height 8, 1.16 at 32. The horizontal scale
    // is multiplied in to keep the way the bee faces.
    const double scale = 1 + height * 0.005;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * scale, scale, 0, gfx::c_white, 1);
}

}  // namespace pelg::challenges
