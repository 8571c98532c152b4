/*
 * Places treasure chests on a dark board and turns them into points. The controller's spawn puts a
 * chest on a tile, the hero's touch starts its animation, the animation's end replaces it with
 * jewels, and collected jewels raise the points that won() compares with the target. An opened
 * chest also reaches back to the controller to reset its spawn timer. The darkness surface belongs
 * to the controller from its creation to the scene's end and is repainted in the overlay, with
 * holes at the current places of the hero and the chests.
 */
#include "challenges/in_the_dark/in_the_dark.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/scene_life.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/settings_globals.hpp"

namespace pelg::challenges {

namespace {

// The cave: no tile is fixed; every cell holds the random piece its tile rolls.
const BoardLayout board_layout{{
                                   "      ",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                               },
                               2,
                               4};

// Runs during static initialisation, before a scene can ask for these kinds. Each later
// register_kind call stands left of && ok, so it runs even when an earlier one returned false;
// with ok first, one failure would skip it.
const bool registered = [] {
    bool ok = register_challenge<InTheDark>();
    ok = register_kind<ChallengeChest, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("active", &ChallengeChest::active), field("jewels", &ChallengeChest::jewels)}}) &&
         ok;
    ok = register_kind<ChallengeMagneticJewel, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("height", &ChallengeMagneticJewel::height),
                         field("z_speed", &ChallengeMagneticJewel::z_speed),
                         field("fric", &ChallengeMagneticJewel::fric),
                         field("magnetic", &ChallengeMagneticJewel::magnetic),
                         field("sparkle_img", &ChallengeMagneticJewel::sparkle_img)}}) &&
         ok;
    add_challenge_scene(scene::challenge03, board_layout, InTheDark::kind_number);
    return ok;
}();

constexpr gfx::Colour black = 0;

SpriteId light_picture() { return sprites().get("spr_cave_light", 128, 128, 1); }

}  // namespace

// The controller keeps only a pointer to these rules, so they live in a function static: built at
// the first call and valid for the rest of the program.
const ChallengeRules& in_the_dark_rules() {
    static const ChallengeRules r{.number = 3,
                                  .scene = scene::challenge03,
                                  .title_key = "WM_challenge03",
                                  .description_key = "CH_challenge03desc",
                                  .sheet = 63,
                                  .limit_seconds = {40, 40, 40, 40},
                                  .fixed_limit = true,
                                  .hero_speed = 3.5,
                                  .swap_cursor = true,
                                  .spawner = true,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

InTheDark::InTheDark() { rules = &in_the_dark_rules(); }

void InTheDark::on_create() {
    Challenge::on_create();
    darkness = board::cleared_surface(black, 1);
}

// Pairs with the surface made in on_create; the controller holds just its id.
void InTheDark::on_scene_end() { board::free_surface(darkness); }

void InTheDark::on_step() {
    Challenge::on_step();
    sparkle();  // from creation on, through the intro and after the end too
}

void InTheDark::sparkle() const {
    // With real() spread evenly from 0 to 1, this lets about one step in 200 through.
    if (rng().real() >= 0.005) return;
    const double w = rt().scene_state().width, h = rt().scene_state().height;
    const double x = static_cast<double>(rng().whole(0, static_cast<long long>(w)));
    const double y = static_cast<double>(rng().whole(0, static_cast<long long>(h)));
    create_named("cave_sparkle", x, y);
}

bool InTheDark::chest_place(double& x, double& y) {
    const ChallengePlayer* hero = the_challenge_player();
    // Without a hero this far-off point lets each board tile pass the distance test, so only the
    // test for another chest still counts.
    const double hx = hero ? hero->x : -10000, hy = hero ? hero->y : -10000;
    auto free_at = [&](const Entity& t) {
        // The distance must be strictly greater. With the hero at (320, 448), a tile at (576, 448)
        // is exactly 256 away and is refused, while one at (576, 576) is about 286 away and
        // passes.
        return std::hypot(t.x - hx, t.y - hy) > chest_distance && !rt().at_point(t.x, t.y, ChallengeChest::kind_number);
    };
    // Random tiles first, as many tries as the bound allows...
    for (int i = 0; i < place_tries; ++i) {
        const Entity* t = rt().random_instance(board::Tile::kind_number);
        // A board without tiles ends the search at once and leaves x and y as the caller set them.
        if (!t) return false;
        if (!free_at(*t)) continue;
        x = t->x;
        y = t->y;
        return true;
    }
    // ... then the first free tile of the board, if there is one at all.
    bool found = false;
    // The callback returns true to go on to the next tile and false to stop, so the first free
    // tile is the one kept.
    rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!free_at(t)) return true;
        x = t.x;
        y = t.y;
        found = true;
        return false;
    });
    return found;
}

// A chest that is opening still counts toward the four until its animation ends and it destroys
// itself. When no place is found, nothing is created and the next try waits for the next spawn.
void InTheDark::spawn() {
    // The spawner has re-armed with its own 120 frames; at most four chests lie on the board.
    if (rt().count(ChallengeChest::kind_number) >= max_chests) return;
    double x = 0, y = 0;
    if (chest_place(x, y)) rt().create<ChallengeChest>(x, y);
}

void InTheDark::own_overlay() {
    // The darkness shows while the clock runs and also while there are no points, which covers the
    // time before the clock starts. Once the clock is out, the board is revealed only if at least
    // one point was made.
    const bool shown = timer(timer_clock) >= 1 || points == 0;
    // If the surface cannot be readied or made the target, this frame's overlay is skipped and the
    // board is seen undarkened.
    if (!board::surface_ready(darkness, black, 1)) return;
    if (!gfx::surface_set_target(darkness)) return;
    gfx::draw_clear_alpha(black, 1);
    // The surface is solid black, so its colour has nothing to lose; the light pictures cut into
    // its opacity and so open holes in it.
    gfx::draw_set_blend_mode(gfx::Blend::subtractive);
    const SpriteId light = light_picture();
    // The surface is painted at a quarter of the board's scale and drawn four times as large
    // below. A hero at (400, 808) gets his light at (100, 200), which lands at (400, 800), 8
    // pixels above his own point.
    if (const ChallengePlayer* p = the_challenge_player())
        gfx::draw_sprite_ext(light, 0, p->x / 4, (p->y - 8) / 4, 1, 1, 0, gfx::c_white, 1);
    rt().each(ChallengeChest::kind_number, [&](Entity& c) {
        gfx::draw_sprite_ext(light, 0, c.x / 4, (c.y - 8) / 4, 0.25, 0.25, 0, gfx::c_white, 0.6);
    });
    // Blend mode and target must both be put back before the surface is drawn, or it would be
    // drawn subtractively and onto itself.
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    gfx::surface_reset_target();
    if (shown) gfx::draw_surface_ext(darkness, 0, 0, 4, 4, 0, gfx::c_white, 1);
}

// --- the chest ---

double ChallengeChest::jewels_for(double difficulty) {
    // The cast drops the fraction, so 3.9 reads as 3. Difficulty 2 and values not listed here take
    // the default of 30.
    switch (static_cast<int>(difficulty)) {
    case 1:
        return 40;
    case 3:
        return 20;
    case 4:
        return 15;
    default:
        return 30;
    }
}

void ChallengeChest::on_create() {
    sprite_index = sprites().get("spr_chest", 32, 32, 6);
    // Holds the chest on its first, closed picture until on_collision starts the animation.
    image_speed = 0;
    image_index = 0;
    active = 0;
    jewels = jewels_for(settings_globals().difficulty);
    set_timer(0, 1);
    create_named("enemy_death", x, y);
}

void ChallengeChest::on_timer(int n) {
    if (n == 0) board::object_check_tile(*this, board::CheckTile::open);
}

void ChallengeChest::on_step() { depth = -y; }

void ChallengeChest::on_collision(Entity& other) {
    // The hero can overlap the chest for many steps; without the active test each of them would
    // replay the sound and push the spawn timer back again.
    if (active != 0 || other.kind() != kind::challenge_player) return;
    // A hero in the air passes over the chest without opening it.
    if (static_cast<const ChallengePlayer&>(other).player_height != 0) return;
    active = 1;
    image_speed = 0.2;
    audio_play_pitch("sfx_open_chest");
    play_haptic(37);
    // Replaces whatever time was left to the next chest: 110 frames drop to 60, but 10 frames rise
    // to 60.
    if (Challenge* c = the_challenge()) c->set_timer(Challenge::timer_spawn, InTheDark::reopen_delay);
}

void ChallengeChest::on_animation_end() {
    if (active != 1 || !alive()) return;
    // The bound is inclusive, so a value of 30 runs i from 0 to 30 and makes 31 jewels.
    for (int i = 0; i <= static_cast<int>(jewels); ++i) rt().create<ChallengeMagneticJewel>(x, y);
    destroy();
}

// --- the magnetic jewel ---

ChallengeMagneticJewel::ChallengeMagneticJewel() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -12;
    mask.right = 12;
    mask.top = -12;
    mask.bottom = 12;
}

void ChallengeMagneticJewel::on_create() {
    Item::on_create();  // the pickup's throw
    sprite_index = sprites().get("spr_jewel", 16, 16, 8);
    image_speed = 0;
    image_index = rng().whole(0, 7);
    sparkle_img = 3;
    // The random first wait keeps the jewels of one burst from sparkling in step.
    set_timer(0, rng().whole(1, 240));
    set_timer(pull_timer, pull_after);
}

void ChallengeMagneticJewel::on_timer(int n) {
    if (n == pull_timer) magnetic = 1;
    if (n == 0) {
        sparkle_x = rng().whole(-16, 16);
        sparkle_y = rng().whole(-16, 16);
        sparkle_img = 0;
    }
}

void ChallengeMagneticJewel::on_step() {
    speed = speed > 0.01 ? speed - fric : 0;  // 1
    depth = -y;                               // 2
    height += z_speed;                        // 3
    z_speed -= 0.2;
    // On landing the bounce follows the ground speed: 2 gives an upward speed of 3, while 4 would
    // give 6 and is held to 5. A jewel without speed gets no bounce and is just kept at height 0.
    if (height < 0) {
        height = 0;
        if (speed > 0) z_speed = std::clamp(1.5 * speed, -5.0, 5.0);
    }
    if (magnetic == 1) {  // 4
        // Each step adds 0.5 percent of the offset to the hero, so a jewel 200 pixels to his left
        // gains 1 in horizontal speed. The pull weakens as it comes near.
        if (const ChallengePlayer* p = the_challenge_player())
            set_motion(hspeed() + (p->x - x) * 0.005, vspeed() + (p->y - y) * 0.005);
    }
    // Comes after the pull, so that a jewel far from the hero cannot leave this step faster than
    // 15.
    speed = std::clamp(speed, -15.0, 15.0);  // 5
    if (timer(0) < 1) {                      // 6
        // A sparkle set to 0 by on_timer reaches 3 after six steps, and only then is the next one
        // timed.
        sparkle_img = std::min(3.0, sparkle_img + 0.5);
        if (sparkle_img >= 3) set_timer(0, rng().whole(60, 240));
    }
}

void ChallengeMagneticJewel::on_collision(Entity& other) {
    if (!alive() || other.kind() != kind::challenge_player) return;
    const auto& hero = static_cast<const ChallengePlayer&>(other);
    // There are two ways to be collected: nearly still with the hero on the ground, or already
    // pulled and below 32 in height, where the hero may be in the air. A jewel thrown out fast
    // therefore cannot be taken in its first 20 frames.
    const bool resting = speed < 1 && hero.player_height == 0;
    const bool pulled = magnetic == 1 && height < reach_height;
    if (!resting && !pulled) return;
    add_points(1);
    play_haptic(26);
    audio_play_pitch("sfx_collect_jewel");
    destroy();
}

void ChallengeMagneticJewel::on_draw() {
    Item::on_draw();
    if (sparkle_img < 3)
        gfx::draw_sprite(sprites().get("spr_sparkle", 7, 7, 3), sparkle_img, x + sparkle_x, y + sparkle_y - height);
}

}  // namespace pelg::challenges
