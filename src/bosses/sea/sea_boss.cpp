/*
 * Runs the kraken fight as a state machine driven by timer 10: when it fires, `decide` picks the
 * next state and `enter` sets it up, while `state_work` upholds the state's rules on each step.
 * Waves and inking start without that timer; it is set once the waves are gone or three blobs have
 * landed. For a dive the boss is parked off the scene while a `SeaBossUnderwater` travels in its
 * place and then puts it back. When no tentacle is left in either form, the wound opens. The ink
 * functions take the layer and the blob kind as arguments, so another entity can use them.
 */
#include "bosses/sea/sea_boss.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "board/board_geometry.hpp"
#include "board/scene_life.hpp"
#include "board/tile.hpp"
#include "board/tile_occupy.hpp"
#include "bosses/sea/sea_boss_parts.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "platform/services/services.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::sea {

namespace {

// The list starts from the frame's own fields, so those stay reachable by name on this boss too.
std::vector<FieldAccess> sea_boss_fields() {
    std::vector<FieldAccess> f = framed_boss_fields();
    f.push_back(field("image_id", &SeaBoss::image_id));
    f.push_back(field("image_add", &SeaBoss::image_add));
    f.push_back(field("image_spd", &SeaBoss::image_spd));
    f.push_back(field("ink_alpha", &SeaBoss::ink_alpha));
    f.push_back(field("oil_angle", &SeaBoss::oil_angle));
    f.push_back(field("paralysis_energy", &SeaBoss::paralysis_energy));
    return f;
}

const bool registered = [] {
    // `on_collision` takes whatever is not the player for a chest, so a further kind listed here
    // needs its own branch there.
    bool ok = register_kind<SeaBoss, Boss>({.collides = {kind::player, kind::chest}, .fields = sea_boss_fields()});
    // The call stands to the left of `&& ok` so that it runs even when the first registration
    // failed.
    ok = register_kind<SeaBossUnderwater, Entity>(
             {.fields = {field("old_x", &SeaBossUnderwater::old_x), field("old_y", &SeaBossUnderwater::old_y),
                         field("goal_x", &SeaBossUnderwater::goal_x), field("goal_y", &SeaBossUnderwater::goal_y),
                         field("goal_lerp", &SeaBossUnderwater::goal_lerp)}}) &&
         ok;
    return ok;
}();

// The pictures: the kraken (frames 0 and 1 calm, 2 wound side up, 3 hurt), its shadow under
// water, the wave.
SpriteId kraken_picture() { return sprites().get("spr_sea_boss", 64, 56, 4); }
SpriteId shadow_picture() { return sprites().get("spr_sea_boss_underwater", 64, 40, 2); }
SpriteId wipe_picture() { return sprites().get("spr_sea_boss_wipe", 32, 32, 1); }

// The tentacles are gathered before `f` touches one, because callers destroy them and create
// others, which would change the set while it is being walked.
void each_tentacle(const std::function<void(Entity&)>& f) {
    std::vector<Entity*> all;
    rt().each(SeaBossTentacle::kind_number, [&](Entity& e) { all.push_back(&e); });
    for (Entity* e : all) f(*e);
}

// Both forms count, because a tentacle that dives is replaced by an entity of another kind.
// Counting just the surfaced ones would make `waves`, which sends them all under, look like a
// beaten ring and open the wound.
int tentacles_left() {
    return rt().count(SeaBossTentacle::kind_number) + rt().count(kind::sea_boss_tentacle_underwater);
}

void put_marker(double x, double y) { rt().create(kind::tile_occupy, x, y); }

void end_heros_fight() {
    if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0) h->cancel_fight();
}

}  // namespace

// Columns stand 256 apart, and k = 3 falls on the boss's own (boss_x - 832 + 768 = boss_x - 64),
// which is left out as a gap. With the boss at 384 the candidates are -448, -192, 64, 320 and 576:
// the first two lie too far left and 320 is the boss's, so 64 and 576 remain.
std::vector<double> wave_row(double boss_x) {
    std::vector<double> xs;
    for (int k = 0; k < 64; ++k) {
        const double wx = boss_x - 832 + 256 * k;
        if (wx >= 768) break;
        if (wx <= -128 || wx == boss_x - 64) continue;
        xs.push_back(wx);
    }
    return xs;
}

// Goals lie on a 128-pixel grid, both ends of each draw included. With `first_x` 256 and `steps`
// 2, x is 256, 384 or 512; a view 1280 high gives 10 - 5 = 5, so y runs from 256 to 896. A view
// less than 768 high leaves the single row 256.
std::array<double, 2> dive_goal(double first_x, int steps, double view_h) {
    const long long rows = std::max(0LL, static_cast<long long>(std::floor(view_h / 128)) - 5);
    const double a = static_cast<double>(rng().whole(0, steps));
    const double b = static_cast<double>(rng().whole(0, rows));
    return {first_x + 128 * a, 256 + 128 * b};
}

// x and y are written only on success, so a caller can pass its current position and still has it
// when the answer is false.
bool free_tile_centre(double& x, double& y) {
    const double view_h = rt().view().h;
    auto usable = [&](const Entity& t) {
        return t.x >= 0 && t.x < 768 && t.y >= 128 && t.y < view_h &&
               rt().at_point(t.x, t.y, kind::tile_occupy) == nullptr;
    };
    if (rt().count(kind::tile) == 0) return false;
    for (int i = 0; i < tile_search_draws; ++i) {
        const Entity* t = rt().random_instance(kind::tile);
        if (t && usable(*t)) {
            x = t->x;
            y = t->y;
            return true;
        }
    }
    // Every tile in turn: a board full of markers ends the search instead of looping.
    bool found = false;
    // Returning false stops the walk, so the first usable tile wins.
    rt().each(kind::tile, [&](Entity& t) {
        if (!usable(t)) return true;
        x = t.x;
        y = t.y;
        found = true;
        return false;
    });
    return found;
}

// The drops stand evenly on a circle, 45 degrees apart for n = 8, and each flies outward along its
// own angle. The sine is subtracted because y grows downward. An n of 0 makes nothing, since the
// division sits inside the loop.
void splash_drops(double x, double y, int n, double first, double radius, double speed, double rise) {
    for (int i = 0; i < n; ++i) {
        const double a = first + 360.0 / n * i;
        const double r = a * std::numbers::pi / 180;
        Entity* d = create_named("ruins_water_splash", x + radius * std::cos(r), y - radius * std::sin(r));
        if (!d) return;  // this build has no drops
        d->direction = a;
        d->speed = speed;
        d->set_field("z_speed", Value(rise));
    }
}

void big_splash_sound() {
    if (!mixer().is_playing("sfx_water_splash_big")) audio_play("sfx_water_splash_big");
}

SeaBoss* the_sea_boss() { return static_cast<SeaBoss*>(rt().first(SeaBoss::kind_number)); }

// --- sea_boss ---

SeaBoss::SeaBoss() {
    // The box reaches 144 up but only 40 down from the origin, so the origin sits near the
    // kraken's base; `y - 64` below is roughly its middle.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -112;
    mask.right = 112;
    mask.top = -144;
    mask.bottom = 40;
}

// Each `image_id` owns two pictures: 0 alternates between 0 and 1 as `image_add` runs from 0 to
// just under 2, while 1 gives 2 with `image_add` 0 and 3 with `image_add` 1.
int SeaBoss::shown_frame() const { return whole_as<int>(2 * image_id + std::floor(image_add)); }

bool SeaBoss::hero_fighting() {
    const hero::Hero* h = hero::the_hero();
    return h && h->player_combat != 0;
}

void SeaBoss::on_create() {
    Boss::on_create();
    energy = max_energy = sea_energy;
    attack = agility = 0;
    level = 30;
    experience = 0;
    height = 0;
    boss_hurt = "sfx_boss_kraken_hurt";
    attack_possible = 0;
    // An arriving boss gets its wait of 60 frames before the first decision from
    // `SeaBossUnderwater::on_timer`.
    state = arriving;
    phase = 0;
    initial_scream = 0;
    image_id = image_add = 0;
    image_spd = 0.05;
    image_speed = 0;
    ink_alpha = 1;
    oil_angle = 0;
    sprite_index = kraken_picture();
    ink = board::cleared_surface(gfx::c_black, 0);
    rt().create<SeaBossWound>(x, y - 128);
}

// Each tentacle is swapped for its underwater form on the same spot, so `tentacles_left` gives the
// same number before and after.
void SeaBoss::tentacles_go_under() {
    each_tentacle([](Entity& t) {
        const double tx = t.x, ty = t.y;
        t.destroy();
        rt().create<SeaBossTentacleUnderwater>(tx, ty);
    });
}

// The shadow must be created before x and y are parked, as it starts from them. It travels 64
// above the boss's origin and surfacing adds the 64 back, so a goal of y 256 puts the boss at 320.
// The markers cover the four tiles that meet at the goal (columns 192 and 320 for x 256), which
// keeps `free_tile_centre` from giving them to a tentacle.
Entity* SeaBoss::dive_to(double goal_x, double goal_y) {
    auto* travel = rt().create<SeaBossUnderwater>(x, y - 64);
    travel->old_x = travel->x;
    travel->old_y = travel->y;
    travel->goal_x = goal_x;
    travel->goal_y = goal_y;
    x = y = parked;
    end_heros_fight();
    big_splash_sound();
    for (double dx : {-64.0, 64.0})
        for (double dy : {-64.0, 64.0}) put_marker(goal_x + dx, goal_y + dy);
    return travel;
}

void SeaBoss::enter(int next) {
    state = next;
    switch (next) {
    case tentacles_rise: {
        const double px = x, py = y - 64;
        for (const auto& o : ring_offsets)
            rt().create<SeaBossTentacleUnderwater>(px, py)->send_to(px + o[0], py + o[1]);
        set_timer(10, 120);
        break;
    }
    case waves:
        image_add = 0;
        for (double wx : wave_row(x)) {
            Entity* w = rt().create<SeaWave>(wx, 64);
            w->set_vspeed(wave_speed);
        }
        end_heros_fight();
        // They stay under until `state_work` finds no wave left and brings them up.
        tentacles_go_under();
        break;
    case inking:
        clear_ink();
        // Waits on timer 10 in other states run the fade too, and an alpha left at 0 would keep
        // the new ink invisible.
        ink_alpha = 1;
        image_add = 0;
        image_spd = 0.05;
        oil_angle = static_cast<double>(rng().whole(0, 359));
        set_timer(1, 20);
        break;
    case dive: {
        const auto goal = dive_goal(256, 2, rt().view().h);
        // The order matters: the boss's landing tiles are marked before the tentacles look for
        // free ones, and the surfaced tentacles go under before the list is gathered, so that it
        // holds them all.
        dive_to(goal[0], goal[1]);
        tentacles_go_under();
        std::vector<SeaBossTentacleUnderwater*> under;
        rt().each<SeaBossTentacleUnderwater>([&](SeaBossTentacleUnderwater& t) { under.push_back(&t); });
        for (SeaBossTentacleUnderwater* t : under) {
            double tx = t->x, ty = t->y;
            // The marker claims the tile at once, so the next tentacle in the loop cannot pick it
            // as well.
            if (free_tile_centre(tx, ty)) put_marker(tx, ty);
            t->send_to(tx, ty);  // with no free tile left it rises where it stands
            t->spike = 1;
        }
        // The shadow sets timer 10 again, to 300, when it surfaces, so the next decision is then
        // counted from the boss's return.
        set_timer(10, 360);
        break;
    }
    default:
        break;
    }
}

// After the fixed opening of ring and waves, an attack never follows itself: the coin chooses
// between the other two. While the hero is in a fight the choice is put off by 10 frames at a
// time.
void SeaBoss::decide() {
    if (hero_fighting()) {
        set_timer(10, 10);
        return;
    }
    const int s = whole_as<int>(state);
    // With the last tentacle gone no new attack starts and timer 10 stays unset; `on_step` opens
    // the wound once the boss is on the surface.
    if (tentacles_left() == 0 && s > tentacles_rise && s != wound_open) return;
    const bool coin = rng().whole(0, 1) == 1;
    switch (s) {
    case arriving:
        enter(tentacles_rise);
        break;
    case tentacles_rise:
        enter(waves);
        break;
    case waves:
        enter(coin ? inking : dive);
        break;
    case inking:
        enter(coin ? waves : dive);
        break;
    case dive:
        enter(coin ? waves : inking);
        break;
    case paralysed:
        enter(dive);
        break;
    default:
        break;  // the open wound and the fallen hero wait
    }
}

// Stopping timers 10 and 1 keeps a pending decision or another blob from breaking into the state.
// The change of `state` also stops `on_step` from opening the wound again on the next frame.
void SeaBoss::open_wound() {
    if (SeaBossWound* w = the_wound()) {
        w->open_wound = 1;
        w->touch_num = SeaBossWound::taps;
    }
    state = wound_open;
    set_timer(10, -1);
    set_timer(1, -1);
    image_id = 1;
    image_add = 0;
    image_spd = 0;
    const double px = x, py = y - 64;
    for (const auto& o : ring_offsets) {
        auto* t = rt().create<SeaBossTentacleUnderwater>(px, py);
        t->send_to(px + o[0], py + o[1]);
        t->shield = 1;
    }
}

void SeaBoss::on_timer(int n) {
    switch (n) {
    case 10:
        decide();
        break;
    case 1:
        // From the 20 frames set in `enter`, blobs leave at about frames 20, 60 and 100. The next
        // firing finds three and does not rearm the timer, and the test of timer 10 blocks a throw
        // once the wait after the attack has begun.
        if (rt().count(SeaBossOil::kind_number) < 3 && timer(10) < 1) {
            throw_ink_blob(*this, SeaBossOil::kind_number, oil_angle);
            set_timer(1, 40);
        }
        break;
    case 3:
        end_stun(false);
        set_timer(10, 1);  // a paralysis always ends in a dive
        break;
    case 5:
    case 6:
        // Timer 6 removes the wound and both forms of tentacle before the shared defeat work;
        // timer 5 goes straight to that work.
        if (n == 6) {
            if (SeaBossWound* w = the_wound()) w->destroy();
            each_tentacle([](Entity& t) { t.destroy(); });
            std::vector<Entity*> under;
            rt().each(kind::sea_boss_tentacle_underwater, [&](Entity& t) { under.push_back(&t); });
            for (Entity* t : under) t->destroy();
        }
        defeat_timer(n);
        break;
    default:
        Boss::on_timer(n);
        break;
    }
}

// Of the states handled here, only `paralysed` sets `attack_possible` to 1.
void SeaBoss::state_work() {
    switch (whole_as<int>(state)) {
    case arriving:
    case tentacles_rise:
        attack_possible = 0;
        break;
    case waves:
        attack_possible = 0;
        if (rt().count(SeaWave::kind_number) > 0) {
            image_id = 0;
            image_spd = 0.2;
        } else if (timer(10) < 1) {
            // Setting the timer also closes this branch, so the tentacles are told to surface once
            // and not on each frame of the wait.
            set_timer(10, 300);
            std::vector<SeaBossTentacleUnderwater*> under;
            rt().each<SeaBossTentacleUnderwater>([&](SeaBossTentacleUnderwater& t) { under.push_back(&t); });
            for (SeaBossTentacleUnderwater* t : under) t->surface(false);
            image_spd = 0.05;
        }
        break;
    case inking:
    case dive:
        image_id = 0;
        image_spd = 0.05;
        attack_possible = 0;
        break;
    case wound_open:
        image_id = 1;
        image_add = 0;
        image_spd = 0;
        attack_possible = 0;
        break;
    case paralysed:
        image_id = 1;
        image_add = 0;
        image_spd = 0;
        // Each frame this holds, timer 3 goes back to `draining_hold`, so the paralysis ends that
        // long after the condition last held, whatever time was left before.
        if (lose_energy_wait == 1 && energy < paralysis_energy) set_timer(3, draining_hold);
        // No decision while it lasts; the one its end sets (timer 3) stands.
        if (timer(3) >= 1) set_timer(10, -1);
        attack_possible = 1;
        break;
    case hero_down:
        image_id = 1;
        image_add = 1;
        image_spd = 0;
        attack_possible = 0;
        break;
    default:
        break;
    }
}

void SeaBoss::on_step() {
    Boss::on_step();
    // The shared step can end the boss, and nothing below may run on one that is gone.
    if (!alive()) return;
    fade_block();
    if (defeated()) defeat_step();
    if (killed == 0) hero_down_and_revived(true);
    scream_once(x > 0, "sfx_boss_kraken_scream");
    // The wound rule comes before the state's work. It waits for the boss on the surface:
    // parked under water it has no tile around it for the shields to stand on.
    const int s = whole_as<int>(state);
    if (killed == 0 && x > 0 && tentacles_left() == 0 && s > tentacles_rise && s != wound_open) open_wound();
    state_work();
    // The pictures.
    if (timer(10) >= 1) {
        image_id = 0;
        image_spd = 0.05;
    }
    // This comes last so that the hurt picture (2 * 1 + 1 = 3) wins over both the state's picture
    // and the calm one of a running wait.
    if (tint_red > 0) {
        image_id = 1;
        image_add = 1;
        image_spd = 0;
    }
    // A speed of 0.05 shows each picture for about 20 frames, 0.2 for about 5. The wrap at 2 keeps
    // `shown_frame` within the current pair.
    image_add = std::fmod(image_add + image_spd, 2.0);
    image_index = shown_frame();
    stun_index = std::fmod(stun_index + 0.2, 4.0);
}

void SeaBoss::on_collision(Entity& other) {
    if (other.is(kind::player)) {
        knock_back_on_contact(other, ContactDamage::fifth_of_energy, false);
        return;
    }
    // The effect appears at the boss's position, not at the chest's.
    if (loot::smash_chest(other)) worlds::hit_effect_at(x, y);
}

void SeaBoss::on_user(int n) {
    if (n != 1) return;
    begin_defeat(sea_defeat);
}

void SeaBoss::on_destroy() {
    // Only a defeated boss hands over to the level's end.
    if (killed == 1) create_named("level_end", 0, 0);
    free_ink();
}

// The layer is held by id and does not go away with the object, so it is released here as well as
// in `on_destroy`.
void SeaBoss::on_scene_end() { free_ink(); }

// False means the layer was lost and has just been made again, empty, so callers skip their own
// work on it.
bool ink_layer_ready(gfx::SurfaceId& ink) { return board::surface_ready(ink, gfx::c_black, 0); }

void clear_ink_layer(gfx::SurfaceId& ink) {
    if (!ink_layer_ready(ink)) return;  // made again, cleared already
    if (gfx::surface_set_target(ink)) {
        gfx::draw_clear_alpha(gfx::c_black, 0);
        gfx::surface_reset_target();
    }
}

void paint_on_ink_layer(gfx::SurfaceId ink, SpriteId s, double frame, double px, double py, double scale, double angle,
                        double alpha, gfx::Blend blend) {
    // The target is set last in this test, so an early return leaves no target to reset.
    if (ink == gfx::no_surface || !gfx::surface_exists(ink) || !gfx::surface_set_target(ink)) return;
    const gfx::Blend before = gfx::draw_get_blend_mode();
    gfx::draw_set_blend_mode(blend);
    gfx::draw_sprite_ext(s, frame, px, py, scale, scale, angle, gfx::c_white, alpha);
    gfx::draw_set_blend_mode(before);
    gfx::surface_reset_target();
}

// Called while drawing, yet it also moves the fight on, since it sets timer 10 after the blobs
// land. The layer is kept at a quarter of the view's scale: a finger at (400, 800) wipes at (100,
// 200), and the layer is drawn four times larger.
void ink_layer_overlay(Entity& boss, gfx::SurfaceId& ink, double& ink_alpha, KindNumber blob_kind, SpriteId wipe) {
    // 1. A lost layer is made again, clean; nothing more this frame.
    if (!ink_layer_ready(ink)) return;
    // 2. Three landed blobs end the attack's throwing: 240 frames until the next decision.
    if (boss.timer(10) < 1 && rt().count(blob_kind) == 3) {
        bool flying = false;
        std::vector<Entity*> blobs;
        rt().each(blob_kind, [&](Entity& o) {
            // Collected first and destroyed after the walk; a blob that is no `SeaBossOil` counts
            // as landed.
            blobs.push_back(&o);
            if (const auto* b = dynamic_cast<const SeaBossOil*>(&o)) flying = flying || b->flying();
        });
        if (!flying) {
            for (Entity* o : blobs) o->destroy();
            boss.set_timer(10, 240);
        }
    }
    // 3. The fade over the wait's last 119 frames.
    if (boss.timer(10) >= 1 && boss.timer(10) <= 119 && ink_alpha > 0) {
        // From 1 this takes 100 drawn frames, which fits into the 119. The tiny threshold below
        // catches the rounding left by repeated subtraction.
        ink_alpha = std::max(0.0, ink_alpha - 0.01);
        if (ink_alpha <= 1e-9) {
            ink_alpha = 0;
            clear_ink_layer(ink);
        }
    }
    // 4. Every finger held down wipes the ink under it.
    for (const Finger& f : rt().touches())
        if (f.down) paint_on_ink_layer(ink, wipe, 0, f.x / 4, f.y / 4, 0.25, 0, 1, gfx::Blend::subtractive);
    // 5. The layer over the whole view.
    gfx::draw_surface_ext(ink, 0, 0, 4, 4, 0, gfx::c_white, ink_alpha);
}

// The new blob is already in the count, so three throws use `oil_angle` plus 120, 240 and 360
// degrees: from 30 they go to 150, 270 and 30, spread around the view's centre. The distance is
// drawn separately for each axis, so the angle is only approximate.
void throw_ink_blob(const Entity& boss, KindNumber blob_kind, double oil_angle) {
    auto* blob = dynamic_cast<SeaBossOil*>(rt().create(blob_kind, boss.x, boss.y));
    if (!blob) return;
    const int count = rt().count(blob_kind);
    const double a = (oil_angle + 120.0 * count) * std::numbers::pi / 180;
    const double d1 = static_cast<double>(rng().whole(192, 256));
    const double d2 = static_cast<double>(rng().whole(192, 256));
    blob->throw_to(384 + d1 * std::cos(a), rt().view().h / 2 - d2 * std::sin(a));
}

void SeaBoss::free_ink() { board::free_surface(ink); }

bool SeaBoss::ink_ready() { return ink_layer_ready(ink); }

void SeaBoss::clear_ink() { clear_ink_layer(ink); }

void SeaBoss::paint_on_ink(SpriteId s, double frame, double px, double py, double scale, double angle, double alpha,
                           gfx::Blend blend) {
    paint_on_ink_layer(ink, s, frame, px, py, scale, angle, alpha, blend);
}

void SeaBoss::ink_overlay() { ink_layer_overlay(*this, ink, ink_alpha, SeaBossOil::kind_number, wipe_picture()); }

void SeaBoss::on_draw() {
    if (x <= 0) return;  // parked off the scene
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    draw_block_silhouette(image_index, x, y, image_xscale, image_yscale);
    draw_defeat_glow(image_index, x, y, image_xscale, image_yscale);
}

void SeaBoss::on_draw_overlay() {
    // The ink goes first so that the shared overlay is drawn over it. It does not depend on the
    // boss being on the surface, so ink stays visible while the boss is parked.
    ink_overlay();
    Boss::on_draw_overlay();
}

// --- sea_boss_underwater ---

void SeaBossUnderwater::on_create() {
    goal_lerp = 0;
    old_x = x;
    old_y = y;
    // Left alone, the shadow moves along its own column to y 384; `dive_to` replaces this goal
    // right after creation.
    goal_x = x;
    goal_y = 384;
    image_speed = 0.05;
    sprite_index = shadow_picture();
    depth = 50;
    splash_drops(x, y + 32, 8, 0, 96, 3, 3);
}

void SeaBossUnderwater::on_step() {
    // About 50 steps of 0.02 cover the way, whatever its length, and the cap keeps the shadow from
    // passing its goal. Timer 0 is armed only after arrival, and only while it is not already
    // running.
    if (goal_lerp < 1) {
        goal_lerp = std::min(1.0, goal_lerp + 0.02);
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
    } else if (timer(0) < 1) {
        set_timer(0, surfacing_wait);
    }
}

void SeaBossUnderwater::on_timer(int n) {
    if (n != 0) return;
    big_splash_sound();
    worlds::shake_view(20);
    if (SeaBoss* b = the_sea_boss()) {
        b->x = x;
        b->y = y + 64;
        b->set_timer(10, b->state == arriving ? 60 : 300);
        b->image_yscale = 0.7;
    }
    // The square reaches 128 each way, enough to take in the four markers that `dive_to` set 64
    // from the goal, so their tiles become free again.
    for (Entity* m : rt().all_in_rectangle(x - 128, y - 128, x + 128, y + 128, kind::tile_occupy)) m->destroy();
    splash_drops(x, y + 32, 8, 0, 96, 3, 3);
    destroy();
}

}  // namespace pelg::bosses::sea
