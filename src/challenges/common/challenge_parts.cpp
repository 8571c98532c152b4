/*
 * Implements two small timer-driven entities, a counter on the overlay and a jewel on the board.
 * The counter moves `points` into `jewels` one at a time: its step arms timer 0, and the timer's
 * tick does the move and plays the sound. The jewel's step handles fall, fade and sparkle, while
 * its collision with the hero pays its worth to the challenge and destroys it. The jewel's sprite
 * doubles as its value, so look and worth change together.
 */
#include "challenges/common/challenge_parts.hpp"

#include <algorithm>
#include <string>

#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::challenges {

namespace {

const bool registered = [] {
    bool ok = register_kind<ChallengePurse, Entity>(
        {.fields = {field("jewels", &ChallengePurse::jewels), field("points", &ChallengePurse::points)}});
    // The call stands before `&& ok`, so this kind is registered even if the first registration
    // failed.
    ok = register_kind<ChallengeDropJewel, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("height", &ChallengeDropJewel::height), field("z_speed", &ChallengeDropJewel::z_speed),
                         field("sparkle_img", &ChallengeDropJewel::sparkle_img)}}) &&
         ok;
    return ok;
}();

SpriteId middle_jewel() { return sprites().get("spr_middle_jewel", 16, 16, 8); }
SpriteId big_jewel() { return sprites().get("spr_big_jewel", 16, 16, 8); }

constexpr const char* jewel_sound = "sfx_collect_jewel";
// The count's digits on the purse's plate: whole glyphs side by side from 40 pixels in.
constexpr double digit_left = 40, digit_step = 32;

}  // namespace

// --- the purse ---

void ChallengePurse::on_create() {
    sprite_index = sprites().get("spr_challenge_purse", 36, 24, 1);
    image_speed = 0;
    visible = true;
}

// The timer is armed only when idle and something is left to count, so the counting stops by
// itself at zero points.
void ChallengePurse::on_step() {
    if (timer(0) < 1 && points > 0) set_timer(0, 1);
}

void ChallengePurse::on_timer(int n) {
    if (n == 0) tick();
}

// From 997 jewels and 5 points, two ticks reach 999 and the remaining 3 points are dropped.
void ChallengePurse::tick() {
    jewels += 1;
    points -= 1;
    audio_play(jewel_sound);
    // The cap is reached, not only met: a pocket already full shows 999 and stops at once.
    if (jewels >= cap) {
        points = 0;
        jewels = cap;
    }
}

void ChallengePurse::on_draw_overlay() {
    gfx::draw_sprite(sprite_index, 0, x, y);
    // The clamp keeps the text within three digits and the padding fills it up, 7 becoming "007",
    // so the loop below can read exactly three characters.
    std::string count = std::to_string(static_cast<int>(std::clamp(jewels, 0.0, cap)));
    while (count.size() < 3) count.insert(0, 1, '0');
    const SpriteId digits = sprites().get("spr_digits", 8, 8, 15);
    for (std::size_t i = 0; i < 3; ++i)
        gfx::draw_sprite(digits, count[i] - '0', x + digit_left + digit_step * static_cast<double>(i), y + 64);
}

// --- the falling jewel ---

ChallengeDropJewel::ChallengeDropJewel() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -16;
    mask.right = 16;
    mask.top = -16;
    mask.bottom = 16;
}

void ChallengeDropJewel::on_create() {
    sprite_index = middle_jewel();
    image_speed = 0;
    image_index = rng().whole(0, 7);
    image_alpha = 0;
    height = start_height;
    z_speed = 0;
    sparkle_img = 3;
    set_timer(0, rng().whole(1, 240));
}

void ChallengeDropJewel::make_big() { sprite_index = big_jewel(); }

// Any sprite but the big jewel's counts as the middle worth.
double ChallengeDropJewel::worth() const { return sprite_index == big_jewel() ? big_worth : middle_worth; }

// From 128 pixels at rest, the jewel comes within the hero's reach on the 32nd step and lands on
// the 37th.
void ChallengeDropJewel::on_step() {
    height += z_speed;
    z_speed -= 0.2;
    if (height < 0) {
        height = 0;
        z_speed = 0;
    }
    image_alpha = std::min(1.0, image_alpha + 0.05);
    depth = -y;
    // A sparkle runs from 0 to 3 in six steps of 0.5; only then is the timer set for the next one.
    if (timer(0) < 1) {
        sparkle_img = std::min(3.0, sparkle_img + 0.5);
        if (sparkle_img >= 3) set_timer(0, rng().whole(60, 240));
    }
}

void ChallengeDropJewel::on_timer(int n) {
    if (n != 0) return;
    sparkle_x = rng().whole(-16, 16);
    sparkle_y = rng().whole(-16, 16);
    sparkle_img = 0;
}

// The height test lets the hero pass under a jewel still in the air. The `alive()` test keeps one
// already destroyed from paying twice.
void ChallengeDropJewel::on_collision(Entity& other) {
    if (other.kind() != kind::challenge_player || height >= reach_height || !alive()) return;
    add_points(worth());
    audio_play(jewel_sound);
    destroy();
}

void ChallengeDropJewel::on_draw() {
    // Height enlarges the picture as well as lifting it: 1.64 times at 128 pixels, plain size on
    // the ground.
    const double scale = 1 + height * 0.005;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, scale, scale, 0, gfx::c_white, image_alpha);
    if (sparkle_img < 3)
        gfx::draw_sprite_ext(sprites().get("spr_sparkle", 7, 7, 3), sparkle_img, x + sparkle_x, y + sparkle_y - height,
                             1, 1, 0, gfx::c_white, image_alpha);
}

}  // namespace pelg::challenges
