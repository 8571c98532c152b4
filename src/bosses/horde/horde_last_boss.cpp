#include "bosses/horde/horde_last_boss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "board/scene_life.hpp"
#include "board/tile.hpp"
#include "bosses/horde/horde_last_parts.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "frame/achievements.hpp"
#include "frame/draw_utils.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::bosses::horde {

namespace {

std::vector<FieldAccess> last_fields() {
    std::vector<FieldAccess> f = framed_boss_fields();
    f.push_back(field("old_energy", &HordeLastBoss::old_energy));
    f.push_back(field("goal_lerp", &HordeLastBoss::goal_lerp));
    f.push_back(field("old_x", &HordeLastBoss::old_x));
    f.push_back(field("goal_x", &HordeLastBoss::goal_x));
    f.push_back(field("move_active", &HordeLastBoss::move_active));
    f.push_back(field("wall_counter", &HordeLastBoss::wall_counter));
    f.push_back(field("wall_tile", &HordeLastBoss::wall_tile));
    f.push_back(field("show_lightning", &HordeLastBoss::show_lightning));
    f.push_back(field("image_id", &HordeLastBoss::image_id));
    f.push_back(field("image_add", &HordeLastBoss::image_add));
    f.push_back(field("image_spd", &HordeLastBoss::image_spd));
    f.push_back(field("eye_follow", &HordeLastBoss::eye_follow));
    f.push_back(field("eye_x", &HordeLastBoss::eye_x));
    f.push_back(field("eye_y", &HordeLastBoss::eye_y));
    f.push_back(field("eye_alpha", &HordeLastBoss::eye_alpha));
    f.push_back(field("alt_height", &HordeLastBoss::alt_height));
    f.push_back(field("wave", &HordeLastBoss::wave));
    f.push_back(field("ink_alpha", &HordeLastBoss::ink_alpha));
    f.push_back(field("oil_angle", &HordeLastBoss::oil_angle));
    return f;
}

const bool registered = register_kind<HordeLastBoss, Boss>({.collides = {kind::player}, .fields = last_fields()});

// The last form wears the first form's face, larger and darkened toward violet.
SpriteId face_picture() { return sprites().get("spr_horde_boss_face", 64, 48, 4); }
SpriteId pupil_picture() { return sprites().get("spr_horde_boss_pupil", 8, 8, 1); }
SpriteId big_shadow() { return sprites().get("spr_horde_boss_shadow", 64, 16, 1); }
constexpr double face_scale = 1.3;
constexpr gfx::Colour dark_tint = (150u << 16) | (96u << 8) | 128u;  // blue 150, green 96, red 128
constexpr gfx::Colour eye_glow = 255;                                // red behind the eye holes

constexpr double eye_offsets[4][2] = {{50, -12}, {50, -8}, {52, 12}, {48, -16}};

hero::Hero* hero_now() { return hero::the_hero(); }

}  // namespace

std::vector<int> last_candidates(int phase, int state) {
    if (phase >= 3) return {};
    const auto last_row = [phase]() -> std::vector<int> {
        if (phase == 1) return {0, 1, 5};
        if (phase == 2) return {0, 1, 6};
        return {};
    };
    switch (state) {
    case last_opening:
        // The first decision; a phase raised before it takes the last row.
        return phase == 0 ? std::vector<int>{0, 1, 2} : last_row();
    case last_wall_row:
        if (phase == 0) return {0, 1, 2, 4};
        return phase == 1 ? std::vector<int>{0, 1, 3, 5} : std::vector<int>{0, 1, 3, 6};
    case last_devils:
        if (phase == 0) return {0, 2, 3, 4};
        return phase == 1 ? std::vector<int>{0, 2, 5} : std::vector<int>{0, 2, 3, 6};
    case last_pulsar:
        if (phase == 0) return {0, 4, 4};
        return phase == 1 ? std::vector<int>{0, 5, 5} : std::vector<int>{0, 6, 6};
    case last_poison:
        return {0, 1, 2, 2};
    case last_goo:
        return phase == 0 ? std::vector<int>{0, 0, 1} : last_row();
    case last_flamethrower:
        return phase == 1 ? std::vector<int>{0, 0, 1, 3} : last_row();
    case last_ink:
        return phase == 2 ? std::vector<int>{0, 0, 1, 3} : last_row();
    default:
        return last_row();
    }
}

int last_next_state(int phase, int state, double r) {
    const std::vector<int> options = last_candidates(phase, state);
    if (options.empty()) return state;
    const auto n = static_cast<long long>(options.size());
    const long long i = std::clamp(static_cast<long long>(std::floor(r * static_cast<double>(n))), 0LL, n - 1);
    return options[static_cast<std::size_t>(i)];
}

int last_phase_after(int phase, double energy) {
    if (phase < 0 || phase >= 3) return phase;
    return energy <= last_thresholds[static_cast<std::size_t>(phase)] ? phase + 1 : phase;
}

std::array<int, 2> last_glide_pause(int phase) {
    switch (phase) {
    case 1:
        return {6, 10};
    case 2:
        return {4, 6};
    case 3:
        return {2, 4};
    default:
        return {8, 12};
    }
}

HordeLastBoss* the_last_boss() { return static_cast<HordeLastBoss*>(rt().first(HordeLastBoss::kind_number)); }

HordeLastBoss::HordeLastBoss() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -144;
    mask.right = 144;
    mask.top = -150;
    mask.bottom = 52;
}

int HordeLastBoss::shown_frame() const {
    if (energy <= 0) return 3;
    return std::clamp(whole_as<int>(2 * image_id + std::floor(image_add)), 0, 3);
}

void HordeLastBoss::on_create() {
    Boss::on_create();
    energy = max_energy = last_energy;
    attack = agility = experience = 0;
    level = progression_globals().level;
    height = 10;
    boss_hurt = "sfx_boss_kraken_hurt";
    attack_possible = 1;
    state = last_opening;
    phase = 0;
    old_energy = last_energy;
    goal_lerp = 1;
    old_x = goal_x = x;
    move_active = 1;
    put_wall.fill(0);
    wall_counter = 0;
    wall_tile = 0;
    show_lightning = 0;
    image_id = image_add = 0;
    image_spd = 0.05;
    image_speed = 0;
    eye_follow = 1;
    eye_x = 50;
    eye_y = -12;
    eye_alpha = 1;
    wave = 0;
    sprite_index = face_picture();
    ink = board::cleared_surface(gfx::c_black, 0);
    ink_alpha = 1;
    oil_angle = 0;
    set_timer(10, 90);
    smoke = particle_horde(*this);
    smoke.set_depth(-2000);
    if (const gfx::ParticleKind* k = gfx::particles().kind(smoke.kind)) {
        gfx::ParticleKind thin = *k;
        thin.set_alpha(0, 0.6, 0);
        gfx::particles().set_kind(smoke.kind, thin);
    }
    smoke.set_region(x - 128, x + 128, y - 128, y + 128, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::edge);
    smoke.stream(-10);
}

void HordeLastBoss::phase_changes() {
    const int now = whole_as<int>(phase);
    const int next = last_phase_after(now, energy);
    if (next == now) return;
    phase = next;
    const hero::Hero* h = hero_now();
    const double walk = h ? h->move_speed : 0;
    static constexpr double shares[4] = {0, 0.3, 0.4, 0.5};
    BoardGlobals& g = board_globals();
    g.world_speed_start = g.world_speed_end = shares[std::clamp(next, 0, 3)] * walk;
}

void HordeLastBoss::hit_reaction() {
    if (energy < old_energy) {
        if (hero::Hero* h = hero_now()) {
            const bool fighting = h->player_combat != 0;
            h->cancel_fight();
            if (h->player_height == 0 && h->player_kick == 0 && fighting)
                board::kick_back(*h, 128, direction_360(x, y, h->x, h->y), 0, 5);
        }
        audio_play("sfx_last_boss_hurt");
    }
    old_energy = energy;
}

void HordeLastBoss::glide() {
    if (timer(1) < 1 && goal_lerp >= 1) {
        const std::array<int, 2> r = last_glide_pause(whole_as<int>(phase));
        set_timer(1, 30 * static_cast<double>(rng().whole(r[0], r[1])));
    }
    if (goal_lerp < 1 && move_active == 1 && energy > 0) {
        x = old_x + (goal_x - old_x) * goal_lerp;
        // Counted in fiftieths, so that the fiftieth step lands on 1 exactly and the last
        // drawn place is 49 / 50 of the way.
        goal_lerp = std::min(1.0, std::round((goal_lerp + last_glide_step) / last_glide_step) * last_glide_step);
    }
}

void HordeLastBoss::stop_bolt_sound() {
    if (mixer().is_playing("sfx_last_boss_bolt")) mixer().stop("sfx_last_boss_bolt");
}

bool HordeLastBoss::set_up_wall_row() {
    const double hero_y = hero_now() ? hero_now()->y : 1e9;
    double probe_y = 448;
    board::Tile* candidate = board::tile_at(64, probe_y);
    bool found = candidate != nullptr;
    // The row moves down while a last cloud wall stands in the band around it. The walk
    // ends at the hero's row or the board's end; the guard bounds it besides (the view
    // holds far fewer rows), and running out of it counts as finding no row.
    int guard = 0;
    for (; found && guard < 64; ++guard) {
        const double cy = candidate->y;
        if (rt().all_in_rectangle(0, cy - 144, 768, cy + 144, kind::horde_last_wall).empty()) break;
        probe_y += 128;
        candidate = board::tile_at(64, probe_y);
        if (!candidate || candidate->y > hero_y) found = false;
    }
    if (guard >= 64) found = false;
    wall_counter = 0;
    if (!found) {
        put_wall.fill(0);
        set_timer(10, 10);
        return false;
    }
    std::vector<double> marks{1, 1, 1, static_cast<double>(rng().whole(0, 1)), 0, 0};
    rng().shuffle(marks);
    std::copy(marks.begin(), marks.end(), put_wall.begin());
    wall_tile = candidate->id().value();
    wall_y = candidate->y;
    return true;
}

void HordeLastBoss::place_walls() {
    if (wall_counter >= 768) {
        set_timer(10, 30);
        return;
    }
    if (const Entity* t = rt().find(Id::from_value(wall_tile)); t && t->alive()) wall_y = t->y;
    const int first = whole_as<int>(std::floor(wall_counter / 128));
    const bool cloud = rng().whole(0, 1) == 0;
    for (int lane = first; lane < last_lanes && put_wall[static_cast<std::size_t>(lane)] == 1; ++lane) {
        put_wall[static_cast<std::size_t>(lane)] = 0;
        show_lightning += 32;
        create_named(cloud ? "horde_last_wall" : "horde_last_crystal_wall", 64 + 128.0 * lane, wall_y);
    }
}

void HordeLastBoss::enter(int next) {
    if (whole_as<int>(state) == last_wall_row && next != last_wall_row) stop_bolt_sound();
    state = next;
    const auto attacking_look = [this] {
        image_spd = 0;
        image_id = 1;
        image_add = 0;
    };
    const auto breathing_look = [this] {
        image_spd = 0;
        image_id = 0;
        image_add = 1;
    };
    move_active = 1;
    switch (next) {
    case last_wall_row:
        attacking_look();
        set_up_wall_row();
        break;
    case last_devils: {
        attacking_look();
        const int n = rng().whole(1, 3) == 1 ? 1 : 2;
        for (int i = 0; i < n; ++i) rt().create<HordeLastBossEnemySpawn>(x, y - height);
        rt().create<HordeLastBossSpawnEffect>(x, y - height);
        set_timer(10, 150);
        set_timer(2, 30);
        break;
    }
    case last_pulsar:
        attacking_look();
        rt().create<HordePulsarFireball>(x, y + 50);
        set_timer(10, 120);
        set_timer(2, 30);
        break;
    case last_poison:
        breathing_look();
        audio_play("sfx_ice_breath");
        set_timer(10, 180);
        break;
    case last_goo:
        attacking_look();
        for (int i = 0; i < 10; ++i) rt().create<HordeGoo>(x, y + 192);
        set_timer(10, 180);
        set_timer(2, 30);
        break;
    case last_flamethrower:
        breathing_look();
        move_active = 0;
        rt().create<HordeFlamethrow>(x, y);
        set_timer(10, 180);
        break;
    case last_ink:
        image_spd = 0.05;
        image_id = 0;
        image_add = 1;
        start_ink(*this);
        break;
    default:
        break;
    }
}

void HordeLastBoss::state_work() {
    switch (whole_as<int>(state)) {
    case last_poison: {
        const int left = timer(10);
        if (left > 60 && left % 3 == 0) rt().create<HordePoisonCloud>(x, y + 50);
        break;
    }
    case last_wall_row: {
        if (std::fmod(wall_counter, 128) == 0) event_user(2);
        wall_counter = std::min(wall_counter + 4, 770.0);
        if (show_lightning > 0) {
            show_lightning -= 1;
            if (!mixer().is_playing("sfx_last_boss_bolt")) mixer().play("sfx_last_boss_bolt", 0.5, true);
        }
        if (show_lightning <= 0) stop_bolt_sound();
        break;
    }
    default:
        break;
    }
}

void HordeLastBoss::look() {
    if (tint_red > 0) {
        image_id = 1;
        image_add = 1;
        image_spd = 0;
        eye_follow = 0;
    } else {
        if (image_spd == 0 && image_id == 1 && std::floor(image_add) == 1) {
            image_spd = 0.05;
            image_id = 0;
            image_add = 0;
        }
        eye_follow = 1;
    }
    if (image_spd > 0) image_add = std::fmod(image_add + image_spd, 2.0);
    image_index = shown_frame();
    const int f = shown_frame();
    eye_x = eye_offsets[f][0];
    eye_y = eye_offsets[f][1];
}

void HordeLastBoss::launch_shards() {
    // Counted, not matched to the clock's exact frames, so that a frame on which the step
    // did not see its value (the clock set anew, a frame skipped) loses no shard.
    const int left = timer(6);
    while (shards_launched < shard_count && first_shard_left - left >= shard_every * shards_launched) {
        const hero::Hero* h = hero_now();
        if (!h) return;
        launch_crystal_shard(h->x, h->y, shards_launched);
        ++shards_launched;
    }
}

void HordeLastBoss::on_step() {
    Boss::on_step();
    if (!alive()) return;
    depth = -5000;
    smoke.set_region(x - 128, x + 128, y - 128, y + 128, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::edge);
    if (groaned == 0 && x > 0) {
        groaned = 1;
        audio_play("sfx_last_boss_groan", 0.6);
    }
    phase_changes();
    hit_reaction();
    height = 9;
    alt_height = 23 + 16 * std::sin(wave * std::numbers::pi);
    wave = std::fmod(wave + 0.05, 2.0);
    glide();
    if (state != last_defeated) hero_down_and_revived(true);
    state_work();
    look();
    if (defeated()) launch_shards();
}

void HordeLastBoss::on_end_step() { y = last_y; }

void HordeLastBoss::on_timer(int n) {
    switch (n) {
    case 10: {
        const int s = whole_as<int>(state);
        const int next = last_next_state(whole_as<int>(phase), s, rng().real());
        if (next == last_opening || next == last_hero_down || next == last_defeated) break;
        if (s == last_opening && phase == 0)
            if (board::Controller* c = board::controller()) c->static_speed = 1;
        enter(next);
        break;
    }
    case 8:
        throw_ink_blob(*this);
        break;
    case 1:
        if (energy > 0) {
            old_x = x;
            goal_x = rng().choose({256.0, 384.0, 512.0});
            goal_lerp = 0;
        }
        break;
    case 2:
        image_spd = 0.05;
        image_id = 0;
        image_add = 0;
        break;
    case 5:
        defeat_timer(5);
        break;
    case 6:
        break;  // the clock of the defeat only counts; the crystal ends the fight
    default:
        Boss::on_timer(n);
        break;
    }
}

void HordeLastBoss::on_collision(Entity& other) {
    if (other.is(kind::player) && energy > 0) knock_back_on_contact(other, ContactDamage::fifth_of_energy, false);
}

void HordeLastBoss::on_user(int n) {
    if (n == 2) {
        place_walls();
        return;
    }
    if (n != 1) return;
    input_globals().control = 0;
    state = last_defeated;
    show_achievement(3);
    audio_play("sfx_last_boss_groan");
    if (frame_globals().music >= 0) mixer().fade(audio::voice_of(frame_globals().music), 0, 8000);
    stop_bolt_sound();
    if (board::Controller* c = board::controller()) c->world_speed = 0;
    BoardGlobals& g = board_globals();
    g.world_speed_start = g.world_speed_end = 0;
    smoke.stream(0);
    for (int t : {1, 2, 4, 10}) set_timer(t, -1);
    set_timer(5, 30);
    set_timer(6, last_defeat_clock);
}

void HordeLastBoss::on_key(const KeyEvent& k) {
    if (!developer_key(k, "F2")) return;
    energy = 0;
    tint_red = 1;
}

void HordeLastBoss::draw_face() const {
    const double fy = y - alt_height;
    const gfx::Colour c = gfx::draw_get_colour();
    const double a = gfx::draw_get_alpha();
    gfx::draw_set_colour(eye_glow);
    gfx::draw_set_alpha(eye_alpha);
    gfx::draw_rectangle(x - 80 * face_scale, fy - 48 * face_scale, x + 80 * face_scale, fy + 48 * face_scale, false);
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(a);
    double px = 0, py = 0;
    if (eye_follow == 1) {
        if (const hero::Hero* h = hero::the_hero()) {
            const double d = direction_360(x, y, h->x, h->y) * std::numbers::pi / 180;
            px = 8 * std::cos(d);
            py = -2 * std::sin(d);
        }
    }
    const SpriteId pupil = pupil_picture();
    for (double side : {-1.0, 1.0})
        gfx::draw_sprite_ext(pupil, 0, x + side * eye_x * face_scale + px, y + eye_y * face_scale - alt_height + py,
                             face_scale, face_scale, 0, gfx::c_white, 1);
    const gfx::Colour tint = tint_red > 0 ? image_blend : dark_tint;
    gfx::draw_sprite_ext(face_picture(), shown_frame(), x, fy, face_scale, face_scale, 0, tint, 1);
    if (settings_globals().shader_enabled == 1) draw_defeat_glow(shown_frame(), x, fy, face_scale, face_scale);
}

void HordeLastBoss::on_draw() {
    if (!visible) return;
    const double k = 1 - alt_height / 1000;
    gfx::draw_sprite_ext(big_shadow(), 0, x, y + 32, k * face_scale, k * face_scale, 0, gfx::c_white, k);
    draw_face();
    if (state == last_wall_row && show_lightning > 0) {
        if (const Entity* t = rt().find(Id::from_value(wall_tile)); t && t->alive()) wall_y = t->y;
        for (double side : {-1.0, 1.0})
            lightning_bolt(x + side * eye_x * face_scale, y + eye_y * face_scale - alt_height, wall_counter, wall_y, 30,
                           24);
    }
}

void HordeLastBoss::on_draw_overlay() {
    if (!visible) return;
    draw_ink(*this);
    Boss::on_draw_overlay();
}

void HordeLastBoss::free_parts() {
    smoke.free();
    put_wall.fill(0);
    free_ink(*this);
}

void HordeLastBoss::on_destroy() {
    stop_bolt_sound();
    free_parts();
}

void HordeLastBoss::on_scene_end() {
    stop_bolt_sound();
    free_parts();
}

}  // namespace pelg::bosses::horde
