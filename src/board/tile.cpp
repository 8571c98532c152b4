#include "board/tile.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/board_peers.hpp"
#include "board/cursor.hpp"
#include "board/ground.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
const bool registered = register_kind<Tile, Entity>({
    .groups = {kind::move},
    .fields = {field("piece_kind", &Tile::piece_kind), field("rotation", &Tile::rotation), field("sheet", &Tile::sheet),
               field("open_right", &Tile::open_right), field("open_up", &Tile::open_up),
               field("open_left", &Tile::open_left), field("open_down", &Tile::open_down),
               field("height", &Tile::height), field("underlay", &Tile::underlay),
               field("tile_below", &Tile::tile_below), field("tile_overlay", &Tile::tile_overlay),
               field("snow", &Tile::snow), field("check_visibility", &Tile::check_visibility),
               field("blocked", &Tile::blocked)},
});

// Openings by kind (straight, curve, tee) and rotation / 90, sides right, up, left, down.
constexpr Openings turned_openings[3][4] = {
    {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}},  // straight
    {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},  // curve
    {{1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}},  // tee
};

constexpr double melt_reach = 384;  // a campfire melts the snow of tiles nearer than this

// The scene whose tile pair a new tile takes: the running one, or the endless world.
double overlay_scene() { return played_world(); }
}  // namespace

bool piece_openings(int kind, double rotation, Openings& out) {
    if (kind == cross) {
        out = {true, true, true, true};
        return true;
    }
    if (kind == closed) {
        out = {};
        return true;
    }
    if (kind < straight || kind > tee) return false;
    for (int q = 0; q < 4; ++q) {
        if (real_eq(rotation, 90.0 * q)) {
            out = turned_openings[kind][q];
            return true;
        }
    }
    return false;
}

Tile::Tile() {
    // The outline is the cell itself, so that every point of the board lies in exactly
    // one tile whatever the art's boxes.
    mask = Mask::centred_square(half_cell);
    image_speed = 0;
}

bool Tile::opens(int side) const {
    switch (side) {
    case side_right:
        return open_right != 0;
    case side_up:
        return open_up != 0;
    case side_left:
        return open_left != 0;
    case side_down:
        return open_down != 0;
    default:
        return false;
    }
}

bool Tile::opens_toward(double heading) const { return opens(side_of(heading)); }

Openings Tile::openings() const { return {open_right != 0, open_up != 0, open_left != 0, open_down != 0}; }

void Tile::set_piece(int kind, double rot) {
    piece_kind = kind;
    rotation = rot;
    tile_get_paths(*this);
}

void Tile::on_create() {
    open_right = open_up = open_left = open_down = 0;
    choose_tile(*this);
    tile_get_paths(*this);
    height = 0;
    underlay = 4;
    check_visibility = 0;
    snow = 0;
    const TilePair meadow = tile_pair(World::meadow);
    tile_below = meadow.below;
    tile_overlay = meadow.overlay;
    get_tile_overlay(*this, overlay_scene());
}

void Tile::on_step() {
    depth = 20000 - y;
    height = std::max(0.0, height - sink_speed);
    if (check_visibility == 0) {
        check_visibility = 1;
        // A board flowing sideways has no rows below the view: a tile laid there becomes
        // plain ground (the desert's board reaches down on purpose).
        const View& v = rt().view();
        if (flows_sideways(board_globals().world_direction) && rt().scene() != scene::level_desert &&
            y + half_cell > v.y + v.h) {
            if (auto* g = rt().create<Ground>(x, y)) g->sheet = sheet;
            destroy();
        }
    }
}

void Tile::on_user(int n) {
    if (n != 5 || !in_endless()) return;
    // The endless re-skin: a fresh tile with this piece and the next world's sheet.
    double next_sheet = board_globals().tile_sprite;
    if (Entity* c = rt().first(board_peers().level_controller))
        if (auto v = c->get_field("tile_sprite"); v && v->is_number()) next_sheet = v->number();
    auto* fresh = rt().create<Tile>(x, y);
    if (fresh) {
        fresh->set_piece(piece_kind, rotation);
        fresh->sheet = next_sheet;
        board_globals().tile_sprite = next_sheet;
        get_tile_overlay(*fresh, frame_globals().current_room);
        fresh->check_visibility = 1;
        fresh->height = 0;
        fresh->underlay = 4;
        fresh->snow = 0;
    }
    destroy();
}

void Tile::on_draw() {
    const TileLook look = tile_look_now();
    if (carried_by_finger(*this)) {
        // The finger holds the piece elsewhere (the swap input draws it there): the cell
        // shows what lies under a lifted tile.
        if (look != TileLook::sea && look != TileLook::horde && sprites().valid(tile_below))
            gfx::draw_sprite_ext(tile_below, 0, x, y, 1, 1, 0, gfx::c_white, 1);
    } else {
        draw_pictures(look, x, y - height, height > 0);
    }
    if (look == TileLook::snowfield && !is_closed()) {
        if (Entity* fire = rt().nearest(x, y, board_peers().campfire)) {
            const double d = std::hypot(fire->x - x, fire->y - y);
            if (d < melt_reach) snow = std::max(0.0, snow - 0.1 * (1 - d / melt_reach));
        }
    }
}

void Tile::draw_carried(double px, double py) const { draw_pictures(tile_look_now(), px, py, false); }

void Tile::draw_pictures(TileLook look, double px, double py, bool underside) const {
    const SpriteId s = tile_sheet_sprite(sheet);
    auto picture = [&](SpriteId sprite, double frame, double at_x, double at_y, double angle, double alpha) {
        if (sprites().valid(sprite)) gfx::draw_sprite_ext(sprite, frame, at_x, at_y, 1, 1, angle, gfx::c_white, alpha);
    };
    const bool open = !is_closed();
    if (look == TileLook::sea || look == TileLook::horde) {
        if (open) picture(s, piece_kind, px, py, rotation, 1);
        picture(tile_overlay, 0, px, py, 0, 1);
        return;
    }
    if (underside) picture(tile_below, 0, x, y, 0, 1);
    picture(s, underlay, px, py, 0, 1);
    if (open) picture(s, piece_kind, px, py, rotation, 1);
    if (look == TileLook::snowfield && open) picture(s, 4, px, py, 0, snow);
    picture(tile_overlay, 0, px, py, 0, 1);
}

void tile_get_paths(Tile& t) {
    Openings o;
    if (!piece_openings(t.piece_kind, t.rotation, o)) return;
    t.open_right = o.right;
    t.open_up = o.up;
    t.open_left = o.left;
    t.open_down = o.down;
}

void choose_tile(Tile& t) {
    t.sheet = board_globals().tile_sprite;
    Random& r = rng();
    const double roll = r.real();
    if (roll < 0.35) {
        t.piece_kind = straight;
        t.rotation = r.choose({0.0, 90.0});
    } else if (roll < 0.8) {
        t.piece_kind = curve;
        t.rotation = r.choose({0.0, 90.0, 180.0, 270.0});
    } else if (roll < 0.9) {
        t.piece_kind = tee;
        t.rotation = r.choose({0.0, 90.0, 180.0, 270.0});
    } else if (roll < 0.95) {
        // The cross cap counts closed tiles, not crosses: the allowance is the cap less
        // the closed tiles on the board (this tile counting with the piece it had).
        const double allowance = board_globals().crossroads - closed_tile_count();
        if (real_gt(allowance, 0)) {
            t.piece_kind = cross;
            t.rotation = 0;
        } else {
            t.piece_kind = r.choose({int{straight}, int{curve}, int{tee}});
            t.rotation = t.piece_kind == straight ? r.choose({0.0, 90.0}) : r.choose({0.0, 90.0, 180.0, 270.0});
        }
    } else {
        t.piece_kind = closed;
        t.rotation = 0;
    }
}

void get_tile_overlay(Tile& t, double scene) {
    const SceneFacts* f = scene_facts(scene);
    if (!f || f->world == World::none) return;
    const TilePair p = tile_pair(f->world);
    t.tile_below = p.below;
    t.tile_overlay = p.overlay;
}

Tile* tile_at(double x, double y) {
    if (!has_runtime()) return nullptr;
    return static_cast<Tile*>(rt().at_point(x, y, Tile::kind_number));
}

int closed_tile_count() {
    int n = 0;
    rt().each<Tile>([&](Tile& t) { n += t.is_closed() ? 1 : 0; });
    return n;
}

}  // namespace pelg::board
