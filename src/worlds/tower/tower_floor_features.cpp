/*
 * Gives the tower's floor fixtures their behaviour, as entities that set themselves up in
 * on_create and then act from steps, timers and collisions. The buttons share no counter: they
 * scan one another's image_index, where 1 means down, and the one left while all are down latches
 * and ends the mirror selves. A crack records its neighbours a frame after creation, picks its
 * joined picture on user event 0 and turns low items into a shrinking jewel fall. Spikes and
 * crawling bolts both hurt the hero through strike_hero, only while he is on the ground, and each
 * uses a timer slot as a plain countdown.
 */
#include "worlds/tower/tower_floor_features.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board_geometry.hpp"
#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "worlds/tower/mirror_self.hpp"

namespace pelg::worlds {

namespace {

// The kinds registered as the bolt's collision partners. TowerLightning::on_collision has a branch
// for each of them, so a new partner needs a change in both places.
std::vector<KindNumber> lightning_partners() {
    return {kind::chest, kind::chest_dark, kind::chest_dark_locked, kind::solid, kind::player};
}

const bool registered = [] {
    bool ok = register_kind<TowerButton, Entity>(
        {.groups = board::ride_groups(board::Ride::scroll), .fields = {field("success", &TowerButton::success)}});
    // From here on the call stands before `&& ok`, so one failed registration does not
    // short-circuit the ones after it, while the final result still turns false.
    ok =
        register_kind<TowerCrack, board::Block>(
            {.groups = board::ride_groups(board::Ride::solid),
             .fields = {field("crack_right", &TowerCrack::crack_right), field("crack_up", &TowerCrack::crack_up),
                        field("crack_left", &TowerCrack::crack_left), field("crack_down", &TowerCrack::crack_down)}}) &&
        ok;
    ok = register_kind<TowerJewelFall, Entity>(
             {.fields = {field("master", &TowerJewelFall::master), field("old_x", &TowerJewelFall::old_x),
                         field("old_y", &TowerJewelFall::old_y), field("goal_x", &TowerJewelFall::goal_x),
                         field("goal_y", &TowerJewelFall::goal_y), field("goal_lerp", &TowerJewelFall::goal_lerp)}}) &&
         ok;
    ok = register_kind<TowerSpikes, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll), .fields = {field("out", &TowerSpikes::out)}}) &&
         ok;
    ok = register_kind<TowerLightning, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll), .collides = lightning_partners()}) &&
         ok;
    ok = register_kind<TowerCandlesTop, Entity>() && ok;
    ok = register_kind<TowerCandlesSide, Entity>() && ok;
    return ok;
}();

// An empty reference, or one to something that is not a crack cell, counts as not shown, because
// the cast then gives null.
bool is_shown_crack(const Ref<Entity>& r) {
    const auto* c = dynamic_cast<const board::CrackCell*>(r.get());
    return c && c->shown();
}

// Every walker standing over a point's button: the hero and the mirror selves.
bool walker_on(const Entity& button) {
    // The cast is there because meeting takes a mutable entity. Height is not looked at, so a
    // walker jumping above a pressed button still holds it down, although pressing it takes height
    // 0.
    auto& self = const_cast<Entity&>(button);
    return rt().meeting(self, self.x, self.y, kind::player) != nullptr ||
           rt().meeting(self, self.x, self.y, kind::tower_mirror_player) != nullptr;
}

}  // namespace

// Thirteen frames serve the sixteen combinations. A crack joined only to the right reuses the left
// one's frame 0 mirrored, an unjoined one shares frame 1 with down, and all four sides share frame
// 9 with right, up and down.
CrackPicture crack_picture(bool right, bool up, bool left, bool down) {
    // Indexed by right + 2 up + 4 left + 8 down.
    static constexpr CrackPicture table[16] = {
        {1, false},   // none
        {0, true},    // right
        {2, false},   // up
        {5, false},   // right, up
        {0, false},   // left
        {4, false},   // right, left
        {6, false},   // up, left
        {12, false},  // right, up, left
        {1, false},   // down
        {8, false},   // right, down
        {3, false},   // up, down
        {9, false},   // right, up, down
        {7, false},   // left, down
        {11, false},  // right, left, down
        {10, false},  // up, left, down
        {9, false},   // all four
    };
    // The four flags form a number from 0 to 15, so the index stays inside the table. Right and
    // left together give 1 + 4 = 5, which is frame 4, not mirrored.
    return table[(right ? 1 : 0) + (up ? 2 : 0) + (left ? 4 : 0) + (down ? 8 : 0)];
}

// ---------------------------------------------------------------- the button

void TowerButton::on_create() {
    sprite_index = sprites().get("spr_tower_button", 32, 32, 2);
    image_speed = 0;
    image_index = 0;
    depth = -y + 40;  // under whoever stands on it
    set_timer(0, 2);
}

void TowerButton::on_timer(int n) {
    if (n == 0) board::object_check_neighbor(*this);
}

// Called on each step for a walker overlapping the button, so the early return keeps a pressed
// button silent. Only the hero's call asks for the haptic.
void TowerButton::trodden(double walker_height, bool haptic) {
    if (down()) return;
    audio_play("sfx_stone_button");
    if (haptic) play_haptic(24);
    if (walker_height == 0) image_index = 1;
}

// Pressing comes before the release test, so a button stepped on in this frame is already down,
// with its walker found on it. With A and B held and C up, leaving A raises A again; with C held
// too, leaving A latches it.
void TowerButton::on_step() {
    if (hero::Hero* h = hero::the_hero(); h && rt().overlaps(*this, *h)) trodden(h->player_height, true);
    rt().each(kind::tower_mirror_player, [&](Entity& e) {
        if (auto* m = dynamic_cast<TowerMirrorPlayer*>(&e); m && rt().overlaps(*this, *m))
            trodden(m->player_height, false);
    });
    if (success != 0 || !down() || walker_on(*this)) return;
    bool any_up = false;
    // This button is down at this point, so only another one can set any_up. A floor's single
    // button therefore latches the first time it is left.
    rt().each(kind::tower_button, [&](Entity& b) {
        if (b.image_index < 1) any_up = true;
    });
    if (any_up) {
        audio_play("sfx_stone_button");
        image_index = 0;
        return;
    }
    // A latched button returns early from later steps and so never reaches the reset of
    // image_index above. The other buttons latch on their own steps, once their walkers are gone
    // and all are still down.
    success = 1;
    end_mirror_selves();
}

bool all_buttons_down() {
    bool any = false, all = true;
    rt().each(kind::tower_button, [&](Entity& b) {
        any = true;
        if (b.image_index < 1) all = false;
    });
    return any && all;
}

// ---------------------------------------------------------------- the crack

void TowerCrack::on_create() {
    // The base runs first so that the picture, visibility and depth set below have the last word.
    board::Block::on_create();
    sprite_index = sprites().get("spr_tower_crack", 32, 32, 13);
    image_speed = 0;
    image_index = 1;
    visible = false;
    depth = board::Block::own_depth + 1000;  // flat in the floor, under everything standing
    // The neighbour search waits a frame, so that cracks created in the same frame as this one can
    // be found. The tile is closed a frame after that.
    set_timer(0, 1);
    set_timer(1, 2);
}

void TowerCrack::find_neighbours() {
    auto at = [&](double dx, double dy) { return Ref<Entity>(rt().at_point(x + dx, y + dy, kind::tower_crack, this)); };
    crack_right = at(board::cell_size, 0);
    crack_up = at(0, -board::cell_size);
    crack_left = at(-board::cell_size, 0);
    crack_down = at(0, board::cell_size);
}

void TowerCrack::on_timer(int n) {
    if (n == 0) find_neighbours();
    // Its cell is never walked: it closes the tile instead of the block's opening it.
    if (n == 1) board::object_check_tile(*this, board::CheckTile::close);
}

// User event 0 chooses the picture anew from the neighbours' present state. It relies on
// find_neighbours having run, and it must be sent again when a neighbour becomes shown. A side
// without a tile counts as joined, so a crack at the floor's edge runs on to the border.
void TowerCrack::on_user(int n) {
    if (n != 0) return;
    auto joined = [&](const Ref<Entity>& r, double dx, double dy) {
        return is_shown_crack(r) || board::tile_at(x + dx, y + dy) == nullptr;
    };
    const CrackPicture p =
        crack_picture(joined(crack_right, board::cell_size, 0), joined(crack_up, 0, -board::cell_size),
                      joined(crack_left, -board::cell_size, 0), joined(crack_down, 0, board::cell_size));
    image_index = p.frame;
    image_xscale = p.mirrored ? -1 : 1;
}

void TowerCrack::on_step() {
    board::Block::on_step();
    if (!alive()) return;
    // Items that slide over it near the ground fall in, shown or hidden.
    const Bounds b = bounds();
    for (Entity* item : rt().all_in_rectangle(b.left, b.top, b.right, b.bottom, kind::item)) {
        const auto h = item->get_field("height");
        // An item at height 8 or more passes over. One without a height field is treated as lying
        // on the ground and falls in.
        if (h && h->number() >= swallow_height) continue;
        if (auto* fall = rt().create<TowerJewelFall>(item->x, item->y)) {
            fall->master = Ref<Entity>(this);
            fall->old_x = item->x;
            fall->old_y = item->y;
            fall->goal_x = x;
            fall->goal_y = y;
            fall->sprite_index = item->sprite_index;
            fall->image_index = item->image_index;
            fall->depth = depth - 1;
        }
        // The item goes only after its place and picture have been copied to the fall, which
        // carries on the look of the vanished item.
        item->destroy();
    }
}

void TowerCrack::on_draw() {
    if (visible) draw_self();
}

void TowerJewelFall::on_create() {
    image_speed = 0;
    goal_lerp = 0;
}

// Position and scale both follow goal_lerp, which grows by 0.05 a step, so the fall lasts about 20
// steps. At 0.5 the picture is half way to the crack's centre and half its size.
void TowerJewelFall::on_step() {
    if (goal_lerp >= 1) {
        destroy();
        return;
    }
    x = old_x + (goal_x - old_x) * goal_lerp;
    y = old_y + (goal_y - old_y) * goal_lerp;
    image_xscale = image_yscale = 1 - goal_lerp;
    goal_lerp = std::min(1.0, goal_lerp + 0.05);
}

// ---------------------------------------------------------------- the spikes

void TowerSpikes::on_create() {
    sprite_index = sprites().get("spr_tower_spikes", 32, 32, 3);
    image_speed = 0;
    image_index = 0;
    depth = -y + 40;
    set_timer(0, first_toggle);
    set_timer(2, 2);
}

void TowerSpikes::on_timer(int n) {
    if (n == 0) {
        // Each toggle starts the wait for the next one: out at frame 30, in at 180, out again at
        // 330.
        out = out == 0 ? 1 : 0;
        set_timer(0, toggle);
    } else if (n == 2) {
        // A spike cell is open on all four sides.
        if (board::Tile* t = board::tile_at(x, y)) {
            t->set_piece(board::cross, 0);
            board::tile_get_paths(*t);
        }
    }
}

void TowerSpikes::on_step() {
    // At 0.2 a step the picture needs about ten steps between frames 0 and 2. The sound is tied to
    // the end positions, so it plays as a movement starts and not on every step of it.
    if (out == 1 && image_index < 2) {
        if (real_eq(image_index, 0)) audio_play("sfx_spike_toggle");
        image_index = std::min(2.0, image_index + rate);
    } else if (out == 0 && image_index > 0) {
        if (real_eq(image_index, 2)) audio_play("sfx_spike_toggle");
        image_index = std::max(0.0, image_index - rate);
    }
    // Ten additions of 0.2 can end a hair below 2, hence the tolerance. Timer 1 has no branch in
    // on_timer; it only counts down the 60 frames during which the spikes cannot strike again.
    if (image_index < 2 - 1e-9 || timer(1) > 0) return;
    hero::Hero* h = hero::the_hero();
    if (!h || !rt().overlaps(*this, *h) || !hero_on_ground(*h)) return;
    // Whatever the input lock, and no throw.
    play_haptic(43);
    audio_play("sfx_close_trap");
    strike_hero(*h, standard_shares);
    set_timer(1, cooldown);
}

// ---------------------------------------------------------------- the crawling bolt

void TowerLightning::on_create() {
    sprite_index = sprites().get("spr_tower_lightning", 32, 32, 4);
    image_speed = 0.5;
    set_timer(0, harmless);
}

void TowerLightning::launch(double heading) {
    direction = heading;
    speed = bolt_speed;
    image_angle = heading;
}

void TowerLightning::on_step() {
    depth = -y;
    // The playing field ends 64 pixels from either side of the scene and at y 320 and 1000. Beyond
    // that the bolt bursts even if it met nothing solid.
    if (x < side || x > rt().scene_state().width - side || y < top || y > bottom) {
        hit_effect_at(x, y);
        destroy();
    }
}

// One bolt can meet several partners in a frame, so a bolt already destroyed by an earlier one
// must do nothing more.
void TowerLightning::on_collision(Entity& other) {
    if (!alive()) return;
    if (other.is(kind::chest) || other.is(kind::chest_dark) || other.is(kind::chest_dark_locked)) {
        // A chest that does not get smashed lets the bolt run on. The return also keeps such a
        // chest from reaching the solid test below.
        if (loot::smash_chest(other)) {
            hit_effect_at(x, y);
            destroy();
        }
        return;
    }
    if (other.is(kind::solid)) {
        hit_effect_at(x, y);
        destroy();
        return;
    }
    if (!other.is(kind::player)) return;
    auto& h = static_cast<hero::Hero&>(other);
    // Timer 0 holds back only the strike on the hero for the first 20 frames; chests and solids
    // count from the start. A hero in the air is passed under and the bolt lives on, whereas a
    // strike uses it up.
    if (!input_on() || !hero_on_ground(h) || timer(0) > 0) return;
    play_haptic(43);
    strike_hero(h, standard_shares);
    levelflow_globals().stat_crawling_bolt_hit += 1;
    destroy();
}

void TowerLightning::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 24, 1, 1, 0, gfx::c_white, 0.5);
    draw_self();
}

// ---------------------------------------------------------------- the candles

void roll_candle(Entity& candle) { candle.visible = rt().scene() != scene::level_tower || rng().whole(0, 1) == 1; }

void TowerCandlesTop::on_create() {
    sprite_index = sprites().get("spr_tower_candles_top", 32, 32, 4);
    image_speed = 0.2;
    depth = -y;
    roll_candle(*this);
}

void TowerCandlesSide::on_create() {
    sprite_index = sprites().get("spr_tower_candles_side", 16, 32, 4);
    image_speed = 0.2;
    // Candles right of x 384 use the same picture mirrored.
    if (x > 384) image_xscale = -1;
    depth = -y;
    roll_candle(*this);
}

}  // namespace pelg::worlds
