/*
 * Moves and draws what is thrown onto the board: x and y are the place on the ground, and `height`
 * is kept apart and subtracted from y for drawing. A step applies friction, height and gravity,
 * then the bounce and the pull; items go on to the rules of the scene, some of which may destroy
 * them, so children test alive() after Item::on_step. Contact with the hero passes through
 * Item::on_collision to the child's `touched`.
 */
#include "loot/pickups.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "board/ride_groups.hpp"
#include "board/scene_facts.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::loot {

namespace {

template <class T>
std::vector<FieldAccess> thrown_fields() {
    // The names matter: an item emitter sets fric, height and z_speed by name on thrown kinds
    // outside Item.
    return {field("fric", &T::fric), field("height", &T::height), field("z_speed", &T::z_speed),
            field("magnetic", &T::magnetic)};
}

std::vector<FieldAccess> item_fields() {
    auto f = thrown_fields<Item>();
    f.push_back(field("sink", &Item::sink));
    f.push_back(field("sink_id", &Item::sink_id));
    return f;
}

// The debris kinds of the list, in its order.
template <std::size_t... I>
bool register_debris(std::index_sequence<I...>) {
    // The call stands before `&& ok`, so a failed row does not stop the rows after it.
    bool ok = true;
    ((ok = register_kind<Debris<debris_kinds[I].number>, Unobtainable>() && ok), ...);
    return ok;
}

const bool registered = [] {
    bool ok = register_kind<Item, Entity>(
        {.groups = board::ride_groups(board::Ride::swapped_tile), .collides = {kind::player}, .fields = item_fields()});
    ok = register_kind<Unobtainable, Entity>({.groups = {kind::move}, .fields = thrown_fields<Unobtainable>()}) && ok;
    return register_debris(std::make_index_sequence<std::size(debris_kinds)>{}) && ok;
}();

// The shared friction: a little each frame until it is all but still.
void slow_down(double& speed, double fric) {
    // The last subtraction may overshoot: 0.03 less a friction of 0.05 leaves -0.02 for one frame,
    // which the next call turns into 0.
    if (speed > 0.01) speed -= fric;
    else speed = 0;
}

double bounce_rise(double speed, double cap) { return std::clamp(speed * 1.5, -cap, cap); }

// Where the outline lies, with a picture-less entity as a point.
Bounds outline(const Entity& e) {
    Bounds b = e.bounds();
    if (b.type == Bounds::Type::none) {
        b.left = b.right = e.x;
        b.top = b.bottom = e.y;
    }
    return b;
}

// Keeps a coordinate within [lo, hi]; an inverted range (a picture larger than the scene)
// holds it at lo.
double hold(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

void draw_raised(const Entity& e, double height, double scale_x, double scale_y) {
    if (!sprites().valid(e.sprite_index)) return;
    // What flies higher is drawn larger: at height 40 the scale grows by 0.2.
    const double grow = height * 0.005;
    gfx::draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y - height, scale_x + grow, scale_y + grow, 0,
                         e.image_blend, 1);
}

SpriteId shadow_tiny() { return sprites().get("spr_shadow_tiny", 12, 6, 1); }

}  // namespace

bool at_sea() {
    const int scene = has_runtime() ? rt().scene() : -1;
    return scene == scene::level_sea || scene == scene::level_sea_boss ||
           (in_endless() && real_eq(played_world(), scene::level_sea));
}

PictureSize picture_size(SpriteId s) {
    if (!sprites().valid(s)) return {};
    const SpriteInfo& i = sprites().info(s);
    const double k = i.art_scale;
    return {i.width * k, i.height * k, i.origin_x * k, i.origin_y * k};
}

void pull_toward(Entity& e, double tx, double ty, double share) {
    const double dist = std::hypot(tx - e.x, ty - e.y);
    // At the target there is no direction to pull in, and the division below would be by 0.
    if (dist <= 0) return;
    // From 112 pixels away a share of 0.005 adds 0.56 to the motion, and does so again with each
    // call, so the speed builds up.
    const double add = dist * share;
    e.set_motion(e.hspeed() + (tx - e.x) / dist * add, e.vspeed() + (ty - e.y) / dist * add);
}

// --- item ---

void Item::throw_up(double spd, double dir, double friction_, double lift) {
    speed = spd;
    direction = dir;
    fric = friction_;
    // A lift above 0 keeps the item from passing for one that lies on the ground before its first
    // step.
    height = lift;
    z_speed = spd * 1.3;
}

// The item's own height is not asked, so a slow one may be taken in the air. Once it is pulled,
// neither its speed nor a hero off the ground matters.
bool Item::takeable(const hero::Hero& h) const { return (speed < 1 && h.player_height == 0) || magnetic == 1; }

void Item::on_create() {
    throw_up(static_cast<double>(rng().whole(4, 7)), static_cast<double>(rng().whole(0, 359)),
             rng().real_range(0.04, 0.08));
    magnetic = 0;
    sink = 0;
    sink_id = 0;
}

void Item::on_step() {
    slow_down(speed, fric);  // 1
    depth = -y;              // 2
    height += z_speed;       // 3
    z_speed -= gravity_pull;
    // The rise comes from the speed before the cut: landing at 4 gives 6, capped to 5, and leaves
    // a speed of 2.4. At rest z_speed goes on falling while height is put back to 0 each step, so
    // a new throw must set z_speed as well.
    if (height < 0) {  // 4
        height = 0;
        if (speed > 0) {
            z_speed = bounce_rise(speed, bounce_cap);
            speed *= landing_cut;
        }
    }
    hero::Hero* h = hero::the_hero();
    if (magnetic == 1 && h) pull_toward(*this, h->x, h->y, pull_share);  // 5
    speed = std::clamp(speed, -speed_cap, speed_cap);                    // 6
    const PictureSize p = picture_size(sprite_index);
    if (at_sea()) {  // 7
        sea_sinking(p);
        if (!alive()) return;
    }
    // The pull starts with the next step, as step 5 has passed. Item does not set magnetic back to
    // 0 after creation, and from here on the tower and lake rules no longer hold the item.
    if (magnetic == 0 && h && height == 0 &&  // 8
        std::hypot(x - h->x, y - (h->y - pull_lift)) < pull_reach)
        magnetic = 1;
    status_band(p);  // 9
    const int scene = rt().scene();
    if (scene == scene::level_tower && magnetic == 0) tower_walls(p);                         // 10
    if (scene == scene::level_secret_boss && magnetic == 0 && height <= 0) platform_slide();  // 11
}

void Item::sea_sinking(const PictureSize& p) {
    // A picture 64 pixels tall is gone after about 640 frames on the water; a hop into the air
    // starts the count again.
    if (height <= 0) sink += sink_rate;
    else sink = 0;
    if (real_gt(sink, p.height)) destroy();
}

void Item::status_band(const PictureSize& p) {
    if (!(speed > 0) || !(outline(*this).top < band)) return;
    set_vspeed(-vspeed() * wall_cut);
    // Adding the origin puts the picture's top, rather than y, at 129 or lower on the screen, just
    // clear of the band.
    y = hold(y, band + 1 + p.origin_y, rt().scene_state().height - p.height + p.origin_y - 1);
}

void Item::tower_walls(const PictureSize& p) {
    const Bounds b = outline(*this);
    if (!(b.top < 256 || b.bottom > 1024)) return;
    // Turns back without loss of speed, where the status band and the view's edges take a fifth.
    set_vspeed(-vspeed());
    y = hold(y, 1 + p.origin_y, rt().scene_state().height - p.height + p.origin_y - 1);
}

void Item::platform_slide() { lake_slide(*this); }

bool lake_slide(Entity& e) {
    const double x = e.x, y = e.y;
    const double a = direction_360(384, 640, x, y);
    const bool right = x > 640, above = y < 384, left = x<128, below = y> 896;
    struct Row {
        bool where;
        bool angle;
        double heading;
    };
    // Each diagonal row reaches past either of its two edges: read as both, the corners
    // of the water between a side row and a diagonal one would hold a thing for good.
    const Row rows[] = {
        {right, a < 40 || a >= 320, 0},    {right || above, a >= 40 && a < 50, 45},
        {above, a >= 50 && a < 130, 90},   {left || above, a >= 130 && a < 140, 135},
        {left, a >= 140 && a < 220, 180},  {left || below, a >= 220 && a < 230, 225},
        {below, a >= 230 && a < 310, 270}, {right || below, a >= 310 && a < 320, 315},
    };
    // The first matching row wins. At (660, 330) the angle is about 48 degrees and x is past 640,
    // so the thing heads along 45; its old heading is dropped and its speed kept and raised. On
    // the platform no edge test holds, so no row matches.
    for (const Row& r : rows) {
        if (!(r.where && r.angle)) continue;
        e.direction = r.heading;
        e.speed += 0.5;
        break;
    }
    if (!(x < 64 || x > 704 || y < 320 || y > 960)) return false;
    for (int i = 0; i < 5; ++i) create_named("secret_boss_water_splash", x, y);
    e.destroy();
    return true;
}

void Item::on_collision(Entity& other) {
    // An item already destroyed must not be taken as well, and the kind test makes the cast below
    // valid.
    if (!alive() || !other.is(kind::player)) return;
    touched(static_cast<hero::Hero&>(other));
}

void Item::on_view_boundary() {
    if (!(speed > 0)) return;
    const Bounds b = outline(*this);
    const SceneDef& s = rt().scene_state();
    const View& v = rt().view();
    double h = hspeed(), vs = vspeed();
    if (b.left < 0 || b.right > s.width) h = -h * wall_cut;
    // The sides are measured against the scene but the lower edge against the view, while the
    // position is afterwards held within the scene. An outward speed of 5 comes back as 4.
    if (b.top < band || b.bottom > v.y + v.h) vs = -vs * wall_cut;
    set_motion(h, vs);
    const PictureSize p = picture_size(sprite_index);
    x = hold(x, 1 + p.origin_x, s.width - p.width + p.origin_x - 1);
    y = hold(y, band + 1 + p.origin_y, s.height - p.height + p.origin_y - 1);
}

void Item::on_outside_view() {
    if (height <= lost_height) destroy();
}

void Item::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    if (!at_sea()) {
        gfx::draw_sprite(shadow_tiny(), 0, x, y);
        draw_raised(*this, height, 1, 1);
        return;
    }
    if (height > 0) {
        draw_raised(*this, height, 1, 1);
        return;
    }
    sink_id += 0.05;
    // At 0.05 a draw, the two ripple frames take 40 draws to go round.
    if (real_ge(sink_id, 2)) sink_id -= 2;
    const SpriteInfo& info = sprites().info(sprite_index);
    const PictureSize p = picture_size(sprite_index);
    // With a height of 64 and a sink of 16, the upper 48 pixels are drawn 16 lower: the lower end
    // stays in place and the picture seems to go under. The source is cut in art pixels, so at a
    // scale of 4 it is 12 high.
    const double shown = p.height - sink;
    if (shown > 0 && info.art_scale > 0)
        gfx::draw_sprite_part_ext(sprite_index, image_index, 0, 0, info.width, shown / info.art_scale, x - p.width / 2,
                                  y - p.height / 2 + sink, 1, 1, image_blend, 1);
    const SpriteId ripple = sprites().get("spr_sea_sink", 16, 5, 2);
    gfx::draw_sprite_ext(ripple, sink_id, x, outline(*this).bottom + 2, p.width / 64 + 0.3, 1, 0, gfx::c_white, 1);
}

// --- unobtainable ---

void Unobtainable::on_create() {
    speed = static_cast<double>(rng().whole(2, 5));
    direction = static_cast<double>(rng().whole(0, 359));
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // Debris rises at its speed, without the factor of 1.3, but against half of Item's gravity.
    z_speed = speed;
    magnetic = 0;
}

void Unobtainable::on_step() {
    slow_down(speed, fric);
    depth = -y;
    height += z_speed;
    z_speed -= gravity_pull;
    if (height < 0) {
        height = 0;
        // The ground speed is not cut on landing as it is for items; friction wears it down
        // between bounces.
        if (speed > 0) z_speed = bounce_rise(speed, Item::bounce_cap);
    }
    hero::Hero* h = hero::the_hero();
    if (magnetic == 1 && h) pull_toward(*this, h->x, h->y, Item::pull_share);
    speed = std::clamp(speed, -Item::speed_cap, Item::speed_cap);
}

void Unobtainable::on_view_boundary() {
    // Debris in the air is handled even without ground speed, and its upper edge is 0 instead of
    // the status band.
    if (!(speed > 0 || height > 0)) return;
    const Bounds b = outline(*this);
    const SceneDef& s = rt().scene_state();
    const View& v = rt().view();
    double h = hspeed(), vs = vspeed();
    if (b.left < 0 || b.right > s.width) h = -h * Item::wall_cut;
    if (b.top < 0 || b.bottom > v.y + v.h) vs = -vs * Item::wall_cut;
    set_motion(h, vs);
    const PictureSize p = picture_size(sprite_index);
    x = hold(x, 1 + p.origin_x, s.width - p.width + p.origin_x - 1);
    y = hold(y, 1 + p.origin_y, s.height - p.height + p.origin_y - 1);
}

void Unobtainable::on_outside_view() {
    // Debris that leaves the view in flight is kept until it is down.
    if (height <= 0) destroy();
}

void Unobtainable::on_draw() {
    gfx::draw_sprite(shadow_tiny(), 0, x, y);
    draw_raised(*this, height, image_xscale, image_yscale);
}

void wear_debris_picture(Unobtainable& e, const char* picture) { e.sprite_index = sprites().get(picture, 16, 16, 1); }

}  // namespace pelg::loot
