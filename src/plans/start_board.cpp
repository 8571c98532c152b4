/*
 * Builds the opening screen of a scrolling level and puts the hero and the Horde on it.
 * `world_ini` checks the tile kind, lets `start_layout` choose the board, lays it through an
 * installed builder or from a row of `ordinary_boards`, and creates the two characters last. The
 * same table row gives both the cells and the hero's place, so a direction without a row builds
 * nothing. `prepare_arcade_mode` stands apart and shares only the cell walk.
 */
#include "plans/start_board.hpp"

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::plans {

namespace {

using board::Tile;

// A block of cell centres, both ends included.
struct Cells {
    double x0, x1, y0, y1;
};

struct OrdinaryBoard {
    double direction;
    Cells band;
    Cells rest;
    bool ground_band_row;  // the row under the status band is ground (sideways worlds)
    // Must lie inside `rest`: `lay_ordinary` looks for this cell only while laying the rest, so a
    // spot in the band would leave the hero on a random piece.
    Spot straight;         // the hero's cell
    double straight_rotation;
};

constexpr double band_row = 64;  // the row under the status band

// Sideways boards start their columns at the status-band row, which is ground there.
constexpr OrdinaryBoard ordinary_boards[] = {
    {0, {64, 320, 64, 1344}, {448, 832, 64, 1344}, true, {448, 448}, 0},
    {90, {64, 704, 448, 1216}, {64, 832, -64, 320}, false, {448, 320}, 90},
    {180, {448, 832, 64, 1344}, {64, 320, 64, 1344}, true, {320, 576}, 0},
    {270, {64, 704, 64, 704}, {64, 704, 832, 1344}, false, {448, 832}, 90},
};

// Doubles as the test for a usable direction: null here makes `start_layout` answer none.
const OrdinaryBoard* ordinary_board(double direction) {
    for (const OrdinaryBoard& b : ordinary_boards)
        if (real_eq(direction, b.direction)) return &b;
    return nullptr;
}

constexpr Spot desert_hero{448, 448};
constexpr Spot first_level_hero{448, 704};
constexpr Cells arcade_ring{64, 832, 64, 1344};

bool is_tile_kind(KindNumber kind) {
    if (!kinds().find(kind)) return false;
    kinds().finalize();
    return kinds().is_a(kind, Tile::kind_number);
}

// Calls f(x, y) for every cell of the block, column after column, each from the top down.
template <class F>
void each_cell(const Cells& c, F&& f) {
    // The half pixel keeps the last column and row included even if the summed steps came out
    // slightly high. The block {64, 320, 64, 1344} gives 3 columns of 11 cells.
    for (double x = c.x0; x <= c.x1 + 0.5; x += board::cell_size)
        for (double y = c.y0; y <= c.y1 + 0.5; y += board::cell_size) f(x, y);
}

Tile* make_tile(KindNumber kind, double x, double y) {
    Entity* e = rt().create(kind, x, y);
    // The cast rests on the kind check before it; an entity that is no tile is reported as null
    // and not counted.
    return e && e->is(Tile::kind_number) ? static_cast<Tile*>(e) : nullptr;
}

void make_ground(double x, double y, StartBoard& out) {
    if (auto* g = rt().create<board::Ground>(x, y)) {
        g->sheet = board_globals().tile_sprite;
        ++out.grounds;
    }
}

// When every creation succeeds, direction 0 gives 30 tiles and 3 grounds in the band, then 40
// tiles and 4 grounds in the rest.
void lay_ordinary(const OrdinaryBoard& b, KindNumber tile_kind, StartBoard& out) {
    const auto ground_here = [&](double y) { return b.ground_band_row && real_eq(y, band_row); };
    // The band rolls its pieces before any closed tile exists.
    each_cell(b.band, [&](double x, double y) {
        if (ground_here(y)) return make_ground(x, y, out);
        if (make_tile(tile_kind, x, y)) ++out.tiles;
    });
    each_cell(b.rest, [&](double x, double y) {
        if (ground_here(y)) return make_ground(x, y, out);
        Tile* t = make_tile(tile_kind, x, y);
        if (!t) return;
        ++out.tiles;
        // The piece is set over the one the tile was created with; a closed cell keeps the
        // rotation it came with.
        if (real_eq(x, b.straight.x) && real_eq(y, b.straight.y)) t->set_piece(board::straight, b.straight_rotation);
        else t->set_piece(board::closed, t->rotation);
    });
}

KindNumber horde_kind() { return kind_number(start_board_peers().horde, "evil_horde"); }

// Creates an entity of a kind that may not exist yet; whether it was created.
bool create_if_known(KindNumber kind, Spot at) {
    if (kind == no_kind || !kinds().find(kind)) return false;
    return rt().create(kind, at.x, at.y) != nullptr;
}

}  // namespace

StartBoardPeers& start_board_peers() {
    static StartBoardPeers peers{.hero = kind::player};
    return peers;
}

FixedBoards& fixed_boards() {
    static FixedBoards boards;
    return boards;
}

StartLayout start_layout(double world_direction, int scene, double newgameplus) {
    // Comes first so that any answer but none guarantees a table row; `world_ini` dereferences
    // that row without another check.
    if (!ordinary_board(world_direction)) return StartLayout::none;
    if (real_eq(world_direction, 0) && scene == scene::level_desert) return StartLayout::desert;
    if (real_eq(world_direction, 270) && (scene == scene::level_meadow || scene == scene::level_tutorial) &&
        real_eq(newgameplus, 0))
        return StartLayout::first_level;
    return StartLayout::ordinary;
}

std::optional<Spot> hero_spot(StartLayout layout, double world_direction) {
    switch (layout) {
    case StartLayout::desert:
        return desert_hero;
    case StartLayout::first_level:
        return first_level_hero;
    case StartLayout::ordinary:
        if (const OrdinaryBoard* b = ordinary_board(world_direction)) return b->straight;
        return std::nullopt;
    case StartLayout::none:
        break;
    }
    return std::nullopt;
}

std::optional<Spot> horde_spot(double world_direction) {
    const double w = rt().scene_state().width;
    // The width is the scene's but the height is the view's. With 896 and 1280, direction 0 gives
    // (896, 640) and direction 270 gives (448, 1280).
    const double h = rt().view().h;
    if (real_eq(world_direction, 0)) return Spot{w, h / 2};
    if (real_eq(world_direction, 90)) return Spot{w / 2, 0};
    if (real_eq(world_direction, 180)) return Spot{0, h / 2};
    if (real_eq(world_direction, 270)) return Spot{w / 2, h};
    return std::nullopt;
}

bool create_horde(double world_direction) {
    const auto at = horde_spot(world_direction);
    return at && create_if_known(horde_kind(), *at);
}

StartBoard world_ini(KindNumber tile_kind) {
    StartBoard out;
    const double direction = board_globals().world_direction;
    // Leaving here keeps the layout at none, so `built()` is false and neither the hero nor the
    // Horde is created.
    if (!is_tile_kind(tile_kind)) return out;
    out.layout = start_layout(direction, rt().scene(), worldmap_globals().newgameplus);
    if (out.layout == StartLayout::none) return out;

    FixedBoardBuilder fixed = nullptr;
    if (out.layout == StartLayout::desert) fixed = fixed_boards().desert;
    if (out.layout == StartLayout::first_level) fixed = fixed_boards().first_level;
    // The layout is changed along with the flag so that `hero_spot` follows the board really laid:
    // a first level without a builder puts the hero on the ordinary straight at (448, 832), not at
    // (448, 704).
    if (out.layout != StartLayout::ordinary && !fixed) {
        out.fixed_board_missing = true;
        out.layout = StartLayout::ordinary;
    }
    if (fixed) fixed(tile_kind);
    else lay_ordinary(*ordinary_board(direction), tile_kind, out);

    // The hero comes after every cell of his board: he looks at the tiles round him.
    out.hero = hero_spot(out.layout, direction);
    // The spot stays filled in when the creation fails, so a caller can still tell where he
    // belongs.
    if (out.hero) out.hero_created = create_if_known(start_board_peers().hero, *out.hero);
    out.horde = horde_spot(direction);
    out.horde_created = create_horde(direction);
    return out;
}

int prepare_arcade_mode() {
    int made = 0;
    // Creates the plain `Tile` rather than a kind handed in, and leaves each piece as it was
    // created.
    each_cell(arcade_ring, [&](double x, double y) {
        if (rt().create<Tile>(x, y)) ++made;
    });
    return made;
}

}  // namespace pelg::plans
