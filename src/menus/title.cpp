/*
 * Plays the title animation as a chain of stages between a crystal and a sword, which find each
 * other by kind. The crystal follows its path and, once far enough along, sets the sword falling;
 * the sword's tip reaching the crystal starts a timer, at whose end the crystal is replaced by
 * splinters, a shine and a white flash. The sword then follows a second path, leaving fading
 * echoes, and near its end fades in the main controller's title. The sword's fall, stuck, on_path
 * and show_title mark the stage reached, and it can only get stuck while a crystal exists.
 */
#include "menus/title.hpp"

#include <algorithm>
#include <cmath>

#include "frame/sound.hpp"
#include "ids/menus_kinds.hpp"
#include "menus/main_menu.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::menus {

namespace {
const bool registered = [] {
    register_kind<Erinnerung, Entity>({.fields = {field("path_pos", &Erinnerung::path_pos)}});
    register_kind<Sturmwind, Entity>(
        {.fields = {field("fall", &Sturmwind::fall), field("stuck", &Sturmwind::stuck),
                    field("show_title", &Sturmwind::show_title), field("flash", &Sturmwind::flash),
                    field("path_pos", &Sturmwind::path_pos)}});
    register_kind<ErinnerungSplinter, Entity>({.fields = {field("rot", &ErinnerungSplinter::rot)}});
    register_kind<MainShine, Entity>({});
    register_kind<SturmwindEcho, Entity>({});
    return true;
}();

constexpr double pi = 3.14159265358979323846;
// Pixels a step at a path factor of 100; at the crystal's starting factor of 15 it moves 4.5.
constexpr double crystal_speed = 30;
constexpr double sword_speed = 50;

SpriteId crystal_sprite() { return sprites().get("spr_title_crystal", 32, 40, 3); }
SpriteId sword_sprite() { return sprites().get("spr_title_sword", 40, 12, 1); }

// The crystal spirals in from the upper left to the middle of the view, 1.25 turns,
// slow and small (far off) at first and at full speed and size from three quarters on,
// so that the sword hits it about 120 frames in and it breaks about frame 150.
TitlePath make_big_jewel() {
    std::vector<TitlePathPoint> pts;
    constexpr int n = 48;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // From 135 degrees, upper left, through 450 degrees while the radius shrinks from 300 to
        // 0. The first point is about (172, 208), the last (384, 420). The sine is subtracted
        // because y grows downward.
        const double a = pi * 0.75 + 2.5 * pi * t;
        const double r = 300 * (1 - t);
        pts.push_back({384 + r * std::cos(a), 420 - r * std::sin(a), 15 + 85 * std::min(1.0, t / 0.75)});
    }
    return TitlePath(std::move(pts));
}

// The sword leaves the broken crystal upward, swings round to the left and comes to rest
// under the title, pointing right, slowing down as it settles.
TitlePath make_sword_fly() {
    // The third number is the speed in percent. The last two points share y 340, so the sword ends
    // level, pointing along direction 0.
    return TitlePath({{384, 340, 100},
                      {384, 200, 100},
                      {250, 90, 100},
                      {110, 180, 90},
                      {140, 330, 70},
                      {300, 340, 50},
                      {560, 340, 30}});
}

// Null when there is no such entity; callers check.
Sturmwind* sword() { return static_cast<Sturmwind*>(rt().first(kind::sturmwind)); }
Erinnerung* crystal() { return static_cast<Erinnerung*>(rt().first(kind::erinnerung)); }
}  // namespace

// cumulative_[i] is the distance along the path to point i. Points (0,0), (0,10), (20,10) give 0,
// 10, 30 and a length of 30.
TitlePath::TitlePath(std::vector<TitlePathPoint> points) : points_(std::move(points)) {
    cumulative_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_.push_back(cumulative_.back() +
                              std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y));
    length_ = cumulative_.back();
}

// Position is the share of the length covered. On the path 0, 10, 30 a position of 0.5 is distance
// 15: a quarter into the second segment, so (5, 10). A path without length returns early and
// leaves `direction` untouched, so callers set it beforehand.
TitlePathPoint TitlePath::at(double position, double* direction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length_ <= 0) return points_.front();
    const double d = std::clamp(position, 0.0, 1.0) * length_;
    // The search stops at the last segment at the latest, so the path's end stays in range. A
    // distance exactly on a corner belongs to the segment before it.
    std::size_t i = 1;
    while (i + 1 < points_.size() && cumulative_[i] < d) ++i;
    const TitlePathPoint& a = points_[i - 1];
    const TitlePathPoint& b = points_[i];
    const double seg = cumulative_[i] - cumulative_[i - 1];
    // Two equal points in a row make a segment of length 0, which must not be divided by.
    const double u = seg > 0 ? std::clamp((d - cumulative_[i - 1]) / seg, 0.0, 1.0) : 0;
    if (direction) *direction = direction_360(a.x, a.y, b.x, b.y);
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.factor + (b.factor - a.factor) * u};
}

double TitlePath::advance(double position, double speed) const {
    // Without length there is nothing to follow, so the follower counts as arrived.
    if (length_ <= 0) return 1;
    // A factor of 0 would hold the follower for ever; it creeps on at 1 percent instead.
    const double factor = std::max(1.0, at(position).factor);
    // The step in pixels is turned into a share of the length: speed 50 at factor 70 is 35 px, or
    // 0.035 on a path of 1000. The result never passes 1, which marks the end.
    return std::min(1.0, position + speed * factor / 100 / length_);
}

const TitlePath& pa_big_jewel() {
    static const TitlePath p = make_big_jewel();
    return p;
}

const TitlePath& pa_sword_fly() {
    static const TitlePath p = make_sword_fly();
    return p;
}

// ---- the crystal

void Erinnerung::on_create() {
    sprite_index = crystal_sprite();
    image_speed = 0;
    image_index = 0;
    path_pos = 0;
    const TitlePathPoint p = pa_big_jewel().at(0);
    x = p.x;
    y = p.y;
}

void Erinnerung::on_step() {
    // The path's factor serves as both speed and size: 15 gives a scale of 0.15 and an alpha of
    // 0.21, and the crystal is opaque from a scale of about 0.71.
    const TitlePathPoint here = pa_big_jewel().at(path_pos);
    if (path_pos < 1 && here.factor > 0) {
        image_xscale = image_yscale = here.factor / 100;
        image_alpha = std::min(1.0, 1.4 * image_xscale);
    } else {
        image_xscale = image_yscale = 1;
        image_alpha = 1;
    }
    if (path_pos < 1) {
        path_pos = pa_big_jewel().advance(path_pos, crystal_speed);
        const TitlePathPoint next = pa_big_jewel().at(path_pos);
        x = next.x;
        y = next.y;
    }
    if (path_pos > 0.7) {
        // The check on fall makes this happen once, though the condition holds on every later
        // step.
        if (Sturmwind* s = sword(); s && s->fall == 0) {
            s->fall = 1;
            s->x = pa_big_jewel().at(1).x;  // it falls onto the crystal's resting place
        }
    }
}

void Erinnerung::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_alpha);
}

// ---- the sword

void Sturmwind::on_create() {
    sprite_index = sword_sprite();
    image_speed = 0;
    image_angle = 270;
    // on_step copies direction into image_angle, so both have to point down or the picture would
    // turn on the first step.
    direction = 270;
    gravity_direction = 270;
}

void Sturmwind::on_step() {
    if (fall == 1 && stuck == 0) gravity = 0.95;
    if (Erinnerung* c = crystal(); c && stuck == 0) {
        const SpriteInfo& s = sprites().info(sprite_index);
        // Pointing down, the blade's tip is the lowest point of the picture.
        const double reach = (s.width - s.origin_x) * s.art_scale * image_xscale;
        // Once the tip is below the crystal's y the sword sticks. The 30 steps set here are the
        // pause before shatter().
        if (y + reach > c->y) {
            stuck = 1;
            c->image_index = 1;
            set_timer(0, 30);
        }
    }
    // stuck is not cleared again, so this also keeps the sword's own motion off while the path
    // places it.
    if (stuck == 1) {
        gravity = 0;
        speed = 0;
    }
    // Halfway through the pause the crystal changes to its last frame.
    if (timer(0) == 15)
        if (Erinnerung* c = crystal()) c->image_index = 2;
    // The 0.01 only starts the fade; the block below then adds 0.025 a step and is full after 40
    // steps.
    if (real_gt(path_pos, 0.9) && show_title == 0) show_title = 0.01;
    if (show_title > 0 && show_title < 1) {
        show_title = std::min(1.0, show_title + 0.025);
        if (auto* m = static_cast<MainController*>(rt().first(kind::main_controller))) {
            m->image_alpha = show_title;
            m->shader_alpha = show_title;
        }
    }
    // Rearmed only once it has run out, so echoes follow at intervals and not on every step. None
    // is started at either end of the path.
    if (on_path == 1 && path_pos > 0 && path_pos < 1 && timer(1) < 0) set_timer(1, 4);
    if (on_path == 1 && path_pos < 1) {
        double dir = direction;
        path_pos = pa_sword_fly().advance(path_pos, sword_speed);
        const TitlePathPoint p = pa_sword_fly().at(path_pos, &dir);
        x = p.x;
        y = p.y;
        direction = dir;
    }
    image_angle = direction;
    // A flash of 1 is gone after 7 steps.
    flash = std::max(0.0, flash - 0.15);
}

void Sturmwind::on_timer(int n) {
    if (n == 0) shatter();
    if (n == 1) {
        auto* echo = rt().create<SturmwindEcho>(x, y);
        echo->image_angle = image_angle;
    }
}

void Sturmwind::shatter() {
    Erinnerung* c = crystal();
    // Taken before the crystal is destroyed; without a crystal the pieces fly from the sword.
    const double cx = c ? c->x : x, cy = c ? c->y : y;
    struct Piece {
        int frame;
        double direction, speed;
    };
    // Frame, direction and speed of the six large pieces; the third goes up, within 15 degrees
    // either way. The loop further down adds eight in random directions, using frames 6 to 9 twice
    // each.
    const Piece fixed[] = {{0, 0, 26},   {1, 45, 30},  {2, 90 + static_cast<double>(rng().whole(-15, 15)), 26},
                           {3, 135, 30}, {4, 225, 15}, {5, 315, 15}};
    auto make = [&](int frame, double dir, double spd) {
        auto* s = rt().create<ErinnerungSplinter>(cx, cy);
        s->image_index = frame;
        s->direction = dir;
        s->speed = spd;
    };
    for (const Piece& p : fixed) make(p.frame, p.direction, p.speed);
    for (int i = 0; i < 8; ++i)
        make(6 + i % 4, static_cast<double>(rng().whole(0, 359)), static_cast<double>(rng().whole(20, 35)));
    flash = 1;
    rt().create<MainShine>(cx, cy);
    if (c) c->destroy();
    // Hands the sword from the fall to the path. It jumps to the path's start, and on_step moves
    // it from there.
    on_path = 1;
    path_pos = 0;
    speed = 0;
    gravity = 0;
    const TitlePathPoint p = pa_sword_fly().at(0);
    x = p.x;
    y = p.y;
    play_haptic(75);
}

void Sturmwind::on_draw() {
    draw_self();
    if (flash > 0) {
        const SceneDef& s = rt().scene_state();
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_alpha(flash);
        gfx::draw_rectangle(-5, -5, s.width + 5, s.height + 5, false);
        // Alpha is shared drawing state; left lower, it would fade whatever is drawn next.
        gfx::draw_set_alpha(1);
    }
}

// ---- the pieces

void ErinnerungSplinter::on_create() {
    sprite_index = sprites().get("spr_title_splinters", 12, 12, 10);
    image_speed = 0;
    rot = static_cast<double>(rng().whole(-3, 3));
    gravity = 1.2;
    gravity_direction = 270;
}

void ErinnerungSplinter::on_step() {
    image_angle += rot;
    // A piece at scale 1 lasts about 50 steps. Alpha stays full until the scale drops below about
    // 0.77, then fades with it.
    image_xscale = image_yscale = image_xscale - 0.02;
    image_alpha = 1.3 * image_xscale;
    const SceneDef& s = rt().scene_state();
    // The limit above the scene is far wider than the others, because gravity brings pieces thrown
    // upward back into view.
    if (image_xscale <= 0 || x < -64 || x > s.width + 64 || y < -640 || y > s.height + 64) destroy();
}

void ErinnerungSplinter::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, gfx::c_white,
                         image_alpha);
}

void MainShine::on_create() {
    sprite_index = sprites().get("spr_title_shine", 32, 32, 1);
    image_xscale = image_yscale = 0.5;
}

void MainShine::on_step() {
    image_xscale = image_yscale = image_xscale + 0.2;
    image_alpha *= 0.75;
    image_angle += 5;
    // Alpha shrinks by a quarter a step and so never reaches 0; from 1 it passes this limit on
    // step 17.
    if (image_alpha <= 0.01) destroy();
}

void MainShine::on_draw() {
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    draw_self();
    // The blend mode also applies to later drawing, so it is set back.
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

void SturmwindEcho::on_create() {
    sprite_index = sword_sprite();
    image_speed = 0;
    image_alpha = 1;
}

void SturmwindEcho::on_step() {
    image_alpha -= 0.2;
    // Five steps of 0.2 from 1 can leave a tiny remainder above 0 in floating point, so the test
    // is not against 0 itself.
    if (image_alpha <= 0.00001) destroy();
}

void SturmwindEcho::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, image_angle, gfx::make_colour_rgb(255, 240, 138),
                         image_alpha * 0.6);
}

// Works at any stage of the animation, since a kind with no entities is simply passed over.
void remove_title_animation() {
    for (KindNumber k :
         {kind::erinnerung, kind::erinnerung_splinter, kind::sturmwind, kind::sturmwind_echo, kind::main_shine})
        rt().each(k, [](Entity& e) { e.destroy(); });
}

}  // namespace pelg::menus
