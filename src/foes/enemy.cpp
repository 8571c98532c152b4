/*
 * Runs an enemy from creation to removal. Each step first updates depth, animation and the life
 * bar's trail, then either runs the defeat or goes on to tint, status ticks and the tile check, so
 * an enemy without energy gets no second half. A stomp only lowers `energy`; the step's own check
 * turns that into a defeat. Drawing also moves state, since the status clocks and hit counters
 * advance there. Midbosses replace the body drawing and tell a defeat from other removals by
 * `energy`.
 */
#include "foes/enemy.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "hero/level_up.hpp"
#include "state/endless_globals.hpp"
#include "foes/enemy_stats.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/achievements.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/floating_numbers.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::foes {

namespace {

std::vector<FieldAccess> enemy_fields() {
    std::vector<FieldAccess> f = opponent_fields();
    f.push_back(field("arcade_level", &Enemy::arcade_level));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<Enemy, Entity>({.groups = board::ride_groups(board::Ride::solid),
                                            .collides = {kind::player, kind::challenge_player},
                                            .fields = enemy_fields()});
    // The registration stands left of `&& ok`, so this kind is registered even if the first one
    // failed.
    ok = register_kind<Experience, Entity>(
             {.fields = {field("experience", &Experience::experience), field("life", &Experience::life)}}) &&
         ok;
    return ok;
}();

constexpr double status_band = 128;
constexpr gfx::Colour start_ramp_low = 16769024, start_ramp_high = 16777215;

bool running(const Entity& e, int n) { return e.timer(n) >= 1; }

// A stepped picture clock of four frames.
void advance(double& clock, double step) {
    clock += step;
    if (clock >= 4) clock -= 4;
}

}  // namespace

EnemyHooks& enemy_hooks() {
    static EnemyHooks hooks;
    return hooks;
}

// An enemy of level 5 with 10 experience gives a level 3 hero 3 x 10 = 30; a level 3 enemy gives a
// level 5 hero a third, 3.33, floored to 3. Far weaker enemies can round to 0, and then no number
// floats up.
double experience_gain(double enemy_level, double hero_level, double experience) {
    double m = 1;
    if (enemy_level > hero_level) m = enemy_level - hero_level + 1;
    else if (enemy_level < hero_level) m = 1 / (hero_level - enemy_level + 1);
    return std::floor(m * experience);
}

// With the hero below, the bar goes above only if `y` exceeds 256: at `y` 300 with `top_room` 32
// it sits at 244, while at 200 it goes below instead. Without a hero the bar prefers the lower
// side.
double life_bar_y(double y, double hero_y, bool hero_exists, double top_room, double bottom_room, double view_h) {
    const double above = y - top_room - 24;
    const double below = y + bottom_room + 24;
    if (hero_exists && hero_y > y) return y - 128 > status_band ? above : below;
    return y + 128 < view_h ? below : above;
}

double contact_damage(double max_health, double difficulty) {
    double share = 0;
    if (difficulty == 1) share = 0.05;
    else if (difficulty == 2) share = 0.1;
    else if (difficulty == 3) share = 0.2;
    else if (difficulty == 4) share = 0.3;
    // The floor comes before the minimum: 5 percent of 50 is 2.5 and costs 2, while 5 percent of
    // 10 floors to 0 and is lifted to 1.
    return std::max(1.0, std::floor(max_health * share));
}

// --- creation ---

void Enemy::on_create() {
    image_speed = 0.1;
    shader_color_setup(ramp, start_ramp_low, start_ramp_high);
    set_timer(tile_timer, 1);
    if (worldmap_globals().newgameplus == 1) set_dark_enemy_stats(*this, kind());
    else set_enemy_stats(*this, kind());
    lost_energy = energy;
    if (in_endless()) {
        set_timer(endless_timer, 1);
        arcade_level = 1;
    }
}

void Enemy::make_dark_aura() {
    partSys_dark_enemy.free();
    partSys_dark_enemy = particle_dark_enemy(*this);
}

void Enemy::on_timer(int n) {
    if (n == endless_timer) {
        const Grid& levels = endless_globals().arcade_enemy_level;
        // The search doesn't stop at a match, so with a kind listed twice the last column wins; an
        // unlisted kind keeps the level 1 from creation.
        for (int col = 0; col < levels.width(); ++col)
            if (levels.get(col, 0).number() == kind()) arcade_level = levels.get(col, 1).number();
        const double difficulty = endless_globals().arcade_difficulty;
        if (enemy_hooks().arcade_stats) {
            enemy_hooks().arcade_stats(*this, arcade_level + difficulty);
            max_energy = energy;
        }
    } else if (n == tile_timer) {
        board::object_check_tile(*this, board::CheckTile::open);
        board::object_check_neighbor(*this);
        lost_energy = energy;
    } else if (n == drain_timer) {
        lose_energy_wait = 1;
    }
}

// --- the step ---

void Enemy::on_step() {
    life_step();
    if (energy <= 0) {
        defeat();
        return;
    }
    body_step();
}

void Enemy::life_step() {
    depth = -y;
    // Wrapping just under 2 shows only pictures 0 and 1; at speed 0 the index is left alone, so a
    // picture set elsewhere holds.
    if (image_speed > 0) image_index = std::fmod(image_index, 1.99999);
    // The life bar's drain: 20 frames after a loss the marker runs down by 1 a frame.
    if (lost_energy != energy && !running(*this, drain_timer) && lose_energy_wait == 0) set_timer(drain_timer, 20);
    if (lose_energy_wait == 1)
        lost_energy +=
            lost_energy < energy ? std::min(1.0, energy - lost_energy) : -std::min(1.0, lost_energy - energy);
    if (lost_energy <= energy) lose_energy_wait = 0;
}

void Enemy::body_step() {
    image_blend = status_tint(status_poison, tint_red);
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);
    if (enemy_hooks().status_ticks) {
        enemy_hooks().status_ticks(*this);
        if (!alive()) return;
    }
    if (!board::tile_at(x, y)) {
        destroy();  // its tile left the board: no defeat
        return;
    }
    image_yscale = std::min(1.0, image_yscale + 0.05);
    // Only the exact value 1 plays the sound, so the fade that follows is silent. From 1, at 0.92
    // a step, `block` drops below 0.01 after 56 steps and is set to 0, which releases the picture
    // held at index 0.
    if (block > 0) {
        if (block == 1) audio_play_pitch("sfx_block_attack");
        block *= 0.92;
        if (block <= 0.01) block = 0;
        image_index = 0;
    }
    if (partSys_dark_enemy.exists()) {
        partSys_dark_enemy.set_depth(depth - 10);
        partSys_dark_enemy.set_position(x, y + shadow_y);
        if (rng().whole(0, 3) == 0) partSys_dark_enemy.burst(1);
    }
}

void Enemy::defeat() {
    LevelFlowGlobals& lf = levelflow_globals();
    ProgressionGlobals& pg = progression_globals();
    lf.stat_enemy_count += 1;
    lifetime_globals().overall_enemies_killed += 1;
    const Bounds b = bounds();
    show_arcade_points(x, b.type == Bounds::Type::none ? y : b.top, level * points_per_level);
    // The gain uses the hero's level before this experience is added; the level-up check comes
    // only after the drops.
    const double gain = experience_gain(level, pg.level, experience);
    pg.experience += gain;
    hero::Hero* h = hero::the_hero();
    // Only the enemy the hero is fighting ends his fight; another one that falls to a stomp leaves
    // it running.
    if (h && h->player_enemy.id() == id()) {
        h->cancel_fight();
        h->ability_counter_attack = 0;
    }
    if (gain > 0) show_experience(x, y, gain);
    for (std::size_t slot = 0; slot < item.size(); ++slot) {
        // Negative counts become 0, counts above 200 are cut, and the cast drops fractions: 2.7
        // throws 2.
        const int n = static_cast<int>(std::clamp(item_no[slot], 0.0, static_cast<double>(drop_cap)));
        for (int i = 0; i < n; ++i)
            if (!rt().create(static_cast<KindNumber>(item[slot]), x, y)) break;  // a kind this build lacks
    }
    if ((h = hero::the_hero())) {
        hero::check_level_up();
        h->combat_flee = 0;
    }
    create_named("enemy_death", x, y);
    // Removal comes last, with `energy` still at 0 or less, which `Midboss::on_destroy` reads as a
    // win.
    destroy();
}

// --- contact ---

void Enemy::on_collision(Entity& other) {
    if (auto* w = dynamic_cast<board::Walker*>(&other)) touch_walker(*w, other.kind() == kind::player);
}

void Enemy::touch_walker(board::Walker& w, bool is_hero) {
    const bool can_reach = visible && energy > 0 && height < reach_height;
    if (!is_hero) {  // the challenge hero is only thrown back, unharmed
        if (w.player_height == 0 && w.player_kick == 0 && can_reach)
            board::kick_back(w, knock_length, direction_360(x, y, w.x, w.y), 0, knock_rise);
        return;
    }
    if (w.player_height == 0 && w.player_kick == 0 && w.player_jump == 0 && can_reach) {
        const double damage = contact_damage(hero::Hero::max_health(), settings_globals().difficulty);
        board::kick_back(w, knock_length, direction_360(x, y, w.x, w.y), damage, knock_rise);
    } else if (w.player_jump != 0 && w.player_height <= stomp_height && tint_red == 0) {
        // `tint_red` doubles as the cooldown: a stomp sets it to 1 and it fades by 0.05 a step, so
        // about 20 steps pass before the next one, and a single jump doesn't hit on each frame of
        // overlap.
        stomp();
    }
}

void Enemy::stomp() {
    // The loss is taken from full health, not from what is left: at 47 each stomp costs 9, so five
    // leave 2 and the sixth brings `energy` below 0.
    const double loss = std::floor(max_energy * stomp_share);
    energy -= loss;
    show_damage_points(x, y, loss, false);
    create_named("hit_effect", x, y);
    audio_play_pitch("sfx_hit");
    tint_red = 1;
}

void Enemy::on_pressed(const TouchEvent& t) {
    if (!hero::the_hero()) return;
    if (enemy_hooks().tap_ability) enemy_hooks().tap_ability(*this, t);
}

// --- drawing ---

void Enemy::draw_shadow() {
    const int scene = rt().scene();
    // The endless scene has its own number, so there the biome being played decides whether this
    // is the sea.
    const bool sea = scene == scene::level_sea || scene == scene::level_sea_boss ||
                     (in_endless() && played_world() == scene::level_sea);
    if (!sea)
        gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + shadow_y, 1, 1, 0, gfx::c_white,
                             image_alpha);
}

void Enemy::draw_body() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

void Enemy::draw_status_overlays() {
    struct Row {
        gfx::Colour from, to;
        double divisor;
    };
    std::optional<Row> row;
    // The first row that applies is kept, so the order of the calls is the priority: an enemy both
    // poisoned and paralysed shows the poison colours.
    auto offer = [&](bool applies, Row r) {
        if (applies && !row) row = r;
    };
    offer(status_poison_show > 0 && status_poison > 0, {43520, 65280, 1000});
    offer(running(*this, paralysis_timer), {65535, 4235519, 1000});
    offer(running(*this, absorb_timer), {255, 128, 3000});
    offer(salvation > 0, {16056319, 3211263, 3000});
    offer(fireball_hit > 0, {16711873, 16759551, 3000});
    offer(icelance_hit > 0, {16772541, 12290816, 3000});
    if (row && settings_globals().shader_enabled == 1 && sprites().valid(sprite_index)) {
        shader_change_color_range(ramp, row->from, row->to);
        gfx::texture_set_interpolation(false);
        shader_ramp_select(ramp, 1, 1, row->divisor);
        draw_body();
        gfx::shader_reset();
    }
    draw_status_pictures();
    // These count drawn frames, and they run down with the shader off as well.
    if (fireball_hit > 0) fireball_hit -= 1;
    if (icelance_hit > 0) icelance_hit -= 1;
}

void Enemy::draw_status_pictures() {
    if (running(*this, paralysis_timer)) {
        advance(status_paralysis_index, 0.2);
        gfx::draw_sprite(sprites().get("spr_paralysis", 32, 32, 4), status_paralysis_index, x, y);
    }
    if (status_confusion > 0) {
        advance(status_confusion_index, 0.2);
        gfx::draw_sprite(sprites().get("spr_confusion", 32, 32, 4), status_confusion_index, x, y);
    }
    if (status_blindness > 0) {
        advance(status_blindness_index, 0.125);
        gfx::draw_sprite(sprites().get("spr_blindness", 32, 32, 4), status_blindness_index, x, y);
    }
}

void Enemy::draw_block_flash() {
    if (block > 0)
        gfx::draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white,
                                    block);
}

void Enemy::on_draw() {
    draw_shadow();
    draw_body();
    draw_status_overlays();
    draw_block_flash();
}

void Enemy::on_draw_overlay() {
    if (image_speed != 0 || max_energy <= 0) return;
    const loot::PictureSize p = loot::picture_size(sprite_index);
    const hero::Hero* h = hero::the_hero();
    bar_y = life_bar_y(y, h ? h->y : 0, h != nullptr, p.origin_y, p.height - p.origin_y, rt().view().h);
    const SpriteId bar = sprites().get("spr_life_bar", 32, 8, 3);
    gfx::draw_sprite(bar, 0, x - 56, bar_y - 8);
    const SpriteInfo& info = sprites().info(bar);
    // Parts are cut in the picture's own pixels, so the 32 units are divided by its scale: at
    // `art_scale` 4 the height is 8.
    const double full = info.width, tall = 32 / std::max(1.0, info.art_scale);
    // The trail goes down before the energy part, which covers it up to the present share: with 30
    // of 50 left and the marker at 40, only the stretch from 0.6 to 0.8 of the width stays
    // visible.
    if (running(*this, drain_timer) || lose_energy_wait == 1) {
        const double w = full * std::clamp(lost_energy / max_energy, 0.0, 1.0);
        if (w > 0) gfx::draw_sprite_part(bar, 2, 0, 0, w, tall, x - 64, bar_y - 24);
    }
    const double w = full * std::min(1.0, energy / max_energy);
    if (w > 0) gfx::draw_sprite_part(bar, 1, 0, 0, w, tall, x - 64, bar_y - 24);
}

// --- the end ---

void Enemy::on_destroy() { partSys_dark_enemy.free(); }

void Enemy::on_scene_end() { partSys_dark_enemy.free(); }

// --- midbosses ---

void Midboss::on_draw() {
    draw_shadow();
    const double lift = height;
    y -= lift;  // the ramp draws the picture where the entity stands
    shader_draw_ramp(*this, ramp, 1, 1);
    y += lift;
    draw_status_pictures();
    draw_block_flash();
}

void Midboss::on_destroy() {
    // The aura is freed first, so the early return can't skip it.
    Enemy::on_destroy();
    if (energy > 0) return;  // scrolled away or removed by other code: not beaten
    levelflow_globals().stat_midboss_defeated = 1;
    show_achievement(achievement);
}

// --- the floating experience number ---

void Experience::on_create() {
    direction = static_cast<double>(rng().whole(70, 110));
    speed = rng().real_range(4, 6);
    gravity = 0.2;
    gravity_direction = 270;
    // -1 marks an amount not yet given; the timer a frame later removes the number if its creator
    // left it so.
    experience = -1;
    life = 2;
    visible = false;
    set_timer(0, 1);
}

void Experience::on_timer(int n) {
    if (n != 0) return;
    if (experience <= 0) destroy();
    else visible = true;
}

void Experience::on_draw() {
    const SpriteId digits = sprites().get("spr_digits", 8, 8, 15);
    const long long value = std::llround(experience);
    if (value >= 1 && value <= 999) {
        const std::string text = std::to_string(value);
        gfx::draw_sprite(digits, 12, x - 64, y);
        // For 45, picture 12 stands at x - 64, the digits at x - 32 and x, and the two closing
        // pictures at x + 32 and x + 64.
        double at = x - 32;
        for (char c : text) {
            gfx::draw_sprite(digits, c - '0', at, y);
            at += glyph_gap;
        }
        gfx::draw_sprite(digits, 10, at, y);
        gfx::draw_sprite(digits, 11, at + glyph_gap, y);
    }
    life -= 0.05;
    // Repeated subtraction of 0.05 may end a hair above 0; the tolerance still ends it at the 40th
    // draw.
    if (life <= 0.00001) destroy();
}

void show_experience(double x, double y, double amount) {
    if (amount <= 0 || !has_runtime()) return;
    if (auto* e = static_cast<Experience*>(rt().create(kind::experience, x, y))) e->experience = amount;
}

}  // namespace pelg::foes
