/*
 * Plays the tower's last scene as a relay between entities that find each other by kind. The hero
 * walks up while the stairs rise, darkens the floor and sets the sword's `move_out`; the sword
 * frees itself, hovers, then sets the hero's `phase` and timer. The hero's timers spread the
 * cracks, send the mask down and create the two hands, and the right hand's timer sends both back
 * before its return leads to the world map. `phase` and `move_out` carry the order, so a step that
 * fails to set the next one stalls the scene. RouteWalk moves the hero, the hands and the mask
 * along fixed point lists.
 */
#include "story/tower_end.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "progression/hero_index.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::story {

namespace {

// The names given here are the ones set_field uses further down: `move_out`, `phase`, `fade` and
// `reversed`. The cracks alone are registered under board::Block, and their cells are opened
// through board::spread_cracks.
const bool registered = [] {
    bool ok =
        register_kind<TowerStairsCutscene, Entity>({.fields = {field("reversed", &TowerStairsCutscene::reversed)}});
    ok = register_kind<TowerStair, Entity>(
             {.fields = {field("height", &TowerStair::height), field("height_val", &TowerStair::height_val),
                         field("active", &TowerStair::active)}}) &&
         ok;
    ok = register_kind<TowerPlayerCutscene, Entity>(
             {.fields = {field("walk_dir", &TowerPlayerCutscene::walk_dir),
                         field("player_image", &TowerPlayerCutscene::player_image),
                         field("img_speed", &TowerPlayerCutscene::img_speed),
                         field("phase", &TowerPlayerCutscene::phase),
                         field("black_alpha", &TowerPlayerCutscene::black_alpha)}}) &&
         ok;
    ok = register_kind<TowerSword, Entity>(
             {.fields = {field("sink", &TowerSword::sink), field("sink_add", &TowerSword::sink_add),
                         field("move_out", &TowerSword::move_out), field("wave", &TowerSword::wave),
                         field("ystart", &TowerSword::ystart)}}) &&
         ok;
    ok = register_kind<TowerSwordShine, Entity>() && ok;
    ok = register_kind<TowerCrackCutscene, board::Block>() && ok;
    ok = register_kind<TowerHordeHand, Entity>(
             {.fields = {field("side", &TowerHordeHand::side), field("end_path", &TowerHordeHand::end_path)}}) &&
         ok;
    ok = register_kind<TowerHordeCloud, Entity>({.fields = {field("fade", &TowerHordeCloud::fade)}}) && ok;
    ok = register_kind<TowerHordeFade, Entity>() && ok;
    ok = register_kind<TowerLastBoss, Entity>() && ok;
    return ok;
}();

// The floor: the tower floors' field, its cells 128 apart from (64, 320) to (704, 960).
constexpr double floor_left = 64, floor_top = 320, cell = 128;
constexpr int floor_cells = 6;
constexpr double sword_x = 384, sword_y = 396;  // the sword stuck in the floor at the top
constexpr double blade_foot = 428;              // where its blade meets the floor
constexpr double stairs_x = 384;
// The steps' heights as the flight is laid, from the top step to the bottom; each stands
// 3 pixels of floor per pixel of height below the top.
constexpr std::array<double, 8> step_heights = {112, 96, 80, 64, 48, 32, 0, 16};
// The step of height 112 lies at y 560, the one of 16 at 848 and the one of 0 at 896.
double step_y(double h) { return 896 - 3 * h; }

constexpr RoutePoint hero_route[] = {{384, 1096}, {384, 540}};
// Begins where hero_route ends, so the second walk starts without a jump, and ends at (472, 700),
// the last point of right_route, where a fist is waiting.
constexpr RoutePoint hero_route2[] = {{384, 540}, {384, 620}, {472, 700}};
// Ends at y 351, the height the sword hovers around: it starts at 396 and rises by 45. Moving the
// sword or its rise means moving this end too.
constexpr RoutePoint left_route[] = {{64, 192}, {136, 300}, {260, 340}, {384, 351}};
constexpr RoutePoint right_route[] = {{704, 192}, {664, 420}, {560, 640}, {472, 700}};
constexpr RoutePoint mask_route[] = {{384, 150}, {384, 226}};

// Null when no such entity exists, as after the sword has been taken; callers test for it.
Entity* first_of(KindNumber k) { return rt().first(k); }

void play(std::string_view name) { audio_play(name, 0.5); }

// Builds the scene's layout before main. The hero and the mask stand on the first points of their
// routes, so their walks begin where they are.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story";
    part.layout.push_back(Placement{kind::tower_stairs_cutscene, 0, 0, 0, {}});
    for (int j = 0; j < floor_cells; ++j)
        for (int i = 0; i < floor_cells; ++i)
            part.layout.push_back(
                Placement{kind::tower_crack_cutscene, floor_left + cell * i, floor_top + cell * j, 0, {}});
    // The height is captured by value because the setup function runs after this loop has ended.
    for (double h : step_heights)
        part.layout.push_back(Placement{kind::tower_stair, stairs_x, step_y(h), 0, [h](Entity& e) {
                                            if (auto* s = dynamic_cast<TowerStair*>(&e)) s->height = h;
                                        }});
    part.layout.push_back(Placement{kind::tower_sword, sword_x, sword_y, 0, {}});
    part.layout.push_back(Placement{kind::tower_last_boss, mask_route[0].x, mask_route[0].y, 0, {}});
    part.layout.push_back(Placement{kind::tower_player_cutscene, hero_route[0].x, hero_route[0].y, 0, {}});
    scenes().add_part(scene::story_tower_end, std::move(part));
    return true;
}();

}  // namespace

// The spans point at constants that last for the whole run, which RouteWalk relies on. An unknown
// number gives an empty route, which counts as finished at once.
std::span<const RoutePoint> tower_end_route(int n) {
    switch (n) {
    case 0:
        return hero_route;
    case 1:
        return hero_route2;
    case 2:
        return left_route;
    case 3:
        return right_route;
    case 4:
        return mask_route;
    default:
        return {};
    }
}

// --- the route walk ---

void RouteWalk::start(std::span<const RoutePoint> route, double speed, bool backward) {
    // Only the view of the points is kept, not a copy, so they must outlive the walk.
    route_ = route;
    speed_ = speed;
    backward_ = backward;
    done_ = route.size() < 2;
    // position_ is the share of the route's length covered, 0 at its first point and 1 at its
    // last, whichever way the walk goes.
    position_ = backward ? 1 : 0;
}

double RouteWalk::length() const {
    double n = 0;
    for (std::size_t k = 1; k < route_.size(); ++k)
        n += std::hypot(route_[k].x - route_[k - 1].x, route_[k].y - route_[k - 1].y);
    return n;
}

// Takes whole segments off the distance until the rest fits into one. On hero_route2, a distance
// of 100 uses up the first 80, leaving 20 of about 119 on the second segment, which gives roughly
// (399, 633).
RoutePoint RouteWalk::point_at(double distance, double* heading) const {
    for (std::size_t k = 1; k < route_.size(); ++k) {
        const RoutePoint a = route_[k - 1], b = route_[k];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        // The last segment accepts any remainder, so rounding in the summed length cannot run past
        // the end.
        if (distance <= d || k + 1 == route_.size()) {
            // A segment between two equal points has no length; taking its end avoids dividing by
            // zero.
            const double t = d > 0 ? std::clamp(distance / d, 0.0, 1.0) : 1;
            if (heading) *heading = direction_360(a.x, a.y, b.x, b.y);
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        distance -= d;
    }
    return route_.empty() ? RoutePoint{0, 0} : route_.back();
}

bool RouteWalk::advance(Entity& e) {
    if (!on_route()) return false;
    const double len = length();
    if (len <= 0) {
        done_ = true;
        return false;
    }
    // Dividing by the length turns pixels a frame into a share of the route: speed 2 on the 556
    // pixels of hero_route is about 0.0036 a step.
    position_ = std::clamp(position_ + (backward_ ? -speed_ : speed_) / len, 0.0, 1.0);
    double heading = 0;
    const RoutePoint p = point_at(position_ * len, &heading);
    e.x = p.x;
    e.y = p.y;
    // The heading follows the order of the points, so a backward walk turns it round to give the
    // way the entity really moves.
    direction_ = backward_ ? wrap_360(heading + 180) : heading;
    // Set after the entity has been placed, so the step that reaches the end still returns true
    // and the hero's walking picture covers it.
    if (position_ <= 0 || position_ >= 1) done_ = true;
    return true;
}

// --- the scene controller ---

void TowerStairsCutscene::on_create() {
    depth = 30000;  // the sky and the floor lie behind everything
    frame_globals().current_room = scene::story_tower_end;
    horde_ = particle_horde_barrier(*this);
    horde_.set_depth(-500);
}

void TowerStairsCutscene::on_step() {
    // Each shown cell has a chance of 1 in 15 per frame. All cells share one effect, so its region
    // has to be moved onto the cell before the burst; with all 36 shown that makes about 2.4 puffs
    // a frame.
    rt().each(TowerCrackCutscene::kind_number, [&](Entity& e) {
        if (!e.visible || rng().whole(0, 14) != 0) return;
        horde_.set_region(e.x - 64, e.x + 64, e.y - 64, e.y + 64, gfx::EmitterShape::rectangle,
                          gfx::EmitterDistribution::even);
        horde_.burst(1);
    });
}

void TowerStairsCutscene::on_draw() {
    // The night above the tower's top, then the floor's stone.
    static constexpr gfx::Colour night[] = {gfx::make_colour_rgb(0x0e, 0x0b, 0x14),
                                            gfx::make_colour_rgb(0x14, 0x1f, 0x4d),
                                            gfx::make_colour_rgb(0x24, 0x43, 0x8c)};
    const gfx::Colour keep = gfx::draw_get_colour();
    // The sky ends at the upper edge of the first row of cells, 320 - 64 = 256, so each of the
    // three bands is about 85 pixels high.
    const double top = 0, bottom = floor_top - cell / 2, band = (bottom - top) / 3;
    for (int k = 0; k < 3; ++k) {
        gfx::draw_set_colour(night[k]);
        gfx::draw_rectangle(0, top + band * k, rt().view().w, top + band * (k + 1), false);
    }
    gfx::draw_set_colour(keep);
    const SpriteId sheet = sprites().find("spr_tile_tower_dark");
    if (!sprites().valid(sheet)) return;
    // The tile depends only on row and column, so the floor looks the same every frame. The result
    // stays within frames 4 to 7: row 1, column 2 gives 13 % 4 = 1, so frame 5.
    for (int r = 0; r < floor_cells; ++r)
        for (int c = 0; c < floor_cells; ++c)
            gfx::draw_sprite(sheet, 4 + (r * 7 + c * 3) % 4, floor_left + cell * c, floor_top + cell * r);
}

void TowerStairsCutscene::on_draw_overlay() {
    const gfx::Colour keep = gfx::draw_get_colour();
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_rectangle(0, 0, rt().scene_state().width, 130, false);
    gfx::draw_set_colour(keep);
}

void TowerStairsCutscene::on_destroy() { horde_.free(); }

// --- the rising stairs ---

void TowerStair::on_create() {
    sprite_index = sprites().find("spr_tower_stair");
    image_speed = 0;
    depth = 5000 - y;
    // The height is first read when this timer fires, so on_create need not rely on the layout
    // having set it.
    set_timer(0, 1);
}

void TowerStair::on_timer(int n) {
    if (n == 0) {
        depth += height / 16;  // higher steps behind lower ones
        // The wait equals the height, so low steps start first and the flight builds upward: the
        // step of 112 waits 112 frames, then rises for another 112.
        set_timer(1, height);
    } else if (n == 1) {
        active = 1;
        play("sfx_stone_stairs");
        play_haptic(24);
    }
}

void TowerStair::on_step() {
    if (real_eq(active, 1) && height_val < height) height_val += 1;
}

void TowerStair::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    // The top face and as much of the front as the step has risen (and a lip of it).
    const SpriteInfo& info = sprites().info(sprite_index);
    const double scale = info.art_scale > 0 ? info.art_scale : 1;
    // Rows are counted in sheet pixels, so the risen height is divided by the scale: at a scale of
    // 4, a rise of 32 adds 8 rows to the 14 of the top. The sheet's own height is the limit.
    const double rows = std::min<double>(info.height, 14 + height_val / scale);
    // A part is drawn from its top left corner, so the origin is taken off by hand, and height_val
    // lifts the step.
    gfx::draw_sprite_part_ext(sprite_index, 0, 0, 0, info.width, rows, x - info.origin_x * scale,
                              y - height_val - info.origin_y * scale, 1, 1, gfx::c_white, 1);
}

// --- the hero ---

void TowerPlayerCutscene::on_create() {
    sprite_index = sprites().find(progression::hero_picture_name(progression_globals().player));
    image_speed = 0;
    depth = 0;
    walk.start(hero_route, 2);
    audio_play_music_new(13, false, true);
}

void TowerPlayerCutscene::on_timer(int n) {
    if (n == 0) {
        rt().view().angle = 0;
    } else if (n == 2) {
        int shown = 0;
        // Runs again every 15 frames for as long as spread_cracks returns true; only then does the
        // mask come down, with the hands 20 frames behind it.
        const bool hidden = board::spread_cracks(TowerCrackCutscene::kind_number, shown);
        play(sound_effect_names()[65]);
        if (hidden) {
            set_timer(2, 15);
        } else {
            if (Entity* mask = first_of(TowerLastBoss::kind_number)) mask->event_user(0);
            set_timer(3, 20);
        }
    } else if (n == 3) {
        if (auto* l = rt().create<TowerHordeHand>(64, 192)) {
            l->side = -1;
            // At speed 8 the left hand needs 49 steps for its 385 pixels and the right one 73 for
            // its 581, so the left arrives first and waits as a fist.
            l->walk.start(left_route, 8);
        }
        if (auto* r = rt().create<TowerHordeHand>(704, 192)) {
            r->side = 1;
            r->image_xscale = -1;
            r->walk.start(right_route, 8);
        }
        play("sfx_last_boss_groan");
        // The hero stands still for 90 frames after the hands appear, then starts his second walk.
        set_timer(4, 90);
    } else if (n == 4) {
        walk.start(hero_route2, 4);
    }
}

void TowerPlayerCutscene::on_step() {
    const bool moving = walk.advance(*this);
    if (moving) {
        const double d = walk.direction();
        // Rounds the heading to one of four facings. The last leg of hero_route2 runs at about 318
        // degrees, past 315, so he faces right there and not down.
        walk_dir = d < 45 || d >= 315 ? 0 : d < 135 ? 90 : d < 225 ? 180 : 270;
        img_speed = 100 * 0.0018;
    } else {
        player_image = 0;
        img_speed = 0;
    }
    // Wrapping just under 4 keeps the rounded frame within 0 to 3.
    player_image = std::fmod(player_image + img_speed, 3.99999);
    // Each facing starts 7 frames after the one before: 90 degrees, facing up, gives frames 7 to
    // 10.
    image_index = 7 * walk_dir / 90 + std::floor(player_image);
    // Phase 0 ends a little before the walk does, so the dark gathers while he takes his last
    // steps. Phase 1 takes about 25 frames to reach half black. Phase 2 has no branch here: it
    // lasts until the sword sets phase 3.
    if (real_eq(phase, 0) && walk.position() >= 0.9) {
        phase = 1;
    } else if (real_eq(phase, 1)) {
        black_alpha += 0.02;
        if (black_alpha >= 0.5) {
            black_alpha = 0.5;
            phase = 2;
            play("sfx_sword_sheathe");
            if (Entity* s = first_of(TowerSword::kind_number)) s->set_field("move_out", Value(1.0));
        }
    } else if (real_eq(phase, 3)) {
        black_alpha -= 0.05;
        if (black_alpha <= 0) {
            black_alpha = 0;
            phase = 4;
            play_haptic(25);
            audio_play("sfx_earthquake", 0.5);
            // The timer works as a switch for the shaking below, which tilts the view anew every
            // step while it runs; when it fires, on_timer sets the view straight.
            set_timer(0, 9999);
        }
    }
    if (timer(0) > 0) rt().view().angle = rng().real_range(-1, 1);
}

void TowerPlayerCutscene::on_draw() {
    // The darkness is part of the hero's drawing at depth 0. It covers the floor, cracks and
    // stairs, which lie deeper, but not the hero, drawn after it, nor the sword at depth -100.
    if (black_alpha > 0) {
        const gfx::Colour c = gfx::draw_get_colour();
        const double a = gfx::draw_get_alpha();
        gfx::draw_set_colour(gfx::c_black);
        gfx::draw_set_alpha(black_alpha);
        gfx::draw_rectangle(0, 0, rt().scene_state().width, rt().scene_state().height, false);
        gfx::draw_set_colour(c);
        gfx::draw_set_alpha(a);
    }
    if (sprites().valid(sprite_index)) gfx::draw_sprite(sprite_index, image_index, x, y);
}

// --- the sword ---

void TowerSword::on_create() {
    // The spark pictures are chosen while drawing, so they come from the sword's own generator and
    // the number of frames drawn does not shift the shared random sequence.
    looks_.seed_with(static_cast<std::uint64_t>(id().value()));
    sprite_index = sprites().find("spr_tower_sword");
    image_speed = 0;
    depth = -100;
    ystart = y;
    sparks_ = particle_sword_swing(*this);
    sparks_.set_depth(-10000);
    shader_color_setup(ramp_, gfx::Colour(5499513), gfx::Colour(1467922));
}

void TowerSword::on_timer(int n) {
    if (n != 0) return;
    move_out = 4;
    if (Entity* hero = first_of(TowerPlayerCutscene::kind_number)) {
        // The cracks begin 120 frames from now, which leaves time for phase 3 to lift the darkness
        // and start the quake.
        hero->set_timer(2, 120);
        hero->set_field("phase", Value(3.0));
    }
}

void TowerSword::on_step() {
    if (real_eq(move_out, 1)) {
        sink = std::max(0.0, sink - sink_add);
        // The pull grows by 0.1 a step, so the sword comes loose slowly at first and then ever
        // faster.
        sink_add += 0.1;
        if (rng().whole(0, 1) == 0) {
            sparks_.set_region(372, 396, blade_foot, blade_foot, gfx::EmitterShape::rectangle,
                               gfx::EmitterDistribution::even);
            sparks_.burst(1);
        }
        if (sink <= 0) {
            move_out = 2;
            play("sfx_sword_cling");
        }
    } else if (real_eq(move_out, 2)) {
        // One pixel and 4 degrees a step: the 45 steps from y 396 to 351 also turn the sword by
        // 180 degrees.
        if (y > ystart - 45) {
            y -= 1;
            image_angle += 4;
        } else {
            // From here on ystart is the middle of the hover and no longer the sword's place in
            // the floor.
            ystart = y;
            set_timer(0, 150);
            move_out = 3;
        }
    }
    if (timer(0) > 0) {
        // One bob of 8 pixels up and down takes about 133 steps, so the 150 frames hold a little
        // more than one. A beam leaves the sword every tenth frame.
        wave += 0.015;
        y = ystart - std::sin(wave * std::numbers::pi) * 8;
        if (static_cast<int>(timer(0)) % 10 == 0) rt().create<TowerSwordShine>(x, y);
    }
}

void TowerSword::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    const SpriteInfo& info = sprites().info(sprite_index);
    if (move_out < 2) {
        // Only the part above the floor: the blade is sunk by `sink` pixels.
        const double scale = info.art_scale > 0 ? info.art_scale : 1;
        // Cuts off as many rows as are sunk and draws the rest lower by `sink`, so the cut edge
        // stays at one height while the blade slides out. With nothing left to show, nothing is
        // drawn.
        const double shown = info.height - sink / scale;
        if (shown > 0)
            gfx::draw_sprite_part_ext(sprite_index, 0, 0, 0, info.width, shown, x - info.origin_x * scale,
                                      y - info.origin_y * scale + sink, 1, 1, gfx::c_white, 1);
    } else {
        gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, image_angle, gfx::c_white, 1);
    }
    if (real_eq(move_out, 1)) {
        const SpriteId sparks = sprites().find("spr_tower_sword_sparks");
        if (sprites().valid(sparks))
            gfx::draw_sprite_ext(sparks, static_cast<double>(looks_.whole(0, 2)), sword_x, blade_foot,
                                 looks_.whole(0, 1) == 0 ? 1 : -1, 1, 0, gfx::c_white, 1);
    }
    if (timer(0) > 0) shader_draw_ramp(*this, ramp_, 1, 1);
}

void TowerSword::on_destroy() { sparks_.free(); }

void TowerSwordShine::on_create() {
    sprite_index = sprites().find("spr_tower_sword_shine");
    image_speed = 0;
    // Matches the sword, which has been turned over by the time it sends out beams.
    image_angle = 180;
    depth = -200;
    play("sfx_sword_beam");
    play_haptic(47);
}

void TowerSwordShine::on_step() {
    image_xscale += 0.1;
    image_yscale += 0.1;
    image_alpha -= 0.1;
    // Taking 0.1 from 1 ten times leaves about 1.4e-16 and not 0; the small limit ends the beam on
    // the tenth step instead of the eleventh.
    if (image_alpha <= 1e-9) destroy();
}

// --- the cracks ---

void TowerCrackCutscene::on_create() {
    sprite_index = sprites().find("spr_tower_end_crack");
    image_speed = 0;
    visible = false;
    depth = 20000;
    // The neighbours are looked up a frame later, when the whole layout exists; a cell created
    // early would miss those placed after it.
    set_timer(0, 1);
}

void TowerCrackCutscene::on_timer(int n) {
    if (n != 0) return;
    // Finds the cell exactly one spacing away. At the floor's edge the reference stays empty,
    // which on_user counts as not shown.
    const auto at = [&](double dx, double dy) {
        Ref<Entity> r;
        rt().each(kind_number, [&](Entity& e) {
            if (real_eq(e.x, x + dx) && real_eq(e.y, y + dy)) r = Ref<Entity>(&e);
        });
        return r;
    };
    crack_right = at(cell, 0);
    crack_up = at(0, -cell);
    crack_left = at(-cell, 0);
    crack_down = at(0, cell);
}

void TowerCrackCutscene::on_user(int n) {
    if (n != 0) return;
    // The picture joins the shown neighbours: right 1, up 2, left 4, down 8.
    const auto shown = [](const Ref<Entity>& r) { return r.get() && r.get()->visible; };
    // Each side has its own bit, so the sum names one of 16 pictures: neighbours to the right and
    // below give 1 + 8 = 9. It has to be worked out again whenever a neighbour appears.
    image_index = (shown(crack_right) ? 1 : 0) + (shown(crack_up) ? 2 : 0) + (shown(crack_left) ? 4 : 0) +
                  (shown(crack_down) ? 8 : 0);
}

// --- the Horde's hands, clouds and mask ---

void TowerHordeHand::on_create() {
    sprite_index = sprites().find("spr_tower_horde_hand");
    image_speed = 0;
    image_alpha = 0;
    depth = -2000000;
    set_timer(0, 1);
}

void TowerHordeHand::on_timer(int n) {
    if (n == 0) {
        // Leaves a trail only on the way in. A cloud's depth follows the progress, so one dropped
        // halfway, at -500000, covers earlier ones, and the hand at -2000000 covers them all.
        if (walk.position() < 0.98 && real_eq(end_path, 0)) {
            if (auto* c = rt().create<TowerHordeCloud>(x, y)) c->depth = -1000000 * walk.position();
        }
        set_timer(0, 3);
    } else if (n == 1) {
        // Both fists go back, each along the other's way, taking the sword and the hero.
        rt().each(kind_number, [](Entity& e) {
            auto& h = static_cast<TowerHordeHand&>(e);
            h.end_path = 1;
            if (h.side > 0) {
                // The routes are swapped because of where they end: left_route at the sword and
                // right_route at the hero. Walking them backward puts each fist on what it takes
                // away.
                h.walk.start(left_route, 6, true);
                if (Entity* s = first_of(TowerSword::kind_number)) s->destroy();
            } else {
                h.walk.start(right_route, 6, true);
                if (Entity* p = first_of(TowerPlayerCutscene::kind_number)) p->visible = false;
            }
            // Moves the fist onto its new route at once, since the clouds below are measured from
            // where it now is.
            h.walk.advance(h);
            std::vector<std::pair<double, Entity*>> near;
            rt().each(TowerHordeCloud::kind_number, [&](Entity& c) {
                near.push_back({std::hypot(c.x - h.x, c.y - h.y), &c});
            });
            std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // The up to three closest clouds dissolve by themselves; the fist clears others as it
            // meets them.
            for (std::size_t k = 0; k < near.size() && k < 3; ++k) near[k].second->set_field("fade", Value(1.0));
        });
        if (Entity* c = first_of(TowerStairsCutscene::kind_number)) c->set_field("reversed", Value(1.0));
    }
}

void TowerHordeHand::on_step() {
    walk.advance(*this);
    // Read before the picture changes below, so the step that closes the hand plays the sound and
    // later steps do not.
    const bool fist = sprite_index == sprites().find("spr_tower_horde_fist");
    if (real_eq(end_path, 1)) {
        if (Entity* puff = rt().at_point(x, y, TowerHordeCloud::kind_number)) {
            // The cloud gives way to a fading copy of another kind, so the next search at this
            // point cannot find it again.
            auto* f = rt().create<TowerHordeFade>(puff->x, puff->y);
            if (f) f->depth = puff->depth;
            puff->destroy();
        }
    }
    if (real_eq(end_path, 0) && walk.position() >= 1 && timer(1) <= 0) {
        // Only the right hand, which has the longer way, sets the timer; its handler then sends
        // both hands back.
        if (side > 0) set_timer(1, 60);
        if (!fist) play("sfx_swing_weapon_02");
        sprite_index = sprites().find("spr_tower_horde_fist");
        image_angle = side < 0 ? 0 : 270;
    }
    // The right hand returns along the shorter route, about 65 steps at speed 6 against 97 for the
    // left, so the scene change is asked for while the left is still on its way.
    if (real_eq(end_path, 1) && walk.position() <= 0 && side > 0) load_new_room(scene::world_map);
    image_xscale = side > 0 ? -1 : 1;
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.1);
    // The right hand's picture is mirrored, so it needs half a turn more to point along its way.
    if (fist && walk.on_route()) image_angle = side < 0 ? walk.direction() : wrap_360(walk.direction() + 180);
}

void TowerHordeCloud::on_create() {
    sprite_index = sprites().find("spr_tower_horde_cloud");
    image_speed = 0;
    image_alpha = 0;
    image_angle = rng().real_range(0, 360);
}

void TowerHordeCloud::on_step() {
    // Twenty steps to full opacity, and twenty back once `fade` is set. The first step already
    // lifts a new cloud above 0, so the check below does not remove it.
    image_alpha = real_eq(fade, 0) ? std::min(1.0, image_alpha + 0.05) : image_alpha - 0.05;
    image_angle -= 1;
    if (image_alpha <= 1e-9) destroy();
}

void TowerHordeFade::on_create() {
    sprite_index = sprites().find("spr_tower_horde_cloud");
    image_speed = 0;
    image_alpha = 1;
}

void TowerHordeFade::on_step() {
    image_angle -= 1;
    image_alpha -= 0.05;
    if (image_alpha <= 1e-9) destroy();
}

void TowerLastBoss::on_create() {
    sprite_index = sprites().find("spr_tower_last_boss_mask");
    image_speed = 0;
    depth = -1500;
}

// Does nothing until user event 0 starts the route; the 76 pixels down then take 13 steps.
void TowerLastBoss::on_step() { walk.advance(*this); }

void TowerLastBoss::on_user(int n) {
    if (n == 0) walk.start(mask_route, 6);
}

}  // namespace pelg::story
