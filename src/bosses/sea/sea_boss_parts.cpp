/*
 * Runs the wound, the tentacles and the ink blobs of the sea boss, which meet in the boss's own
 * `energy`, `state` and tint, reached through `the_sea_boss()`. Taps on the open wound and the
 * deaths of tentacles drain that energy. A tentacle place passes between two kinds: the underwater
 * one slides to its goal, creates the surfaced one there and destroys itself. Travellers and blobs
 * share one motion, with `goal_lerp` running from 0 to 1 between the old point and the goal, and 1
 * meaning at rest. Marks such as `shield` must be set after creation, because `on_create` resets
 * them.
 */
#include "bosses/sea/sea_boss_parts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "board/tile_occupants.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::sea {

namespace {

std::vector<FieldAccess> tentacle_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("spike_phase", &SeaBossTentacle::spike_phase));
    return f;
}

// Each `register_kind` call stands before `&& ok`, so a failed registration does not short-circuit
// the ones after it.
const bool registered = [] {
    bool ok = register_kind<SeaBossWound, Entity>(
        {.fields = {field("open_wound", &SeaBossWound::open_wound), field("touch_num", &SeaBossWound::touch_num),
                    field("scale_lerp", &SeaBossWound::scale_lerp), field("tint_red", &SeaBossWound::tint_red),
                    field("stun_index", &SeaBossWound::stun_index)}});
    ok = register_kind<SeaBossTentacle, foes::Enemy>({.collides = {kind::chest}, .fields = tentacle_fields()}) && ok;
    ok = register_kind<SeaBossTentacleUnderwater, Entity>(
             {.fields = {field("old_x", &SeaBossTentacleUnderwater::old_x),
                         field("old_y", &SeaBossTentacleUnderwater::old_y),
                         field("goal_x", &SeaBossTentacleUnderwater::goal_x),
                         field("goal_y", &SeaBossTentacleUnderwater::goal_y),
                         field("goal_lerp", &SeaBossTentacleUnderwater::goal_lerp),
                         field("spike", &SeaBossTentacleUnderwater::spike),
                         field("shield", &SeaBossTentacleUnderwater::shield)}}) &&
         ok;
    ok = register_kind<SeaBossOil, Entity>(
             {.fields = {field("old_x", &SeaBossOil::old_x), field("old_y", &SeaBossOil::old_y),
                         field("goal_x", &SeaBossOil::goal_x), field("goal_y", &SeaBossOil::goal_y),
                         field("goal_lerp", &SeaBossOil::goal_lerp)}}) &&
         ok;
    return ok;
}();

SpriteId wound_picture() { return sprites().get("spr_sea_boss_wound", 24, 24, 3); }
SpriteId stars_picture() { return sprites().get("spr_sea_boss_stars", 32, 12, 4); }
SpriteId tentacle_picture() { return sprites().get("spr_sea_boss_tentacle", 32, 32, 7); }
SpriteId under_picture() { return sprites().get("spr_sea_boss_tentacle_underwater", 32, 32, 2); }
SpriteId oil_picture() { return sprites().get("spr_sea_boss_oil", 80, 80, 3); }

// Green and blue fall together as the share rises: 0 gives white, 0.4 gives (255, 153, 153), and 1
// or more gives pure red.
gfx::Colour white_to_red(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    const int fade = static_cast<int>(std::lround(255 * (1 - t)));
    return gfx::make_colour_rgb(255, fade, fade);
}

bool boss_in(std::initializer_list<int> states) {
    const SeaBoss* b = the_sea_boss();
    if (!b) return false;
    for (int s : states)
        if (whole_as<int>(b->state) == s) return true;
    return false;
}

// Removes every surfaced and every travelling tentacle (the wound's dives start a new ring).
void remove_all_tentacles() {
    // The list is complete before the first `destroy`, so nothing is destroyed during the walk
    // over the instances. Tentacles swept here with energy left cost the boss nothing, see
    // `SeaBossTentacle::on_destroy`.
    std::vector<Entity*> all;
    rt().each(SeaBossTentacle::kind_number, [&](Entity& e) { all.push_back(&e); });
    rt().each(SeaBossTentacleUnderwater::kind_number, [&](Entity& e) { all.push_back(&e); });
    for (Entity* e : all) e->destroy();
}

// A dive from the open wound: the boss to its new place, a ring of shields along with it.
void wound_dive(SeaBoss& b, double first_x, int steps) {
    const auto goal = dive_goal(first_x, steps, rt().view().h);
    Entity* travel = b.dive_to(goal[0], goal[1]);
    // This has to come before the loop below, since it would remove the new ring as well. Each new
    // tentacle starts at its offset from the travel object and gets the same offset from the goal,
    // so the ring keeps its shape on the way.
    remove_all_tentacles();
    for (const auto& o : ring_offsets) {
        auto* t = rt().create<SeaBossTentacleUnderwater>(travel->x + o[0], travel->y + o[1]);
        t->send_to(goal[0] + o[0], goal[1] + o[1]);
        t->shield = 1;
    }
}

}  // namespace

SeaBossWound* the_wound() { return static_cast<SeaBossWound*>(rt().first(SeaBossWound::kind_number)); }

// --- sea_boss_wound ---

SeaBossWound::SeaBossWound() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = mask.top = -40;
    mask.right = mask.bottom = 40;
}

void SeaBossWound::on_create() {
    open_wound = 0;
    touch_num = taps;
    scale_lerp = 2;
    tint_red = 0;
    stun_index = 0;
    sprite_index = wound_picture();
    image_speed = 0;
    image_index = 0;
    particles = particle_horde_barrier(*this);
    particles.set_region(x - 96, x + 96, y - 96, y + 96, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::centre);
}

// A closed wound only answers with the refusal sound. On the open one, twelve taps at 5 take 60
// from the boss in all.
void SeaBossWound::tap() {
    if (open_wound != 1) {
        audio_play("sfx_boss_kraken_hurt_deny");
        return;
    }
    SeaBoss* b = the_sea_boss();
    if (!b) return;
    b->energy -= tap_damage;
    b->tint_red = 0.4;
    audio_play("sfx_boss_kraken_hurt");
    play_haptic(43);
    show_damage_points(x, y, tap_damage, false);
    tint_red = 0.5;
    scale_lerp = 0;
    touch_num -= 1;
    // Counting down from 12, the fourth tap leaves 8 and the eighth leaves 4; both make the boss
    // dive with a shielded ring. Neither dive resets the count here, so the twelfth tap still ends
    // the series.
    if (touch_num == 8) wound_dive(*b, 256, 2);
    else if (touch_num == 4) wound_dive(*b, 128, 4);
    else if (touch_num <= 0) {
        // The count is refilled for the next opening, and the wound shuts so that taps during the
        // paralysis are refused.
        touch_num = taps;
        open_wound = 0;
        audio_play("sfx_boss_kraken_scream", 0.6);
        b->set_timer(3, paralysis_frames);
        b->state = paralysed;
        // Taken after `tap_damage` has been subtracted above, so this tap's own loss is not
        // mistaken for a hit during the paralysis.
        b->paralysis_energy = b->energy;
        b->tentacles_go_under();
        show_line(text_get("LV_seabossvulnerable"));
    }
}

void SeaBossWound::on_end_step() {
    SeaBoss* b = the_sea_boss();
    depth = -(y + 500);
    // A boss without energy shuts its wound, so later taps cost it nothing more.
    if (b && b->energy <= 0) open_wound = 0;
    if (open_wound == 1) {
        // The picture moves between frame 0 (closed) and 2 (open) by 0.2 a step, about ten steps
        // either way.
        image_index = std::min(2.0, image_index + 0.2);
        particles.set_region(x - 30, x + 30, y - 64, y + 64, gfx::EmitterShape::ellipse,
                             gfx::EmitterDistribution::centre);
        particles.burst(-2);
    } else {
        image_index = std::max(0.0, image_index - 0.2);
        particles.set_region(x - 4, x + 4, y - 48, y + 48, gfx::EmitterShape::rectangle,
                             gfx::EmitterDistribution::even);
        particles.burst(-6);
    }
    if (b && b->state == paralysed) {
        particles.set_region(x - 128, x + 128, y - 64, y + 192, gfx::EmitterShape::ellipse,
                             gfx::EmitterDistribution::centre);
        particles.burst(-6);
    }
    // A tap restarts this wobble at 0. It swells to 1.2 at 0.5, shrinks to 0.8 at 1.5 and ends at
    // exactly 1 after eight steps; only then does the wound follow the boss's vertical scale
    // again.
    if (scale_lerp < 2) {
        image_xscale = image_yscale = 1 + 0.2 * std::sin(std::numbers::pi * scale_lerp);
        scale_lerp = std::min(2.0, scale_lerp + 0.25);
        if (scale_lerp >= 2) image_xscale = image_yscale = 1;
    } else if (b) {
        image_yscale = b->image_yscale;
    }
    if (b) {
        x = b->x;
        const int f = b->shown_frame();
        // The height above the boss depends on the frame it shows, so the wound stays in place on
        // the picture as that changes.
        y = b->y - (f == 1 ? 92 : f == 2 ? 84 : 96);
    }
    image_blend = white_to_red(tint_red);
    tint_red = std::max(0.0, tint_red - 0.05);
}

void SeaBossWound::on_pressed(const TouchEvent&) {
    if (worlds::input_on()) tap();
}

void SeaBossWound::on_destroy() { particles.free(); }
void SeaBossWound::on_scene_end() { particles.free(); }

void SeaBossWound::on_draw() {
    const SeaBoss* b = the_sea_boss();
    // The parked boss stands at x -500 and the wound follows it there, so nothing is drawn during
    // a dive.
    if (!b || b->x <= 0) return;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, 1);
    if (b->state == paralysed) {
        gfx::draw_sprite(stars_picture(), stun_index, x, y + 64);
        // The stars advance with each draw, and their four frames repeat every twenty draws.
        stun_index = std::fmod(stun_index + 0.2, 4.0);
    }
}

// --- sea_boss_tentacle ---

SeaBossTentacle::SeaBossTentacle() {
    // The mask lies almost wholly above the origin, from 96 pixels over it to 8 below.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -40;
    mask.right = 40;
    mask.top = -96;
    mask.bottom = 8;
}

void SeaBossTentacle::on_create() {
    foes::Enemy::on_create();
    sprite_index = tentacle_picture();
    image_speed = 0.1;
    spike_phase = 0;
}

// The end of the spike timer gives the tentacle its normal animation and its attack back. Timers
// not handled here go to `Enemy`.
void SeaBossTentacle::on_timer(int n) {
    if (n == tile_timer) {
        board::object_check_tile(*this, board::CheckTile::open);
    } else if (n == spike_timer) {
        image_speed = 0.1;
        attack_possible = 1;
        image_index = 0;
    } else {
        foes::Enemy::on_timer(n);
    }
}

void SeaBossTentacle::on_step() {
    foes::Enemy::on_step();
    // The base step may have ended this tentacle, in which case the rest must not run.
    if (!alive()) return;
    if (const SeaBoss* b = the_sea_boss()) {
        double face_x = b->x;
        // While the boss is parked its x says nothing about where it is, so the travel object's x
        // is used. Without one the tentacle's own x stands in, which leaves its facing unchanged.
        if (b->x <= 0) {
            const Entity* travel = rt().first(SeaBossUnderwater::kind_number);
            face_x = travel ? travel->x : x;
        }
        if (x > face_x) image_xscale = -1;
        else if (x < face_x) image_xscale = 1;
    }
    // Repeated each step while the spike timer runs, so the attack stays off; frames 5 and 6
    // alternate about every twenty steps.
    if (spiked()) {
        attack_possible = 0;
        image_speed = 0;
        spike_phase = std::fmod(spike_phase + 0.05, 2.0);
        image_index = 5 + std::floor(spike_phase);
    }
}

void SeaBossTentacle::on_collision(Entity& other) {
    if (other.is(kind::chest)) {
        // The chest is dealt with here and never reaches the base collision.
        if (loot::smash_chest(other)) worlds::hit_effect_at(x, y);
        return;
    }
    foes::Enemy::on_collision(other);
}

void SeaBossTentacle::on_destroy() {
    foes::Enemy::on_destroy();
    if (energy > 0) return;  // sent under or swept by the boss: it costs nothing
    if (SeaBoss* b = the_sea_boss()) {
        // Only a tentacle whose own energy ran out gets this far; eight of them cost the boss 160.
        b->energy -= kill_cost;
        b->tint_red = 0.6;
        audio_play("sfx_boss_kraken_scream");
    }
}

// --- sea_boss_tentacle_underwater ---

void SeaBossTentacleUnderwater::on_create() {
    goal_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    image_speed = 0.05;
    sprite_index = under_picture();
    depth = 40;
    spike = shield = 0;
    bool twin = false;
    // Another traveller at exactly the same point has already made its splash, so a second one
    // there stays silent.
    rt().each(kind_number, [&](Entity& e) {
        if (&e != this && e.x == x && e.y == y) twin = true;
        return !twin;
    });
    if (!twin) {
        splash_drops(x, y + 32, 4, 45, 64, 2, 2);
        big_splash_sound();
    }
}

// Starts from the present position, so a call in the middle of a journey bends it without a jump.
void SeaBossTentacleUnderwater::send_to(double gx, double gy) {
    old_x = x;
    old_y = y;
    goal_x = gx;
    goal_y = gy;
    goal_lerp = 0;
}

void SeaBossTentacleUnderwater::on_step() {
    if (goal_lerp >= 1) return;  // standing: it waits to be sent or surfaced
    // A journey takes about twenty steps whatever its length: from x 100 to 500, the first step
    // reaches 120. The clamp makes it end on the goal.
    goal_lerp = std::min(1.0, goal_lerp + 0.05);
    x = old_x + (goal_x - old_x) * goal_lerp;
    y = old_y + (goal_y - old_y) * goal_lerp;
    if (goal_lerp < 1 || timer(0) >= 1) return;
    // Decided once, on arrival, by the boss's state at that moment. In these three states it waits
    // 30 frames and then rises with a shake of the view; otherwise, or with no boss, it rises at
    // once without one.
    if (boss_in({tentacles_rise, dive, wound_open})) set_timer(0, 30);
    else surface(false);
}

SeaBossTentacle* SeaBossTentacleUnderwater::surface(bool shake) {
    if (shake) worlds::shake_view(20);
    auto* t = rt().create<SeaBossTentacle>(x, y);
    if (spike == 1) t->set_timer(SeaBossTentacle::spike_timer, dive_spike_frames);
    // Set after the spike time, so a tentacle marked with both keeps the far longer shield.
    if (shield == 1) t->set_timer(SeaBossTentacle::spike_timer, shield_frames);
    // Turns the attack off at once instead of leaving it on until the tentacle's first step.
    if (t->spiked()) t->attack_possible = 0;
    if (Entity* m = rt().at_point(x, y, kind::tile_occupy)) m->destroy();
    // The splash comes from `on_destroy`, so none is made here.
    destroy();
    return t;
}

void SeaBossTentacleUnderwater::on_timer(int n) {
    if (n == 0) surface(true);
}

void SeaBossTentacleUnderwater::on_destroy() {
    splash_drops(x, y + 32, 4, 45, 64, 2, 2);
    big_splash_sound();
}

// --- sea_boss_oil ---

void SeaBossOil::on_create() {
    sprite_index = oil_picture();
    image_speed = 0;
    image_index = static_cast<double>(rng().whole(0, 2));
    image_xscale = 0.25;
    image_angle = 90.0 * static_cast<double>(rng().whole(0, 3));
    goal_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    depth = -3000;
}

void SeaBossOil::throw_to(double gx, double gy) {
    old_x = x;
    old_y = y;
    goal_x = gx;
    goal_y = gy;
    goal_lerp = 0;
}

void SeaBossOil::on_step() {
    if (goal_lerp >= 1) return;
    goal_lerp = std::min(1.0, goal_lerp + 0.05);
    x = old_x + (goal_x - old_x) * goal_lerp;
    y = old_y + (goal_y - old_y) * goal_lerp;
    // The blob grows as it flies: scale 0.25 at the start, 2 halfway and 4 on landing.
    image_xscale = image_yscale = std::max(0.25, 4 * goal_lerp);
    if (goal_lerp < 1) return;
    paint_landed();
    // It is painted once, as later steps return at the top. The blob is hidden but not destroyed,
    // since the ink overlay counts the landed ones and removes them itself.
    visible = false;
}

// The layer is a quarter of the view's size and is drawn four times as large, so position and
// scale are divided by 4: a blob landing at (400, 640) with scale 4 is painted at (100, 160) with
// scale 1 and shows up unchanged. Without a boss nothing is painted.
void SeaBossOil::paint_landed() {
    if (SeaBoss* b = the_sea_boss())
        b->paint_on_ink(sprite_index, image_index, x / 4, y / 4, 1, image_angle, image_alpha, gfx::Blend::normal);
}

void SeaBossOil::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, gfx::c_white,
                         image_alpha);
}

}  // namespace pelg::bosses::sea
