/*
 * Runs the secret lake fight: the arena layout, the giant slime's action cycle, its drawing and
 * the armor it leaves. Timer 10 leads to choose_next, which picks a state and starts a colour
 * change; step_hue finishes that change and calls act; the action then arms timer 10 again, or
 * step_glide does so when a leap lands. An action that fails to arm it stops the cycle. The
 * hero-down state is the exception, and step_hero_down restarts the cycle from there. Timer 7
 * counts out the defeat and also serves as the defeated flag.
 */
#include "bosses/secret/secret_boss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_frame.hpp"
#include "bosses/secret/secret_boss_parts.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/achievements.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/sound.hpp"
#include "hero/class_change.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "progression/equipment.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses {

// Row by row the pieces form two closed rings: twelve cells round the edge and the four curves of
// cells 5, 6, 9 and 10 inside. Both rings use rotation 270 at the upper left, 180 at the upper
// right, 0 at the lower left and 90 at the lower right.
const std::array<PlatformPiece, 16> platform_pieces{{
    {board::curve, 270},
    {board::straight, 0},
    {board::straight, 0},
    {board::curve, 180},
    {board::straight, 90},
    {board::curve, 270},
    {board::curve, 180},
    {board::straight, 90},
    {board::straight, 90},
    {board::curve, 0},
    {board::curve, 90},
    {board::straight, 90},
    {board::curve, 0},
    {board::straight, 0},
    {board::straight, 0},
    {board::curve, 90},
}};

// The column is i % 4 and the row i / 4, an integer division. Cell 14 is column 2, row 3: x = 128
// + 64 + 256 = 448 and y = 384 + 64 + 384 = 832. An index outside 0 to 15 is clamped to the
// nearest end cell.
double platform_cell_x(int i) { return platform_left + 64 + 128.0 * (std::clamp(i, 0, 15) % 4); }
double platform_cell_y(int i) { return platform_top + 64 + 128.0 * (std::clamp(i, 0, 15) / 4); }

namespace {

constexpr double squash_recovery = 0.05, tint_fade = 0.05;
constexpr double idle_speed = 0.1, changing_speed = 0.2;
constexpr double hue_drift = 0.2, hue_turn = 255;
constexpr double ramp_dark = 180, ramp_light = 255;
constexpr double hit_flash_height_scale = 0.002, dying_height_scale = 0.001;
constexpr double blast_radius = 96, final_blast_radius = 32;
constexpr int final_blasts = 5;
constexpr double boat_x = 640, boat_y = 300;

std::vector<FieldAccess> secret_boss_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("state", &SecretBoss::state));
    f.push_back(field("goal_lerp", &SecretBoss::goal_lerp));
    f.push_back(field("old_x", &SecretBoss::old_x));
    f.push_back(field("old_y", &SecretBoss::old_y));
    f.push_back(field("goal_x", &SecretBoss::goal_x));
    f.push_back(field("goal_y", &SecretBoss::goal_y));
    f.push_back(field("initial_scream", &SecretBoss::initial_scream));
    f.push_back(field("color", &SecretBoss::color));
    f.push_back(field("old_color", &SecretBoss::old_color));
    f.push_back(field("new_color", &SecretBoss::new_color));
    f.push_back(field("color_lerp", &SecretBoss::color_lerp));
    return f;
}

// Each call stands before && ok, so a failed registration does not keep the later kinds from being
// registered.
const bool registered = [] {
    bool ok = register_kind<SecretBoss, foes::Enemy>({.collides = {kind::player}, .fields = secret_boss_fields()});
    ok = register_kind<SecretBoat, Entity>() && ok;
    ok = register_kind<ShinyArmor, loot::Item>() && ok;
    return ok;
}();

double share_left(const foes::Opponent& o) { return o.max_energy > 0 ? o.energy / o.max_energy : 0; }

// The arena: the sixteen tiles of the platform with their fixed pieces, the hero below
// the inner loop, the boss on the inner loop's upper left, the boat on the water.
const bool arena_registered = [] {
    ScenePart part;
    part.owner = "bosses";
    part.rank = scene::part_boss_arena;
    for (int i = 0; i < 16; ++i) {
        const PlatformPiece piece = platform_pieces[static_cast<std::size_t>(i)];
        // The piece is captured by value because the callback runs when a tile is placed, after
        // this loop's local has gone.
        part.layout.push_back(Placement{kind::tile, platform_cell_x(i), platform_cell_y(i), 0, [piece](Entity& e) {
                                            if (auto* t = dynamic_cast<board::Tile*>(&e))
                                                t->set_piece(piece.kind, piece.rotation);
                                        }});
    }
    part.layout.push_back(
        Placement{kind::player, platform_cell_x(hero_start_cell), platform_cell_y(hero_start_cell), 0, {}});
    part.layout.push_back(
        Placement{kind::secret_boss, platform_cell_x(boss_start_cell), platform_cell_y(boss_start_cell), 0, {}});
    part.layout.push_back(Placement{kind::secret_boat, boat_x, boat_y, 0, {}});
    // The lake's three water frames, one a layer; the lake's life shows one at a time.
    part.creation_code = [] {
        auto& layers = rt().scene_state().backgrounds;
        for (int i = 0; i < 3; ++i) {
            Background& b = layers[static_cast<std::size_t>(i)];
            b.sprite = sprites().get("spr_secret_lake", 32, 32, 3);
            b.frame = i;
            b.htiled = b.vtiled = true;
            b.x = b.y = 0;
            b.visible = i == 0;
            b.foreground = false;
        }
    };
    scenes().add_part(scene::level_secret_boss, std::move(part));
    return true;
}();

}  // namespace

// --- the tables ---

NextStates next_states(double state) {
    // After a hop, slimes and chests have two chances in five each and another hop has one. Balls
    // always follow slimes, and the hop is the only action that can follow itself. Each count must
    // match the entries listed: choose_next draws an index below it, and an unused slot holds 0,
    // which is a hop.
    switch (static_cast<int>(state)) {
    case action_hop:
        return {{action_hop, action_slimes, action_slimes, action_chests, action_chests}, 5};
    case action_big_jump:
        return {{action_slimes, action_chests, action_balls}, 3};
    case action_slimes:
        return {{action_balls}, 1};
    case action_chests:
        return {{action_hop, action_big_jump, action_slimes, action_balls}, 4};
    case action_balls:
        return {{action_hop, action_big_jump, action_chests}, 3};
    default:
        return {};
    }
}

// The hue also settles the status that goes with the action: in hue_band 80 and 120 mean poison, 0
// absorb, 160 blindness and 40 confusion. No action aims for the paralysis band, 180 to 220; the
// boss is there only in passing, as when it drifts on from 160.
double target_hue(double state, double current) {
    switch (static_cast<int>(state)) {
    case action_hop:
        return 80;
    case action_big_jump:
        return 0;
    case action_slimes:
        return 160;
    case action_chests:
        return 40;
    case action_balls:
        return 120;
    default:
        return current;
    }
}

// The first test joins both ends of the scale, because the hue wraps at 255 and the absorb band
// lies across the wrap. The later tests depend on their order, and a lower bound belongs to its
// band: 60 is already poison, 140 already blindness.
HueBand hue_band(double hue) {
    if (hue < 20 || hue >= 220) return {foes::status_absorb, 0, foes::status_none};
    if (hue < 60) return {foes::status_confusion, 300, foes::status_confusion};
    if (hue < 140) return {foes::status_poison, 390, foes::status_poison};
    if (hue < 180) return {foes::status_blindness, 360, foes::status_blindness};
    return {foes::status_paralysis, 450, foes::status_paralysis};
}

// The aim is 4 slimes at full health and 8 at none, limited so that the total ends between 4 and
// 8. With 3 alive and half the health left, 4 + 4 * 0.5 = 6 is cut to 8 - 3 = 5. Taking off 1e-9
// before the ceiling keeps a rounding error from turning 6 into 7, while 4.4 still becomes 5.
int slimes_for(int alive, double share) {
    if (alive >= 8) return 0;
    const double wanted = std::clamp(4 + 4 * (1 - share), 4.0 - alive, 8.0 - alive);
    return static_cast<int>(std::ceil(wanted - 1e-9));
}

// With 70 percent left, 2 + 4 * 0.3 = 3.2 becomes 4 chests. Chests already standing are not
// counted, unlike slimes.
int chests_for(double share) { return static_cast<int>(std::ceil(std::clamp(2 + 4 * (1 - share), 2.0, 6.0) - 1e-9)); }

// --- the boss ---

SecretBoss::SecretBoss() {
    // The body's foot on its cell: wide enough that a landing beside the hero is refused,
    // low enough that the hero fights it from the tile ahead.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -52;
    mask.right = 52;
    mask.top = -60;
    mask.bottom = 24;
}

// Enemy::on_create runs first so that the values below replace what it sets. The chests state is
// only the starting row of next_states, so the first action is a hop, a big jump, slimes or balls.
// Both lerps start at 1, meaning finished; a color_lerp below 1 would make step_hue run act before
// anything was chosen.
void SecretBoss::on_create() {
    Enemy::on_create();
    sprite_index = sprites().get("spr_secret_boss", 40, 36, 5);
    state = action_chests;
    energy = max_energy = start_energy;
    lost_energy = energy;
    attack = 2;
    agility = 0;
    experience = 0;
    level = 1;
    item_no = {0, 0, 0};
    height = z_speed = 0;
    goal_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    initial_scream = 0;
    color = old_color = new_color = 0;
    color_lerp = 1;
    status_attack_chance = 1;
    fireball_hit = icelance_hit = 0;
    image_speed = idle_speed;
    set_timer(10, first_choice);
}

void SecretBoss::on_timer(int n) {
    switch (n) {
    case tile_timer:
        lost_energy = energy;
        break;
    case drain_timer:
        lose_energy_wait = 1;
        break;
    case 10:
        choose_next();
        break;
    case 5:
        // Arms itself again until timer 7 destroys the boss: first after 30 frames, then every 15,
        // so about eleven blasts up to frame 180 of the 182.
        audio_play("sfx_explosion");
        explode_near(x, y, blast_radius);
        set_timer(5, blast_every);
        break;
    case 7:
        for (int i = 0; i < final_blasts; ++i) explode_near(x, y, final_blast_radius);
        rt().create<ShinyArmor>(x, y);
        worldmap_globals().secret_boss = 2;
        destroy();
        break;
    default:
        break;
    }
}

// Only the choice is made here; the action runs from step_hue once color_lerp reaches 1, 50 steps
// later. In the hero-down state the table is empty and nothing is armed, so the cycle rests.
// old_color takes the hue of this moment, so the change starts without a jump.
void SecretBoss::choose_next() {
    const NextStates next = next_states(state);
    if (next.count == 0) return;
    state = next.states[static_cast<std::size_t>(rng().whole(0, next.count - 1))];
    old_color = color;
    new_color = target_hue(state, color);
    color_lerp = 0;
}

// Slimes, chests and balls arm timer 10 themselves, and a leap leaves that to step_glide. A leap
// that found no tile has no landing to do it, so the short retry is armed here.
void SecretBoss::act() {
    switch (static_cast<int>(state)) {
    case action_hop:
    case action_big_jump:
        if (!start_leap(state == action_big_jump)) set_timer(10, no_landing_retry);
        break;
    case action_slimes:
        make_slimes();
        break;
    case action_chests:
        make_chests();
        break;
    case action_balls:
        send_balls();
        break;
    default:
        break;
    }
}

// Refuses tiles whose centre is nearer than 144. With cells 128 apart that rules out the boss's
// own tile and its four direct neighbours, while a diagonal one, about 181 away, is allowed. The
// second test places the boss's box on the tile and looks for anything rigid. A failed search has
// changed nothing, so the caller can simply choose again.
bool SecretBoss::start_leap(bool big) {
    const int tiles = rt().count(kind::tile);
    if (tiles <= 0) return false;
    Entity* chosen = nullptr;
    for (int i = 0; i < landing_tries && !chosen; ++i) {
        Entity* t = rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1)));
        if (!t) continue;
        const double cx = t->x, cy = t->y;
        if (std::hypot(cx - x, cy - y) < landing_clearance) continue;
        if (rt().meeting(*this, cx, cy, kind::rigid)) continue;
        chosen = t;
    }
    if (!chosen) return false;  // no usable tile in the bounded picks: a new choice soon
    old_x = x;
    old_y = y;
    goal_x = chosen->x;
    goal_y = chosen->y;
    goal_lerp = 0;
    // A height above 0 counts as airborne at once: on_collision gives no contact blow and
    // step_hero_down waits until the boss is down.
    height = lift_off;
    // Rise, gravity and glide step belong together, so that height and path end at nearly the same
    // time. A hop is down after 94 steps and its path takes 1 / 0.0106, rounded up to 95; a big
    // jump needs 189 for both. Changing one value alone makes the boss land off its tile or slide
    // along the ground.
    z_speed = big ? jump_rise : hop_rise;
    gravity_ = big ? jump_gravity : hop_gravity;
    glide_step_ = big ? jump_step : hop_step;
    audio_play_pitch("sfx_evade_hit");
    if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0 && h->player_enemy.id() == id()) h->cancel_fight();
    return true;
}

void SecretBoss::make_slimes() {
    // At most 50 tries: on a crowded platform fewer slimes than asked.
    const int alive = rt().count(kind::secret_boss_slime);
    int wanted = slimes_for(alive, share_left(*this));
    if (wanted <= 0) {
        set_timer(10, crowded_wait);
        return;
    }
    const int tiles = rt().count(kind::tile);
    for (int i = 0; i < placing_tries && wanted > 0 && tiles > 0; ++i) {
        Entity* t = rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1)));
        if (!t) continue;
        const double cx = t->x, cy = t->y;
        if (rt().at_point(cx, cy, kind::rigid)) continue;
        rt().create<SecretBossSlime>(cx, cy);
        --wanted;
    }
    set_timer(10, slimes_wait);
}

void SecretBoss::make_chests() {
    // At most 50 tries: on a crowded platform fewer chests than asked.
    int wanted = chests_for(share_left(*this));
    const int tiles = rt().count(kind::tile);
    for (int i = 0; i < placing_tries && wanted > 0 && tiles > 0; ++i) {
        Entity* t = rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1)));
        if (!t) continue;
        const double cx = t->x, cy = t->y;
        if (rt().in_circle(cx, cy, chest_clearance, kind::rigid)) continue;
        rt().create<TrickChest>(cx, cy);
        --wanted;
    }
    set_timer(10, chests_wait);
}

// A new ball chooses a route on creation and may already have destroyed itself, hence the test for
// alive. The lines below replace that choice: each ball crosses one cell in its own direction,
// whether or not a path leads there, and follows the paths afterwards. y is subtracted because
// angles turn counterclockwise while y grows downward.
void SecretBoss::send_balls() {
    for (double d : {0.0, 90.0, 180.0, 270.0}) {
        auto* ball = rt().create<SecretBossElectroBall>(x, y);
        if (!ball || !ball->alive()) continue;  // the boss's own cell has no open connection
        ball->new_direction = d;
        ball->old_x = x;
        ball->old_y = y;
        const double gx = x + 128 * std::cos(d * std::numbers::pi / 180);
        const double gy = y - 128 * std::sin(d * std::numbers::pi / 180);
        if (const board::Tile* t = board::tile_at(gx, gy)) {
            ball->goal_x = t->x;
            ball->goal_y = t->y;
        } else {
            ball->destroy();  // toward the lake
        }
    }
    set_timer(10, balls_wait);
}

void SecretBoss::step_status() {
    image_blend = status_tint(status_poison, tint_red);
    tint_red = std::clamp(tint_red - tint_fade, 0.0, 1.0);
    image_yscale = std::min(1.0, image_yscale + squash_recovery);
    // This can take energy after on_step has tested for defeat, but a poison tick does not bring
    // the energy down to 0.
    slime_poison_tick(*this);
    status_paralysis = std::max(0.0, status_paralysis - 1);
    status_blindness = std::max(0.0, status_blindness - 1);
    if (initial_scream == 0 && height <= 0) {
        audio_play("sfx_boss_roar", 0.6);
        initial_scream = 1;
    }
}

void SecretBoss::step_hue() {
    if (color_lerp < 1) {
        color_lerp = std::min(1.0, color_lerp + 0.02);
        // Fifty additions of 0.02 can end a hair below 1, so such a value is set to exactly 1.
        // Then act runs once, and the next step takes the other branch.
        if (real_ge(color_lerp, 1)) color_lerp = 1;
        // Worked out from old_color each time, so the drift added below does not pile up during a
        // change: halfway from 40 to 120 gives 80, shown as 80.2.
        color = old_color + (new_color - old_color) * color_lerp;
        if (image_speed > 0) image_speed = changing_speed;
        if (color_lerp >= 1) act();
    } else {
        color = std::fmod(color + hue_drift, hue_turn);
        if (image_speed > 0) image_speed = idle_speed;
    }
    color = std::fmod(color + hue_drift, hue_turn);
    colorOut0 = hero::hue_colour(color, 255, ramp_dark);
    colorOut1 = hero::hue_colour(color, 255, ramp_light);
    const HueBand band = hue_band(color);
    status_attack = band.status_attack;
    status_attack_length = band.length;
    status_attack_chance = 1;
    if (band.wiped == foes::status_confusion) status_confusion = 0;
    else if (band.wiped == foes::status_poison) status_poison = 0;
    else if (band.wiped == foes::status_blindness) status_blindness = 0;
    else if (band.wiped == foes::status_paralysis) status_paralysis = 0;
}

// The boss rests once the hero's energy is gone, the hero lies down and the boss itself is on the
// ground. When the energy is back, the hop state starts no leap; it is just the row of next_states
// for the pick 30 frames later.
void SecretBoss::step_hero_down() {
    const double hero_energy = progression_globals().energy;
    if (state != state_hero_down) {
        hero::Hero* h = hero::the_hero();
        if (hero_energy <= 0 && h && h->lies_down() && height <= 0) state = state_hero_down;
    } else if (hero_energy > 0) {
        state = action_hop;
        set_timer(10, 30);
    }
}

// In the hero-down state an unfinished path is still carried to its end, at fallen_step, but
// without landing effects and without arming timer 10.
void SecretBoss::step_glide() {
    const bool fallen = state == state_hero_down;
    if (!fallen && state != action_hop && state != action_big_jump) return;
    if (goal_lerp < 1) {
        goal_lerp = std::min(1.0, goal_lerp + (fallen ? fallen_step : glide_step_));
        if (real_ge(goal_lerp, 1)) goal_lerp = 1;
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
        if (goal_lerp >= 1 && !fallen) {
            set_timer(10, rest_after_landing);
            audio_play_pitch("sfx_boss_land");
            if (state == action_big_jump) {
                worlds::shake_view(40);
                rt().create<SecretBossImpact>(x, y);
            } else {
                worlds::shake_view(20);
            }
        }
    }
    height += z_speed;
    z_speed -= gravity_;
    if (height < 0) {
        height = 0;
    } else if (!fallen) {
        image_index = z_speed < 0 ? 4 : 3;
    }
}

// The order matters. Defeat is tested through defeated(), so on_user(1) runs once and not on each
// step without energy. step_hero_down comes before the pose and the glide, so that both see a
// changed state in the same step.
void SecretBoss::on_step() {
    depth = -y;
    // Keeps the idle animation on frames 0 and 1. Frame 2 is set below for the fallen hero, and
    // step_glide sets 3 for rising and 4 for falling.
    if (image_speed > 0) image_index = std::fmod(image_index, 1.99999);
    // The life bar's lagging part, as every enemy's.
    if (lost_energy != energy && timer(drain_timer) < 1 && lose_energy_wait == 0) set_timer(drain_timer, 20);
    if (lose_energy_wait == 1)
        lost_energy +=
            lost_energy < energy ? std::min(1.0, energy - lost_energy) : -std::min(1.0, lost_energy - energy);
    if (lost_energy <= energy) lose_energy_wait = 0;
    if (timer(7) == defeat_flash_left) {
        audio_play("sfx_boss_explode");
        rt().create<BossFlash>(0, 0);
    }
    if (energy <= 0 && !defeated()) on_user(1);
    step_status();
    if (!alive()) return;
    step_hue();
    if (!alive()) return;
    step_hero_down();
    if (state == state_hero_down) {
        image_speed = 0;
        image_index = 2;
    }
    step_glide();
}

void SecretBoss::on_collision(Entity& other) {
    if (other.kind() != kind::player) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || timer(4) >= 1 || energy <= 0 || height > 0 || input_globals().control != 1) return;
    set_timer(4, contact_cooldown);
    const double damage = contact_damage(ContactDamage::fifth_of_energy, hero::Hero::max_health(),
                                         progression_globals().energy, settings_globals().difficulty);
    board::kick_back(*h, knock_length, direction_360(x, y, h->x, h->y), damage, knock_rise);
}

// Event 1 starts the defeat: input goes off, the fight ends, and the listed timers, the cycle's
// among them, are stopped. Arming timer 7 is what makes defeated() true.
void SecretBoss::on_user(int n) {
    if (n == 0) {
        act();
        return;
    }
    if (n != 1) return;
    input_globals().control = 0;
    show_achievement(4);
    if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0) h->cancel_fight();
    for (int t : {1, 2, 3, 4, 10}) set_timer(t, -1);
    set_timer(5, first_blast);
    set_timer(7, defeat_length);
}

void SecretBoss::on_key(const KeyEvent& k) {
    // The desktop test build's developer key: Space takes 100 from the boss.
    if (developer_key(k, "Space")) energy -= developer_damage;
}

void SecretBoss::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_secret_boss_shadow", 32, 12, 1), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    const double top = y - height;
    const bool shaders = settings_globals().shader_enabled == 1;
    struct Flash {
        bool on;
        gfx::Colour from, to;
        double divisor;
    };
    // The order is the priority: the first flash that is on is used, ahead of both the dying and
    // the normal look.
    const Flash flashes[] = {
        {timer(paralysis_timer) >= 1, 65535, 4235519, 1000},
        {timer(absorb_timer) >= 1, 255, 128, 3000},
        {fireball_hit > 0, 16711873, 16759551, 3000},
        {icelance_hit > 0, 16772541, 12290816, 3000},
    };
    // The eyes and mouth over the body, untinted, so that they read whatever the hue.
    auto face = [&](double scale) {
        gfx::draw_sprite_ext(sprites().get("spr_secret_boss_face", 40, 36, 5), image_index, x, top,
                             image_xscale * scale, image_yscale * scale, 0, gfx::c_white, 1);
    };
    const Flash* flash = nullptr;
    for (const Flash& f : flashes)
        if (f.on) {
            flash = &f;
            break;
        }
    if (flash) {
        if (shaders) {
            shader_change_color_range(ramp, flash->from, flash->to);
            shader_ramp_select(ramp, 1, 1, flash->divisor);
            gfx::draw_sprite_ext(sprite_index, image_index, x, top, image_xscale, image_yscale, 0, gfx::c_white, 1);
            gfx::shader_reset();
            face(1);
        }
    } else if (defeated()) {
        const double s = 1 + dying_height_scale * height;
        if (shaders) {
            shader_change_color_range(ramp, 255, 65535);
            shader_ramp_select(ramp, 1, 1, 1000);
            gfx::draw_sprite_ext(sprite_index, image_index, x, top, image_xscale * s, image_yscale * s, 0, gfx::c_white,
                                 1);
            gfx::shader_reset();
            face(s);
        } else {
            const double s2 = 1 + hit_flash_height_scale * height;
            gfx::draw_sprite_ext(sprite_index, image_index, x, top, image_xscale * s2, image_yscale * s2, 0, gfx::c_red,
                                 1);
            face(s2);
        }
    } else {
        // The picture grows with height: the top of a hop, about 122, gives 1.24, and that of a
        // big jump, about 478, gives 1.96.
        const double s = 1 + hit_flash_height_scale * height;
        // The flat tint goes first, so the body has its hue even without shaders; with them the
        // ramp picture covers it.
        gfx::draw_sprite_ext(sprite_index, image_index, x, top, image_xscale * s, image_yscale * s, 0, colorOut0, 1);
        if (shaders) {
            shader_change_color_range(ramp, colorOut0, colorOut1);
            shader_ramp_select(ramp, 1, 1, 1000);
            gfx::draw_sprite_ext(sprite_index, image_index, x, top, image_xscale * s, image_yscale * s, 0, image_blend,
                                 1);
            gfx::shader_reset();
        }
        face(s);
    }
    if (fireball_hit > 0) fireball_hit -= 1;
    if (icelance_hit > 0) icelance_hit -= 1;
    draw_status_pictures();
}

void SecretBoss::on_draw_overlay() {
    const View& v = rt().view();
    gfx::draw_sprite(sprites().get("spr_boss_energy_bar", 768, 32, 1), 0, v.x + Boss::bar_x, v.y + Boss::bar_y_top);
    const double full = max_energy > 0 ? max_energy : 1;
    const double left = v.x + Boss::fill_left, width = Boss::fill_width;
    const double top = v.y + Boss::fill_top, bottom = v.y + Boss::fill_bottom;
    const gfx::Colour before = gfx::draw_get_colour();
    // The lagging part lies under the life bar drawn next, so only the stretch just lost shows.
    // The max keeps negative energy from drawing to the left of the bar.
    if (lose_energy_wait == 1 || timer(drain_timer) >= 1) {
        gfx::draw_set_colour(gfx::Colour(65535));
        gfx::draw_rectangle(left, top, std::max(left, left + width * lost_energy / full), bottom, false);
    }
    gfx::draw_set_colour(gfx::Colour(255));
    gfx::draw_rectangle(left, top, std::max(left, left + width * energy / full), bottom, false);
    gfx::draw_set_colour(before);
}

// --- the boat ---

void SecretBoat::on_create() {
    sprite_index = sprites().get("spr_secret_boat", 32, 24, 2);
    image_speed = 0.1;
    depth = 100;
}

// --- the shiny armor ---

void ShinyArmor::on_create() {
    Item::on_create();
    // The last of the armor pictures, the shiny armor's.
    sprite_index = sprites().get("spr_armor", 16, 16, progression::kShinyArmor + 1);
    image_speed = 0;
    image_index = progression::kShinyArmor;
    magnetic = 0;
    const double s = static_cast<double>(rng().whole(3, 4));
    if (const hero::Hero* h = hero::the_hero()) direction = direction_360(x, y, h->x, h->y);
    speed = s;
    z_speed = s;
    set_timer(2, 30);
}

void ShinyArmor::on_timer(int n) {
    if (n == 2) magnetic = 1;
}

void ShinyArmor::touched(hero::Hero& h) {
    // It can be taken when nearly at rest by a hero on the ground, or at any speed once timer 2
    // has made it magnetic. Until then it can fly past the hero untaken.
    if (!((speed < 1 && h.player_height == 0) || magnetic == 1)) return;
    ProgressionGlobals& pg = progression_globals();
    pg.player_armor = progression::kShinyArmor;
    // Column 2 of the armor table goes to the strength and columns 3 to 7 to the five effect
    // slots. Changing player_armor alone would leave the old armor's values behind.
    pg.armor_strength = progression::armor_info(progression::kShinyArmor, 2, {}).number();
    for (int i = 0; i < 5; ++i)
        pg.armor_effects[static_cast<std::size_t>(i)] =
            progression::armor_info(progression::kShinyArmor, 3 + i, {}).number();
    audio_play_pitch("sfx_equip_armor");
    destroy();
}

// The level's end hangs on the armor's removal, not on the pick-up itself, so destroying it in
// another way ends the level too.
void ShinyArmor::on_destroy() {
    if (has_runtime()) create_named("level_end", 0, 0);
}

void ShinyArmor::on_draw() { Item::on_draw(); }

}  // namespace pelg::bosses
