/*
 * The sea's hazards and scenery: a boat that follows the hero, whirlpools that turn the tile under
 * them, islands, two kinds of shot, waves that reroll tiles and gulls. Links to tiles are kept as
 * numeric ids and looked up again on use, so a tile that has gone reads as none. Hazards strike
 * the hero only if reaches() allows it at the moment of contact; otherwise they carry on and may
 * strike later. Pearls and waves use `activated` to strike once, while the oil shot ends itself
 * instead.
 */
#include "worlds/sea/sea_objects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/ride_groups.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "combat/status.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/levelflow_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::worlds {

namespace {

using board::Ride;
using board::ride_groups;

// Must stay above `registered`: variables of one file are initialised in order, and the
// registration below already reads this list.
const std::vector<KindNumber> chests{kind::chest, kind::chest_dark, kind::chest_dark_locked};

std::vector<KindNumber> with(std::vector<KindNumber> a, const std::vector<KindNumber>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<FieldAccess> shot_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("activated", &SeaPearl::activated));
    return f;
}

const bool registered = [] {
    bool ok =
        register_kind<SeaBoat, Entity>({.groups = ride_groups(Ride::over_board),
                                        .fields = {field("dir", &SeaBoat::dir), field("image_id", &SeaBoat::image_id),
                                                   field("image_add", &SeaBoat::image_add)}});
    ok = register_kind<SeaVortex, Entity>(
             {.groups = ride_groups(Ride::solid),
              .fields = {field("tile", &SeaVortex::tile), field("spin", &SeaVortex::spin)}}) &&
         ok;
    ok = register_kind<SeaIsland, board::Block>({.groups = ride_groups(Ride::solid)}) && ok;
    ok =
        register_kind<SeaPearl, Entity>(
            {.groups = ride_groups(Ride::scroll), .collides = with({kind::player}, chests), .fields = shot_fields()}) &&
        ok;
    // No chests among its collisions, so unlike the pearl and the wave the ink passes over them.
    ok = register_kind<SeaOilShot, Entity>(
             {.groups = ride_groups(Ride::scroll), .collides = {kind::player}, .fields = foes::opponent_fields()}) &&
         ok;
    ok = register_kind<SeaWave, Entity>(
             {.groups = ride_groups(Ride::scroll),
              .collides = with({kind::player}, chests),
              .fields = {field("tile_left", &SeaWave::tile_left), field("tile_right", &SeaWave::tile_right),
                         field("activated", &SeaWave::activated)}}) &&
         ok;
    ok = register_kind<SeaSeagull, Entity>(
             {.groups = ride_groups(Ride::over_board),
              .fields = {field("height", &SeaSeagull::height), field("height_add", &SeaSeagull::height_add),
                         field("rise", &SeaSeagull::rise)}}) &&
         ok;
    return ok;
}();

// Whether a hazard reaches the hero now: input on, he on the ground and not jumping.
bool reaches(const hero::Hero& h) { return input_on() && hero_on_ground(h); }

double id_of(const Entity* e) { return e ? e->id().value() : 0; }

// The kind is checked before the static_cast, so an id that belongs to something else gives null
// and not a wrong pointer.
board::Tile* tile_by_id(double id) {
    if (id == 0) return nullptr;
    Entity* e = rt().find(Id::from_value(id));
    return e && e->is(kind::tile) ? static_cast<board::Tile*>(e) : nullptr;
}

}  // namespace

// Fractions are cut off and the result is held to 1 to 4: 2.7 reads the second entry, 9 the
// fourth, and NaN or infinity the first.
double by_difficulty(const std::array<double, 4>& table, double difficulty) {
    const int d = static_cast<int>(std::clamp(std::isfinite(difficulty) ? difficulty : 1.0, 1.0, 4.0));
    return table[static_cast<std::size_t>(d - 1)];
}

double direction_toward(double x0, double y0, double x1, double y1) {
    if (x0 == x1 && y0 == y1) return 0;
    // Screen y grows downward, so y0 - y1 makes up positive: a target straight above gives 90, one
    // straight below gives -90 and so 270.
    const double a = std::atan2(y0 - y1, x1 - x0) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

bool outside_view(const Entity& e) {
    const View& v = rt().view();
    const Bounds b = e.bounds();
    // Without bounds the bare position is tested. In either case something that just touches the
    // edge still counts as inside.
    if (b.type == Bounds::Type::none) return e.x < v.x || e.x > v.x + v.w || e.y < v.y || e.y > v.y + v.h;
    return b.right < v.x || b.left > v.x + v.w || b.bottom < v.y || b.top > v.y + v.h;
}

// --- the boat ---

void SeaBoat::on_create() {
    sprite_index = sprites().get("spr_sea_boat", 32, 32, 8);
    image_speed = 0;
    image_add = 0;
}

hero::Hero* SeaBoat::rider() const { return hero::the_hero(); }

void SeaBoat::on_end_step() {
    hero::Hero* h = rider();
    if (h) {
        x = h->x;
        y = h->y;
        // The inner fmod can be negative, hence the 360 added before the outer one: -80 becomes
        // 280, which the next line rounds to 270.
        dir = std::fmod(std::fmod(h->new_direction, 360) + 360, 360);
        dir = 90 * std::floor(dir / 90 + 0.5);
        // Directions from 315 up round to 360, which would give `image_id` 4, past the four pairs
        // of pictures.
        if (dir >= 360) dir = 0;
        image_id = dir / 90;
        depth = h->depth + 1;  // just under him
        if (h->player_combat == 0) h->player_image = 0;
    }
    image_add += paddle_rate;
    // The small margin lets a sum that rounding has left just under 2 wrap as well.
    if (image_add >= 2 - 0.00001) image_add = 0;
    // Two paddle pictures per direction: `image_id` 2 with `image_add` 1.3 shows frame 5.
    image_index = 2 * image_id + std::floor(image_add);
}

// --- the whirlpool ---

SeaVortex::SeaVortex() { mask = Mask::centred_square(32); }

void SeaVortex::on_create() {
    sprite_index = sprites().get("spr_sea_vortex", 32, 32, 1);
    image_speed = 0;
    depth = 15000;  // over the tiles, under what stands on them
    set_timer(0, turn_every);
    tile = id_of(board::tile_at(x, y));
    shader_color_setup(ramp, ramp_deep, ramp_foam);
}

board::Tile* SeaVortex::tile_under() const { return tile_by_id(tile); }

void SeaVortex::on_timer(int n) {
    if (n != 0) return;
    board::Tile* t = board::tile_at(x, y);
    tile = id_of(t);
    // Relies on the order of the piece kinds: only those from `straight` to `tee` are turned,
    // others stay as they are.
    if (t && t->piece_kind >= board::straight && t->piece_kind <= board::tee) {
        t->rotation = std::fmod(t->rotation + 90, 360);
        // Must follow the change of rotation, so that the tile's paths match the way it now lies.
        board::tile_get_paths(*t);
    }
    set_timer(0, turn_every);
}

void SeaVortex::on_step() {
    spin = std::fmod(spin + spin_rate, 360);
    // Looked up in each step, because on_draw() reads the tile through this id between two turns.
    tile = id_of(board::tile_at(x, y));
}

void SeaVortex::on_draw() {
    shader_draw_ramp(*this, ramp, 1, 1);
    gfx::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, spin, gfx::c_white, 0.5);
    // The tile's piece is drawn again over the whirlpool as a half-transparent shadow, so its
    // paths can still be seen. A closed tile gets none.
    const board::Tile* t = tile_under();
    if (!t || t->is_closed()) return;
    const SpriteId sheet = board::tile_sheet_sprite(t->sheet);
    if (sprites().valid(sheet))
        gfx::draw_sprite_ext(sheet, t->piece_kind, t->x, t->y, 1, 1, t->rotation, gfx::c_black, 0.5);
}

// --- the island ---

void SeaIsland::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_sea_island", 32, 32, 4);
    image_speed = sway_rate;
}

void SeaIsland::on_draw() {
    depth = -y;
    draw_self();
}

// --- the shots ---

void SeaShot::on_create() {
    speed = flight_speed;
    // The aim is taken once, at creation; the shot does not follow a hero who moves away.
    if (const hero::Hero* h = hero::the_hero()) direction = direction_toward(x, y, h->x, h->y);
    attack = 0;
    depth = -30000;
}

void SeaShot::on_step() {
    if (outside_view(*this)) destroy();
}

void SeaPearl::on_create() {
    SeaShot::on_create();
    sprite_index = sprites().get("spr_sea_pearl", 8, 8, 2);
    image_speed = 0.1;
    activated = 0;
    audio_play_pitch("sfx_spit_pearl");
}

void SeaPearl::on_collision(Entity& other) {
    if (!alive()) return;
    if (!other.is(kind::player)) {
        // A chest that smash_chest() does not break leaves the pearl flying.
        if (loot::smash_chest(other)) {
            hit_effect_at(x, y);
            destroy();
        }
        return;
    }
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // `activated` is set only by a real hit, so a pearl passing under a jumping hero can still
    // strike him if he lands on it.
    if (!h || activated != 0 || !reaches(*h)) return;
    strike_hero(*h, pearl_shares, shake_frames);
    play_haptic(haptic);
    levelflow_globals().stat_pearl_hit += 1;
    activated = 1;  // it flies on through him
}

void SeaOilShot::on_create() {
    SeaShot::on_create();
    sprite_index = sprites().get("spr_sea_oil_shot", 8, 8, 4);
    image_speed = spin_rate;
    status_attack = 3;  // blindness
    // The status values must be in place before a collision, since check_status_attack() is given
    // the shot itself as the attacker.
    status_attack_chance = 1;
    status_attack_length = by_difficulty(ink_blindness, settings_globals().difficulty);
}

void SeaOilShot::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!alive() || !h || !reaches(*h)) return;
    combat::check_status_attack(*this, *h, -1);
    destroy();
}

// --- the wave ---

SeaWave::SeaWave() {
    mask.shape = Mask::Shape::rectangle;
    // `x` is the middle of the left of two columns, so the mask runs from that cell's left edge to
    // the right edge of the next, less 4 px at each end.
    mask.left = -half_cell + 4;
    mask.right = 3 * half_cell - 4;
    mask.top = -24;
    mask.bottom = 24;
}

void SeaWave::on_create() {
    sprite_index = sprites().get("spr_sea_wave", 64, 24, 2);
    image_speed = 0.5;
    depth = -2000;
    tile_left = tile_right = 0;
    activated = 0;
    set_vspeed(by_difficulty(wave_speeds, settings_globals().difficulty));
    set_timer(0, grace);
}

void reroll_tile(board::Tile& t) {
    const double sheet = t.sheet;  // the board flips its sheets itself
    board::choose_tile(t);
    // choose_tile() may return a closed tile; a wave always leaves an open piece, so shape and
    // rotation are then drawn again.
    if (t.is_closed()) {
        Random& r = rng();
        t.piece_kind = r.choose({int{board::straight}, int{board::curve}, int{board::tee}, int{board::cross}});
        t.rotation = r.choose({0.0, 90.0, 180.0, 270.0});
    }
    t.sheet = sheet;
    // Comes last, once shape and rotation are final.
    board::tile_get_paths(t);
}

void SeaWave::on_step() {
    const double top = y + mask.top;
    // The two columns are handled apart, each with its own remembered id. Without it the tile
    // under the top edge would be rerolled in every frame the wave spends on it.
    for (double* remembered : {&tile_left, &tile_right}) {
        const double cx = remembered == &tile_left ? x : x + 2 * half_cell;
        board::Tile* t = board::tile_at(cx, top);
        if (!t || id_of(t) == *remembered) continue;
        *remembered = id_of(t);
        reroll_tile(*t);
    }
    // During the grace period the wave may be outside the view, so it can start off the screen
    // without being removed at once.
    if (timer(0) < 1 && outside_view(*this)) destroy();
}

void SeaWave::on_collision(Entity& other) {
    if (!other.is(kind::player)) {
        loot::smash_chest(other);  // the wave rolls on
        return;
    }
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // One hit per wave, though it stays in contact with the hero for many frames.
    if (!h || activated != 0 || !reaches(*h)) return;
    strike_hero(*h, wave_shares, shake_frames);
    play_haptic(haptic);
    levelflow_globals().stat_wave_hit += 1;
    activated = 1;
}

void SeaWave::on_draw() { gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, 1); }

// --- the seagull ---

void SeaSeagull::on_create() {
    sprite_index = sprites().get("spr_sea_seagull", 16, 12, 3);
    Random& r = rng();
    height = static_cast<double>(r.whole(96, 384));
    height_add = 0;
    rise = 0;
    image_speed = 0;
    image_index = 2;
    direction = 180 + static_cast<double>(r.whole(80, 100));
    // The direction of 260 to 280 points down, and the negative speed turns it round, so the gull
    // flies up the screen.
    speed = -r.real_range(4, 6);
    depth = -6000;
    set_timer(0, static_cast<double>(r.whole(60, 240)));
}

void SeaSeagull::on_timer(int n) {
    if (n != 0) return;
    audio_play_pitch("sfx_seagull");
    set_timer(0, static_cast<double>(rng().whole(30, 240)));
}

void SeaSeagull::on_step() {
    if (rise == 1) {
        image_speed = flap_rate;
        height += height_add;
        height_add = std::max(0.0, height_add - beat_loss);
        // Each time the animation stands at frame 1 the wings give a new push, which fades by
        // `beat_loss` per step and never drops below 0.
        if (image_index == 1) height_add = beat;
        // The climb ends for certain above 384, and from 256 on with a chance of 1 in 100 per
        // frame, so the gulls do not move in step.
        if (height > 384 || (height > 256 && rng().real() < 0.01)) {
            rise = 0;
            image_speed = 0;
            image_index = 2;
        }
    } else {
        height -= 1;
        image_speed = 0;
        image_index = 2;
        // The glide loses 1 px per frame and turns into a climb in the same way: by chance below
        // 192, for certain below 96.
        if (height < 96 || (height < 192 && rng().real() < 0.01)) {
            rise = 1;
            image_index = 0;
        }
    }
    // Tests the ground position, so the shadow has left the top by the time the gull is removed.
    if (y < 0) destroy();
}

void SeaSeagull::on_draw() {
    // The shadow lies at the ground position and the bird `height` above it, drawn larger the
    // higher it is: 1.2 times at 200.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_black, 0.3);
    const double s = 1 + 0.001 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, 0, gfx::c_white, 1);
}

}  // namespace pelg::worlds
