/*
 * Runs tower foes that leave the board for a while: the winged knight flies off and the eyes hop
 * to a neighbouring tile, beside a horde hand with its own tile check. To move, the enemy is
 * destroyed and a mover takes its place, holding its energy; when the mover is done it makes a new
 * enemy through CarriedEnemy::land and destroys itself. The energy must therefore be handed over
 * at each swap, and it is kept in carried_energy so that the new enemy's endless timer does not
 * replace it. Neither swap starts while the enemy is held in a fight.
 */
#include "worlds/tower/tower_enemies.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_geometry.hpp"
#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/tower/tower_floor_features.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    const auto foe = [] {
        std::vector<FieldAccess> f = foes::opponent_fields();
        f.push_back(field("carried_energy", &CarriedEnemy::carried_energy));
        return f;
    };
    bool ok = register_kind<EnemyHordeHand, foes::Enemy>({.fields = foes::opponent_fields()});
    ok = register_kind<EnemyWingedKnight, foes::Enemy>({.fields = foe()}) && ok;
    ok = register_kind<EnemyAngelEye, foes::Enemy>({.fields = foe()}) && ok;
    ok = register_kind<EnemyDemonEye, foes::Enemy>({.fields = foe()}) && ok;
    ok = register_kind<TowerWingedKnight, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll),
              .fields = {field("energy", &TowerWingedKnight::energy), field("height", &TowerWingedKnight::height),
                         field("up", &TowerWingedKnight::up)}}) &&
         ok;
    ok = register_kind<TowerWingedKnightCopy, Entity>({.fields = {field("height", &TowerWingedKnightCopy::height)}}) &&
         ok;
    ok = register_kind<TowerEyeMove, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll),
              .fields = {field("energy", &TowerEyeMove::energy), field("old_x", &TowerEyeMove::old_x),
                         field("old_y", &TowerEyeMove::old_y), field("goal_x", &TowerEyeMove::goal_x),
                         field("goal_y", &TowerEyeMove::goal_y), field("goal_lerp", &TowerEyeMove::goal_lerp),
                         field("occupy", &TowerEyeMove::occupy), field("goal_sprite", &TowerEyeMove::goal_sprite)}}) &&
         ok;
    return ok;
}();

constexpr double cell = board::cell_size;
constexpr double field_left = 64, field_top = 320;
constexpr double hop_top = 288, hop_bottom = 992;

// A share by the difficulty 1 to 4 (outside them the nearest).
double difficulty_share(const HazardShares& shares) {
    const double d = settings_globals().difficulty;
    // Clamped before the cast, so the index stays within 0 to 3; fractions are cut, 2.7 giving 2
    // and index 1, and a value that is not finite counts as 1.
    const int i = static_cast<int>(std::clamp(std::isfinite(d) ? d : 1.0, 1.0, 4.0)) - 1;
    return shares[static_cast<std::size_t>(i)];
}

bool new_game_plus() { return !real_eq(worldmap_globals().newgameplus, 0); }

SpriteId knight_picture() {
    return new_game_plus() ? sprites().get("spr_dark_enemy_winged_knight", 32, 32, 5)
                           : sprites().get("spr_enemy_winged_knight", 32, 32, 5);
}

// Held in a fight: the fight stops the enemy's animation.
bool held(const Entity& e) { return e.image_speed == 0; }

void small_shadow(double x, double y) {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, 0.5);
}

}  // namespace

SpriteId eye_picture(KindNumber k) {
    const foes::FoeLook& look = foes::foe_look(k);
    // Drops the first four characters of the name and puts spr_dark_ in front, so spr_enemy_x
    // becomes spr_dark_enemy_x. The name needs at least four characters, or substr throws.
    if (new_game_plus()) return sprites().get("spr_dark_" + std::string(look.picture).substr(4), 32, 32, 5);
    return sprites().get(look.picture, 32, 32, 5);
}

// ---------------------------------------------------------------- carrying energy

void CarriedEnemy::on_timer(int n) {
    foes::Enemy::on_timer(n);
    // The endless stats do not refill a knight after its flight or an eye after its hop.
    if (n == endless_timer && carried_energy >= 0) {
        // Comes after the base handler so that its refill is overwritten; a negative
        // carried_energy means nothing was carried and leaves the refill.
        energy = carried_energy;
        lost_energy = energy;
    }
}

CarriedEnemy* CarriedEnemy::land(KindNumber k, double x, double y, double energy) {
    auto* e = dynamic_cast<CarriedEnemy*>(rt().create(k, x, y));
    if (!e) return nullptr;
    e->energy = energy;
    e->lost_energy = energy;
    e->carried_energy = energy;
    // The tile timer is stopped because the tile check is made right here.
    e->set_timer(tile_timer, -1);
    board::object_check_tile(*e, board::CheckTile::open);
    return e;
}

// ---------------------------------------------------------------- the horde hand

void EnemyHordeHand::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
}

void EnemyHordeHand::on_timer(int n) {
    if (n == tile_timer) {
        board::object_check_neighbor(*this);
        lost_energy = energy;
        return;
    }
    foes::Enemy::on_timer(n);
}

// ---------------------------------------------------------------- the winged knight

void EnemyWingedKnight::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = 16;
    // Takes off after 300 to 390 frames, drawn for each knight.
    set_timer(take_off, 360 + rng().whole(-60, 30));
}

void EnemyWingedKnight::on_timer(int n) {
    if (n != take_off) {
        CarriedEnemy::on_timer(n);
        return;
    }
    // Rearmed before the test, so a knight that is held or finds input off tries again later.
    set_timer(take_off, again);
    if (!input_on() || held(*this)) return;
    if (auto* f = rt().create<TowerWingedKnight>(x, y)) f->energy = energy;
    destroy();
}

void TowerWingedKnight::on_create() {
    sprite_index = knight_picture();
    image_speed = 0;
    image_index = 2;
    // Must start above 0, since on_step changes height by multiplying: 4 becomes 4.6, then 5.29.
    height = 4;
    up = 1;
    audio_play("sfx_knight_rise");
    set_timer(0, 2);
}

void TowerWingedKnight::on_timer(int n) {
    if (n != 0) return;
    set_timer(0, 2);
    if (auto* c = rt().create<TowerWingedKnightCopy>(x, y)) {
        c->sprite_index = sprite_index;
        c->image_index = image_index;
        c->height = height;
    }
}

// Draws random places until one has no rigid thing on it, has a tile and lies farther than
// keep_away from the hero. Success moves the flyer there at once; after the last failed try x and
// y are unchanged, so it comes down where it took off.
bool TowerWingedKnight::choose_landing() {
    const hero::Hero* h = hero::the_hero();
    for (int t = 0; t < tries; ++t) {
        const double px = field_left + cell * rng().whole(0, 5), py = field_top + cell * rng().whole(0, 5);
        if (rt().at_point(px, py, kind::rigid)) continue;
        const board::Tile* tile = board::tile_at(px, py);
        if (!tile) continue;
        if (h && std::hypot(h->x - px, h->y - py) <= keep_away) continue;
        x = tile->x;
        y = tile->y;
        return true;
    }
    return false;
}

void TowerWingedKnight::on_step() {
    // Falling by a factor of 0.8 only nears 0 (10, 8, 6.4), so the landing is decided by the
    // ground threshold.
    height *= up == 1 ? 1.15 : 0.8;
    depth = -y;
    if (up == 1 && height > top) {
        up = 0;
        image_index = 4;
        choose_landing();
    } else if (up == 0 && height <= ground) {
        land();
    }
}

void TowerWingedKnight::land() {
    double lx = x, ly = y;
    if (const board::Tile* t = board::tile_at(x, y)) {
        lx = t->x;
        ly = t->y;
    }
    CarriedEnemy::land(kind::enemy_winged_knight, lx, ly, energy);
    for (double heading : {0.0, 90.0, 180.0, 270.0})
        if (auto* b = rt().create<TowerLightning>(lx, ly)) b->launch(heading);
    audio_play("sfx_knight_land");
    destroy();
}

void TowerWingedKnight::on_draw() {
    small_shadow(x, y);
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, 1);
}

void TowerWingedKnightCopy::on_create() {
    image_speed = 0;
    image_alpha = 1;
}

void TowerWingedKnightCopy::on_step() {
    depth = -y + 1;
    image_alpha -= 0.1;
    // Ten subtractions of 0.1 from 1 leave about 1.4e-16 in doubles, not 0; the small margin ends
    // the copy on the tenth step.
    if (image_alpha <= 1e-9) destroy();
}

void TowerWingedKnightCopy::on_draw() {
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// ---------------------------------------------------------------- the eyes

void EnemyEye::on_timer(int n) {
    if (n != hop_timer) {
        CarriedEnemy::on_timer(n);
        return;
    }
    // Matters only when the eye is held or finds no place, as a successful hop destroys it.
    set_timer(hop_timer, hop_wait);
    if (!held(*this)) hop();
}

// Tries random sides up to hop_tries times, a side possibly more than once, and on the first free
// place swaps the eye for a TowerEyeMove. False means that the eye is still there and waits for
// its next timer.
bool EnemyEye::hop() {
    const KindNumber cage = pelg::kind_number("tower_stairs_up_locked");
    const double right = rt().scene_state().width - 32;
    for (int t = 0; t < hop_tries; ++t) {
        const double heading = 90.0 * rng().whole(0, 3);
        const double px = x + lengthdir_x(cell, heading), py = y + lengthdir_y(cell, heading);
        if (!(px > 32 && px < right && py > hop_top && py < hop_bottom)) continue;
        if (rt().at_point(px, py, kind::rigid)) continue;
        if (cage != no_kind && rt().at_point(px, py, cage)) continue;
        board::Tile* goal = board::tile_at(px, py);
        auto* m = rt().create<TowerEyeMove>(x, y);
        if (!m) return false;
        m->sprite_index = sprite_index;
        m->from_kind = kind();
        m->energy = energy;
        m->old_x = x;
        m->old_y = y;
        // A place without a tile is allowed: the mover then heads for the raw point and
        // landing_kind falls back on from_kind.
        m->goal_x = goal ? goal->x : px;
        m->goal_y = goal ? goal->y : py;
        m->goal_sprite = Ref<Entity>(goal);
        // This marker stands on the goal for the length of the hop; the mover's on_destroy removes
        // it.
        m->occupy = Ref<Entity>(rt().create(kind::tile_occupy, m->goal_x, m->goal_y));
        destroy();
        return true;
    }
    return false;
}

void EnemyAngelEye::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(hop_timer, hop_wait);
}

void EnemyDemonEye::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(hop_timer, hop_wait + rng().whole(-20, 40));
    set_timer(2, 1);
}

void EnemyDemonEye::on_timer(int n) {
    if (n != 2) {
        EnemyEye::on_timer(n);
        return;
    }
    // Placed on a light tile it is an angel eye.
    const board::Tile* t = board::tile_at(x, y);
    if (!t || !real_eq(t->sheet, tower_light_sheet)) return;
    rt().create(kind::enemy_angel_eye, x, y);
    destroy();
}

void TowerEyeMove::on_create() {
    image_speed = 0.2;
    goal_lerp = 0;
}

// Read anew on each call, for landing and for drawing, so a change of the goal tile's sheet during
// the hop counts. With no tile, or another sheet, the eye keeps its kind.
KindNumber TowerEyeMove::landing_kind() const {
    if (const auto* t = dynamic_cast<const board::Tile*>(goal_sprite.get())) {
        if (real_eq(t->sheet, tower_dark_sheet)) return kind::enemy_demon_eye;
        if (real_eq(t->sheet, tower_light_sheet)) return kind::enemy_angel_eye;
    }
    return static_cast<KindNumber>(from_kind);
}

void TowerEyeMove::on_step() {
    depth = -y;
    if (image_index >= 2) image_index = std::fmod(image_index, 2);
    if (goal_lerp < 1) {
        const Point s = scroll_motion();
        // Both ends move with the scrolling board. Shifting x and y alone would not last, as they
        // are worked out anew from these points below.
        old_x += s.x;
        old_y += s.y;
        goal_x += s.x;
        goal_y += s.y;
        // Raised before the position is set, so at 1 the eye is exactly on its goal when it lands.
        goal_lerp = std::min(1.0, goal_lerp + rate);
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
    }
    if (goal_lerp >= 1) {
        CarriedEnemy::land(landing_kind(), x, y, energy);
        destroy();
        return;
    }
    // It cannot be fought, but walking into it throws the hero back.
    hero::Hero* h = hero::the_hero();
    if (!h || h->player_jump != 0 || h->player_height != 0 || h->player_kick != 0) return;
    if (!rt().overlaps(*this, *h)) return;
    // At least 1 point: a maximum of 10 with a share of 0.05 would give 0.5 and is raised to 1.
    const double damage = std::max(1.0, hero::Hero::max_health() * difficulty_share(standard_shares));
    board::kick_back(*h, 256, direction_360(x, y, h->x, h->y), damage, 5);
}

void TowerEyeMove::on_destroy() {
    // Tied to destruction rather than to landing, so a hop cut short does not leave the goal
    // occupied; the marker may already be gone.
    if (Entity* o = occupy.get()) o->destroy();
}

void TowerEyeMove::on_draw() {
    small_shadow(x, y + 8);
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, std::floor(image_index), x, y, 1, 1, 0, gfx::c_white, 1);
    // The picture of the kind it will land as is laid over the old one and grows solid with
    // goal_lerp: half-way it is at 0.5.
    const SpriteId next = eye_picture(landing_kind());
    if (sprites().valid(next) && goal_lerp > 0)
        gfx::draw_sprite_ext(next, std::floor(image_index), x, y, 1, 1, 0, gfx::c_white, goal_lerp);
}

}  // namespace pelg::worlds
