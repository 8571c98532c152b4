/*
 * Carries out the secret boss's attacks and the things they leave on the platform. Once created,
 * each object runs on its own timers and steps, and some lead to others: a trick chest can spill
 * bombs, and a bomb ends in a blast. The wave and the electro balls find their way with
 * board::tile_at, where no tile means the lake. Blasts and balls hurt enemies through
 * strike_enemy, which only takes energy; the boss or slime carries out its defeat in its own step.
 * Wave, blast and ball leave the hero alone while input is off.
 */
#include "bosses/secret/secret_boss_parts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/tile.hpp"
#include "bosses/secret/secret_boss.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/chest.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses {

// Eight directions, counterclockwise from the right; the far table doubles each offset. The far
// wave therefore reaches only eight of the sixteen cells in its ring: (256, 0) and (256, 256), but
// not (256, 128).
const std::array<std::array<double, 2>, 8> impact_near{
    {{128, 0}, {128, -128}, {0, -128}, {-128, -128}, {-128, 0}, {-128, 128}, {0, 128}, {128, 128}}};
const std::array<std::array<double, 2>, 8> impact_far{
    {{256, 0}, {256, -256}, {0, -256}, {-256, -256}, {-256, 0}, {-256, 256}, {0, 256}, {256, 256}}};

namespace {

constexpr int poison_beat = 90;
constexpr double poison_share = 0.05;
constexpr int lockpick = 8, jewel_rain = 21;

double dcos(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }
double dsin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

// The hit sparks over the 64-pixel square round a point, from the hero's spark system.
void sparks_at(double x, double y) {
    hero::Hero* h = hero::the_hero();
    if (!h || !h->hit_sparks.exists()) return;
    h->hit_sparks.set_region(x - 32, x + 32, y - 32, y + 32, gfx::EmitterShape::rectangle,
                             gfx::EmitterDistribution::even);
    h->hit_sparks.burst(20);
}

// A hit of 50 on an enemy of the boss's side, shown as a critical number.
void strike_enemy(foes::Enemy& e, double amount, bool flash) {
    e.energy -= amount;
    show_damage_points(e.x, e.bounds().top, amount, true);
    if (flash) {
        sparks_at(e.x, e.y);
        e.tint_red = 1;
        worlds::hit_effect_at(e.x, e.y);
    }
}

std::vector<FieldAccess> slime_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("slam", &SecretBossSlime::slam));
    return f;
}

std::vector<FieldAccess> ball_fields() {
    return {field("old_direction", &SecretBossElectroBall::old_direction),
            field("new_direction", &SecretBossElectroBall::new_direction),
            field("old_x", &SecretBossElectroBall::old_x),
            field("old_y", &SecretBossElectroBall::old_y),
            field("goal_x", &SecretBossElectroBall::goal_x),
            field("goal_y", &SecretBossElectroBall::goal_y),
            field("move_lerp", &SecretBossElectroBall::move_lerp),
            field("height", &SecretBossElectroBall::height),
            field("z_speed", &SecretBossElectroBall::z_speed)};
}

const bool registered = [] {
    bool ok = register_kind<SecretBossSlime, foes::Enemy>({.fields = slime_fields()});
    ok = register_kind<SecretBossImpact, Entity>() && ok;
    ok = register_kind<TrickChest, Entity>(
             {.fields = {field("active", &TrickChest::active), field("chest_item", &TrickChest::chest_item)}}) &&
         ok;
    ok = register_kind<SecretBossBomb, loot::Unobtainable>({.fields = {field("flash", &SecretBossBomb::flash)}}) && ok;
    ok = register_kind<SecretBossExplosion, Entity>() && ok;
    ok = register_kind<SecretBossWaterSplash, Entity>(
             {.fields = {field("fric", &SecretBossWaterSplash::fric), field("height", &SecretBossWaterSplash::height),
                         field("z_speed", &SecretBossWaterSplash::z_speed),
                         field("fade", &SecretBossWaterSplash::fade)}}) &&
         ok;
    ok = register_kind<SecretBossElectroBall, Entity>(
             {.collides = {kind::player, kind::enemy, kind::chest}, .fields = ball_fields()}) &&
         ok;
    ok = register_kind<SecretBossElectroBallCopy, Entity>() && ok;
    return ok;
}();

}  // namespace

// --- poison ---

void slime_poison_tick(foes::Enemy& e) {
    // One step of poison, shared by the boss and its slimes. Energy falls when the frames left are
    // a multiple of 90, so 390 frames give five beats, at 360, 270, 180, 90 and 0; from 2000 the
    // first takes 100 and the second 95. Poison cannot defeat: at 1 or less it is cured, and from
    // above 1 a loss of 1 or of a twentieth leaves something.
    if (e.status_poison <= 0) return;
    e.status_poison -= 1;
    if (rt().count(kind::poison_effect) == 0 && rng().real() < 0.05) {
        const double p = static_cast<double>(rng().whole(45, 135)), q = static_cast<double>(rng().whole(45, 135));
        create_named("poison_effect", e.x + 32 * dcos(p), e.y - 32 * dsin(q));
    }
    if (e.energy <= 1) {
        e.status_poison = 0;
        return;
    }
    const double left = std::max(0.0, std::round(e.status_poison));
    if (std::fmod(left, poison_beat) == 0) {
        create_named("hit_effect", e.x, e.y - 8);
        e.energy -= std::max(1.0, e.energy * poison_share);
    }
}

// --- the slime ---

void SecretBossSlime::on_create() {
    Enemy::on_create();
    sprite_index = sprites().get("spr_secret_boss_slime", 24, 24, 5);
    level = std::min(static_cast<double>(level_cap), progression_globals().level);
    attack = 6;
    energy = max_energy = lost_energy = 250;
    agility = 30;
    experience = 25;
    item = {static_cast<double>(kind::heart), 64, 64};
    item_no = {3, 0, 0};
    status_attack = static_cast<double>(rng().whole(0, 4));
    status_attack_chance = 1;
    status_attack_length = 330;
    // The slime starts in the air and on_step lets it drop. image_alpha rises from 0 in 20 steps
    // but fades in only the shadow, as on_draw gives the body full alpha.
    height = start_height;
    z_speed = 0;
    slam = 0;
    image_alpha = 0;
}

void SecretBossSlime::on_timer(int n) {
    if (n == tile_timer) lost_energy = energy;
    else if (n == drain_timer) lose_energy_wait = 1;
    else Enemy::on_timer(n);
}

void SecretBossSlime::on_step() {
    depth = -y;
    if (image_speed > 0) image_index = std::fmod(image_index, 1.99999);
    if (lost_energy != energy && timer(drain_timer) < 1 && lose_energy_wait == 0) set_timer(drain_timer, 20);
    if (lose_energy_wait == 1)
        lost_energy +=
            lost_energy < energy ? std::min(1.0, energy - lost_energy) : -std::min(1.0, lost_energy - energy);
    if (lost_energy <= energy) lose_energy_wait = 0;
    if (energy <= 0) {
        defeat();
        return;
    }
    image_blend = status_tint(status_poison, tint_red);
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);
    slime_poison_tick(*this);
    status_paralysis = std::max(0.0, status_paralysis - 1);
    status_blindness = std::max(0.0, status_blindness - 1);
    image_yscale = std::min(1.0, image_yscale + 0.05);
    image_alpha = std::min(1.0, image_alpha + 0.05);
    height = std::max(0.0, height + z_speed);
    z_speed -= gravity_pull;
    if (height <= 0) {
        // slam allows the sound for the first landing only, so a slime thrown up by the impact
        // wave comes down silent. The mixer test lets slimes that land together share one sound.
        if (slam == 0) {
            slam = 1;
            if (!mixer().is_playing("sfx_boss_land")) audio_play_pitch("sfx_boss_land");
        }
        z_speed = 0;
    } else {
        image_index = z_speed < 0 ? 4 : 3;
    }
}

void SecretBossSlime::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    const double s = 1 + 0.002 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * s, image_yscale * s, 0, image_blend,
                         1);
    // One copy through the colour ramp for each flash that runs, in this order.
    struct Flash {
        bool on;
        gfx::Colour from, to;
        double divisor;
    };
    const Flash flashes[] = {
        {timer(paralysis_timer) >= 1, 65535, 4235519, 1000},
        {timer(absorb_timer) >= 1, 255, 128, 3000},
        {salvation > 0, 16056319, 3211263, 3000},
        {fireball_hit > 0, 16711873, 16759551, 3000},
        {icelance_hit > 0, 16772541, 12290816, 3000},
    };
    // Every running flash is drawn over the one before, so a later entry ends on top; the boss
    // shows just the first that is on.
    if (settings_globals().shader_enabled == 1)
        for (const Flash& f : flashes) {
            if (!f.on) continue;
            shader_change_color_range(ramp, f.from, f.to);
            shader_ramp_select(ramp, 1, 1, f.divisor);
            gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * s, image_yscale * s, 0,
                                 gfx::c_white, 1);
            gfx::shader_reset();
        }
    if (fireball_hit > 0) fireball_hit -= 1;
    if (icelance_hit > 0) icelance_hit -= 1;
    draw_status_pictures();
}

// --- the impact wave ---

void SecretBossImpact::on_create() {
    sprite_index = sprites().get("spr_secret_boss_impact", 64, 32, 6);
    image_speed = 0.5;
    image_xscale = image_yscale = 1;
    depth = -y + 40;
    set_timer(0, life);
    worlds::shake_view(10);
}

void SecretBossImpact::on_timer(int n) {
    if (n != 0) return;
    if (near_done != 0 && far_done != 0) destroy();
    else expired = 1;  // a step is still owed: it ends once that step has run
}

void SecretBossImpact::on_step() {
    // A step belongs to its frame, or to the first frame after it that has input on: a
    // message box over that frame delays the step but never takes it away.
    if (input_globals().control != 1) return;
    // At or below, not equal: if input was off on the exact frame, the step still runs later, even
    // once the timer has run out. The done flags hold each wave to one run, and after a long delay
    // both can come in the same step.
    if (near_done == 0 && timer(0) <= near_step) {
        near_done = 1;
        wave(impact_near);
    }
    if (far_done == 0 && timer(0) <= far_step) {
        far_done = 1;
        wave(impact_far);
    }
    if (expired != 0 && near_done != 0 && far_done != 0) destroy();
}

// Each tile found is lifted, and what stands on it is hit: a hero on the ground is thrown without
// damage, a slime is flung up and away, a chest is smashed. Slimes fly away from the boss's
// present place, or from the wave's centre if the boss is gone. Positions come from the tile's own
// centre, not from the offset.
void SecretBossImpact::wave(const std::array<std::array<double, 2>, 8>& offsets) {
    const Entity* boss = rt().first(kind::secret_boss);
    const double from_x = boss ? boss->x : x, from_y = boss ? boss->y : y;
    for (const auto& o : offsets) {
        board::Tile* t = board::tile_at(x + o[0], y + o[1]);
        if (!t) continue;  // the lake
        t->height = 32;
        const double cx = t->x, cy = t->y;
        // The rectangle stops at 63 on the far sides so that it does not reach into the next tile.
        // A hero already being thrown is left alone.
        if (auto* h =
                dynamic_cast<hero::Hero*>(rt().in_rectangle(t->x - 64, t->y - 64, t->x + 63, t->y + 63, kind::player));
            h && h->player_height == 0 && h->player_kick == 0)
            board::kick_back(*h, 256, direction_360(cx, cy, x, y), 0, 5);
        if (auto* s = dynamic_cast<SecretBossSlime*>(rt().at_point(cx, cy, kind::secret_boss_slime))) {
            if (s->height <= 0) show_damage_points(s->x, s->bounds().top, 50, true);
            s->height = 32;
            s->z_speed = 15;
            s->speed = rng().real_range(6, 8);
            s->direction = direction_360(from_x, from_y, s->x, s->y);
            if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0) h->cancel_fight();
        }
        if (Entity* c = rt().at_point(cx, cy, kind::chest)) {
            // The place is kept before the call, because smashing can remove the chest and the
            // effect still needs it.
            const double chest_x = c->x, chest_y = c->y;
            if (loot::smash_chest(*c)) worlds::hit_effect_at(chest_x, chest_y);
        }
    }
}

void SecretBossImpact::on_draw() {
    if (!visible) return;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, 1);
}

// --- the trick chest ---

TrickChest::TrickChest() {
    // Its outline is the whole chest from the start, so that a Lockpick tap finds it while
    // it still pops up.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -40;
    mask.right = 40;
    mask.top = -56;
    mask.bottom = 16;
}

void TrickChest::on_create() {
    sprite_index = sprites().get("spr_trick_chest", 24, 24, 5);
    image_speed = 0;
    image_index = 0;
    image_yscale = 0.1;
    active = 0;
    // The content is settled now, bomb or heart at even odds, and all pieces spilled later are of
    // that one kind.
    chest_item =
        rng().whole(0, 1) == 0 ? static_cast<double>(kind::secret_boss_bomb) : static_cast<double>(kind::heart);
    set_timer(0, open_after);
    create_named("enemy_death", x, y);
}

void TrickChest::on_timer(int n) {
    if (n != 0 || active != 0) return;
    open();
    audio_play_pitch("sfx_open_chest");
}

// Opening only starts the animation; the contents come out in on_animation_end. Before this
// image_speed is 0, so the animation cannot end early. active blocks a second opening, by timer or
// by tap.
void TrickChest::open() {
    active = 1;
    image_speed = 0.2;
}

void TrickChest::on_step() {
    depth = -y;
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

// Opens the chest early with the Lockpick. The button must exist, be pressed and not be cooling
// down, and the tests come before any change, so a refused tap costs nothing. The kind is looked
// up by name and may be absent. This way of opening counts in stat_treasure_opened; opening by the
// timer does not.
void TrickChest::on_pressed(const TouchEvent&) {
    if (active != 0 || static_cast<int>(progression_globals().ability_slot_two) != lockpick) return;
    const KindInfo* k = kinds().find("hud_skill_button");
    Entity* button = k ? rt().first(k->number) : nullptr;
    if (!button || button->timer(0) >= 1) return;
    const auto pressed = button->get_field("pressed");
    if (!pressed || !pressed->is_number() || pressed->number() != 1) return;
    button->set_timer(0, progression_globals().ability_cooldown);
    rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
    open();
    set_timer(0, -1);
    levelflow_globals().stat_treasure_opened += 1;
    create_named("hit_effect", x, y - 12);
    audio_play_pitch("sfx_open_chest");
}

void TrickChest::on_animation_end() {
    if (!alive()) return;
    const KindNumber spilled = static_cast<KindNumber>(chest_item);
    for (int i = 0; i < spill_count; ++i)
        if (!rt().create(spilled, x, y)) break;
    const ProgressionGlobals& pg = progression_globals();
    if (static_cast<int>(pg.ability_slot_one) == jewel_rain) {
        const double chance = progression::get_ability_effect(jewel_rain, pg.ability_level_one, 1, {}).number();
        // The draw has 101 possible values, so a chance of 30 comes up in 30 cases out of 101.
        if (static_cast<double>(rng().whole(0, 100)) < chance) {
            const double value = progression::get_ability_effect(jewel_rain, pg.ability_level_one, 2, {}).number();
            // A value of 60 gives 4 * 60 / 100 = 2.4, rounded up to 3 hearts, with spill_count as
            // the limit. The 1e-9 keeps an exact 2 from becoming 3 through rounding.
            const int hearts = std::clamp(static_cast<int>(std::ceil(4 * value / 100 - 1e-9)), 0, spill_count);
            for (int i = 0; i < hearts; ++i) rt().create(kind::heart, x, y);
            audio_play("sfx_npc_disappear", 0.5);
        }
    }
    destroy();
}

// --- the bomb ---

void SecretBossBomb::on_create() {
    Unobtainable::on_create();
    sprite_index = sprites().get("spr_secret_boss_bomb", 16, 16, 4);
    direction = static_cast<double>(rng().whole(0, 359));
    speed = static_cast<double>(rng().whole(4, 6));
    fric = rng().real_range(0.05, 0.1);
    height = 32;
    z_speed = speed;
    image_speed = 0.2;
    flash = 0;
    set_timer(0, no_fuse);
    audio_play_pitch("sfx_spit_bomb");
}

void SecretBossBomb::on_step() {
    Unobtainable::on_step();
    if (!alive()) return;
    // The fuse is lit once no_fuse has run out and the bomb is near the ground. The test of timer
    // 1 blocks a second lighting, which would otherwise put the blast off on each step.
    if (height <= 5 && timer(0) < 1 && timer(1) < 1) {
        speed = 0;
        set_timer(1, fuse);
    }
    if (timer(1) >= 1 && timer(1) < 45) {
        image_speed = 0.33;
        flash += timer(1) < 20 ? 0.7 : 0.2;
    }
    // The sine moves the colour between white and red. While the timer goes from 44 to 20, 25
    // steps of 0.2 bring flash to 5, and sin(5 / pi) is about 1, full red. Then flash grows by
    // 0.7, and past pi squared, about 9.87, the negative sine is held at 0, which is white.
    image_blend = tint_toward(gfx::c_white, gfx::c_red, std::max(0.0, std::sin(flash / std::numbers::pi)));
    if (rt().scene() == scene::level_secret_boss && height <= 0) loot::lake_slide(*this);
}

void SecretBossBomb::on_timer(int n) {
    if (n != 1) return;
    rt().create<SecretBossExplosion>(x, y);
    destroy();
}

void SecretBossBomb::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 0.6, 0.6, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, image_blend, 1);
}

// --- the blast ---

void SecretBossExplosion::on_create() {
    // The damage is dealt here, once, on creation, and not while the picture plays.
    sprite_index = sprites().get("spr_secret_boss_explosion", 32, 32, 7);
    image_speed = 0.5;
    image_xscale = image_yscale = 4;
    depth = -y - 100;
    audio_play_pitch("sfx_explosion");
    play_haptic(75);
    if (auto* boss = dynamic_cast<foes::Enemy*>(rt().first(kind::secret_boss));
        boss && boss->height < reach_height && Runtime::overlaps(*this, *boss))
        strike_enemy(*boss, blast, false);
    // The slimes are gathered first and struck afterwards, so that a strike with its effects does
    // not happen in the middle of the runtime's walk over them.
    std::vector<foes::Enemy*> slimes;
    rt().each(kind::secret_boss_slime, [&](Entity& s) {
        auto* e = dynamic_cast<foes::Enemy*>(&s);
        if (e && e->height < reach_height && Runtime::overlaps(*this, s)) slimes.push_back(e);
    });
    for (foes::Enemy* s : slimes) strike_enemy(*s, blast, false);
    if (input_globals().control != 1) return;
    if (auto* h = hero::the_hero(); h && h->player_height < reach_height && Runtime::overlaps(*this, *h))
        worlds::strike_hero(*h, {hero_share, hero_share, hero_share, hero_share});
}

// --- the splash ---

void SecretBossWaterSplash::on_create() {
    sprite_index = sprites().get("spr_secret_boss_water_splash", 16, 16, 4);
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(3, 5);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    z_speed = speed;
    image_angle = static_cast<double>(rng().whole(0, 359));
    image_xscale = image_yscale = rng().real_range(0.5, 1.2);
    image_speed = 0.1;
    fade = 0;
}

// Flies in an arc on the first two frames. After landing the animation runs at 0.5 to its end,
// which sets fade, and a full alpha is then gone in four steps of 0.25.
void SecretBossWaterSplash::on_step() {
    if (speed > 0.01) speed -= fric;
    else speed = 0;
    depth = -y;
    height += z_speed;
    z_speed -= 0.3;
    if (height < 0) {
        speed = 0;
        height = 0;
        image_speed = 0.5;
    } else if (image_speed < 0.5) {
        image_index = std::fmod(image_index, 1.99999);
    }
    speed = std::clamp(speed, -15.0, 15.0);
    if (fade == 1) {
        image_alpha -= 0.25;
        if (image_alpha <= 0) destroy();
    }
}

void SecretBossWaterSplash::on_animation_end() {
    fade = 1;
    image_speed = 0;
    image_index = 3;
}

void SecretBossWaterSplash::on_draw() {
    const double s = 1 + 0.01 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * s, image_yscale * s, image_angle,
                         gfx::c_white, std::max(0.0, image_alpha));
}

// --- the electro ball ---

double electro_route(const std::vector<double>& open, double old_direction, bool young) {
    // The way back is known by its angle: heading 270, it is 450 - 360 = 90. A result of -1 means
    // no way on, and choose_route destroys the ball for it; real directions run from 0 to 270.
    const double reverse = std::fmod(old_direction + 180, 360);
    switch (open.size()) {
    case 0:
        return -1;
    case 1:
        // At a single opening the ball goes on if it lies straight ahead, or in any direction
        // while the ball is young; otherwise it ends here.
        return real_eq(open[0], old_direction) || young ? open[0] : -1;
    case 2:
        // On a plain piece of path the ball leaves by the opening that is not the way back.
        // Heading 0 with 180 and 270 open, it turns to 270.
        return real_eq(open[0], reverse) ? open[1] : open[0];
    case 3: {
        // At a junction straight on wins if it is open. Otherwise the way back is dropped and one
        // of the rest is drawn: heading 0 with 90, 180 and 270 open, that is 90 or 270.
        for (double d : open)
            if (real_eq(d, old_direction)) return d;
        std::vector<double> ways;
        for (double d : open)
            if (!real_eq(d, reverse)) ways.push_back(d);
        if (ways.empty()) return -1;
        return ways[static_cast<std::size_t>(rng().whole(0, static_cast<long long>(ways.size()) - 1))];
    }
    default:
        return old_direction;
    }
}

SecretBossElectroBall::SecretBossElectroBall() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -16;
    mask.right = 16;
    mask.top = -16;
    mask.bottom = 16;
}

void SecretBossElectroBall::on_create() {
    sprite_index = sprites().get("spr_secret_boss_electro_ball", 16, 16, 4);
    image_speed = 0.5;
    old_direction = std::fmod(board_globals().world_direction + 180, 360);
    new_direction = old_direction;
    // Start and goal are the same place, so left alone the ball spends its first leg hopping on
    // the spot; send_balls gives it a real goal.
    old_x = goal_x = x;
    old_y = goal_y = y;
    move_lerp = 0;
    height = 0;
    z_speed = hop_rise;
    // Must be set before choose_route, which takes the ball for young while timer 0 runs. The same
    // timer keeps it from striking enemies, so it does not hit the boss it starts from.
    set_timer(0, harmless);
    set_timer(1, first_trail);
    choose_route();
}

void SecretBossElectroBall::on_timer(int n) {
    if (n != 1) return;
    set_timer(1, trail_every);
    if (auto* c = rt().create<SecretBossElectroBallCopy>(x, y)) {
        c->image_index = std::floor(image_index);
        c->image_xscale = image_xscale;
        c->image_yscale = image_yscale;
        c->height = height;
        c->depth = depth + 1;
    }
}

void SecretBossElectroBall::on_user(int n) {
    if (n == 0) choose_route();
}

void SecretBossElectroBall::choose_route() {
    // player_movement holds the open ways out of the ball's tile. A way counts when this tile
    // opens on side i and the neighbour opens on the side facing it: heading 0 also needs the
    // neighbour's left side. Where there is no tile the list stays empty and the ball is
    // destroyed.
    player_movement.clear();
    const board::Tile* here = board::tile_at(x, y);
    if (here) {
        const double dirs[] = {0, 90, 180, 270};
        const int facing[] = {board::side_left, board::side_down, board::side_right, board::side_up};
        for (int i = 0; i < 4; ++i) {
            const board::Tile* next = board::tile_at(x + 128 * dcos(dirs[i]), y - 128 * dsin(dirs[i]));
            if (next && here->opens(i) && next->opens(facing[i])) player_movement.push_back(dirs[i]);
        }
    }
    old_direction = new_direction;
    const double chosen = electro_route(player_movement, old_direction, timer(0) >= 1);
    if (chosen < 0) {
        destroy();
        return;
    }
    new_direction = chosen;
}

void SecretBossElectroBall::aim_leg() {
    // Called after choose_route has set new_direction. The leg starts from the exact goal of the
    // last one, so small errors do not add up over the legs.
    old_x = goal_x;
    old_y = goal_y;
    x = old_x;
    y = old_y;
    if (const board::Tile* t = board::tile_at(x + 128 * dcos(new_direction), y - 128 * dsin(new_direction))) {
        goal_x = t->x;
        goal_y = t->y;
    } else {
        goal_x = x;
        goal_y = y;
    }
    move_lerp = 0;
    z_speed = hop_rise;
    audio_play_pitch("sfx_electro_ball");
}

void SecretBossElectroBall::on_step() {
    depth = -y - 5;
    height = std::max(0.0, height + z_speed);
    z_speed -= gravity_pull;
    if (std::floor(image_index) == image_index && image_index < 4) {
        image_xscale = rng().whole(0, 1) == 0 ? -1 : 1;
        image_yscale = rng().whole(0, 1) == 0 ? -1 : 1;
    }
    if (move_lerp >= 1) {
        choose_route();
        if (!alive()) return;
        aim_leg();
    }
    if (move_lerp <= 1) {
        // The place is set before move_lerp grows, so at the end of a leg x and y are still a
        // little short of the goal. choose_route looks up the tile from there, and aim_leg then
        // puts the ball exactly on it.
        x = old_x + (goal_x - old_x) * move_lerp;
        y = old_y + (goal_y - old_y) * move_lerp;
        move_lerp = std::min(1.0, move_lerp + leg_step);
    }
}

void SecretBossElectroBall::on_collision(Entity& other) {
    // One step can bring several meetings; once the first has destroyed the ball, the others must
    // do nothing.
    if (!alive()) return;
    // A chest does not stop the ball, while striking the hero or an enemy ends it. The harmless
    // time covers enemies alone: a hero on the ground can be struck from the start.
    if (other.is(kind::chest)) {
        if (loot::smash_chest(other)) worlds::hit_effect_at(x, y);
        return;
    }
    if (other.is(kind::player)) {
        auto* h = dynamic_cast<hero::Hero*>(&other);
        if (!h || h->player_height != 0 || input_globals().control != 1) return;
        play_haptic(43);
        audio_play_pitch("sfx_close_trap");
        worlds::strike_hero(*h, {hero_share, hero_share, hero_share, hero_share});
        destroy();
        return;
    }
    auto* e = dynamic_cast<foes::Enemy*>(&other);
    if (!e || timer(0) >= 1 || e->height > reach_height) return;
    strike_enemy(*e, hurt, true);
    audio_play_pitch("sfx_hit");
    destroy();
}

void SecretBossElectroBall::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 0.6, 0.6, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, 0, gfx::c_white, 1);
}

void SecretBossElectroBallCopy::on_create() {
    sprite_index = sprites().get("spr_secret_boss_electro_ball", 16, 16, 4);
    image_speed = 0;
    image_alpha = 0.6;
}

void SecretBossElectroBallCopy::on_step() {
    // From 0.6 a copy is gone after about six steps. Its removal matters, since a ball leaves a
    // new one every trail_every frames.
    image_alpha -= 0.1;
    if (image_alpha <= 0) destroy();
}

void SecretBossElectroBallCopy::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * 0.8, image_yscale * 0.8, 0,
                         gfx::c_white, std::max(0.0, image_alpha));
}

}  // namespace pelg::bosses
