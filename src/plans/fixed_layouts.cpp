#include "plans/fixed_layouts.hpp"

#include <cstddef>
#include <span>
#include <string_view>

#include "board/board_geometry.hpp"
#include "ids/hero_kinds.hpp"
#include "state/board_globals.hpp"
#include "board/ground.hpp"
#include "plans/plan_feed.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::plans {

namespace {

using board::Tile;

// A fixed board drawn as text: one string per row from the top, one letter per column
// from the left, starting at the cell centre (x0, y0).
//
//   .  nothing          #  ground            *  random tile       x  closed tile
//   -  straight 0 (left and right)           |  straight 90 (up and down)
//   L  curve 0 (right and up)                J  curve 90 (up and left)
//   7  curve 180 (left and down)             t  tee 0 (right, up and down)
struct Layout {
    double x0, y0;
    std::span<const std::string_view> rows;
    bool by_columns;  // laid column after column, each from the top (else row after row)
};

// The escape from the castle: x 64 to 704, y -64 to 1344. The hero starts on the straight
// at (320, 704); the exit column x 448 is the only way out of the four-by-four field.
constexpr std::string_view escape_rows[] = {
    "...|..",  // y -64, above the screen
    "###|##",  // y 64, under the status band; the block picture stands on the straight
    "###|##",  // y 192
    "#7xxx#",  // y 320
    "#xLxx#",  // y 448
    "#Jx|J#",  // y 576
    "#x-xt#",  // y 704
    "######",  // y 832
    "######",  // y 960
    "######",  // y 1088
    "######",  // y 1216
    "######",  // y 1344
};
constexpr Layout escape{64, -64, escape_rows, false};

// The first level: x 64 to 832, y 64 to 1344, the hero at (448, 704) facing up.
constexpr std::string_view first_level_rows[] = {
    "*******",  // y 64
    "*******",  // y 192
    "x|xxxxx",  // y 320
    "xx|xxxx",  // y 448
    "xxx|xxx",  // y 576
    "xxx|xxx",  // y 704, under the hero
    "xxxxxxx",  // y 832
    "xxxxxxx",  // y 960
    "xxxxxxx",  // y 1088
    "xxxxxxx",  // y 1216
    "xxxxxxx",  // y 1344
};
constexpr Layout first_level{64, 64, first_level_rows, false};

// The desert: x 64 to 832, y 64 to 1344, the hero at (448, 448) facing left.
constexpr std::string_view desert_rows[] = {
    "*******",  // y 64
    "***xxxx",  // y 192
    "***xxxx",  // y 320
    "***-xxx",  // y 448, under the hero
    "***xxxx",  // y 576
    "***xxxx",  // y 704
    "***xxxx",  // y 832
    "***xxxx",  // y 960
    "***xxxx",  // y 1088
    "***xxxx",  // y 1216
    "***xxxx",  // y 1344
};
constexpr Layout desert{64, 64, desert_rows, true};

struct PieceCode {
    char letter;
    int kind;
    double rotation;
};
constexpr PieceCode piece_codes[] = {
    {'-', board::straight, 0}, {'|', board::straight, 90}, {'L', board::curve, 0},
    {'J', board::curve, 90},   {'7', board::curve, 180},   {'t', board::tee, 0},
};

bool is_tile_kind(KindNumber kind) {
    if (kind == no_kind || !kinds().find(kind)) return false;
    kinds().finalize();
    return kinds().is_a(kind, Tile::kind_number);
}

Tile* make_tile(KindNumber kind, double x, double y) {
    Entity* e = rt().create(kind, x, y);
    return e && e->is(Tile::kind_number) ? static_cast<Tile*>(e) : nullptr;
}

// One cell of a layout.
void lay_cell(char letter, KindNumber tile_kind, double x, double y) {
    switch (letter) {
    case '.':
        return;
    case '#':
        // Ground keeps the sheet it is given wherever its scene names none.
        if (auto* g = rt().create<board::Ground>(x, y)) g->sheet = board_globals().tile_sprite;
        return;
    default:
        break;
    }
    Tile* t = make_tile(tile_kind, x, y);
    if (!t || letter == '*') return;
    if (letter == 'x') return t->set_piece(board::closed, t->rotation);
    for (const PieceCode& p : piece_codes)
        if (p.letter == letter) return t->set_piece(p.kind, p.rotation);
}

// Lays every cell of a layout in its order; `before(x, y)` runs ahead of each cell.
template <class Before>
void lay(const Layout& l, KindNumber tile_kind, Before&& before) {
    const std::size_t rows = l.rows.size();
    const std::size_t columns = rows ? l.rows.front().size() : 0;
    const auto cell = [&](std::size_t c, std::size_t r) {
        const double x = l.x0 + board::cell_size * static_cast<double>(c);
        const double y = l.y0 + board::cell_size * static_cast<double>(r);
        before(x, y);
        lay_cell(c < l.rows[r].size() ? l.rows[r][c] : '.', tile_kind, x, y);
    };
    if (l.by_columns) {
        for (std::size_t c = 0; c < columns; ++c)
            for (std::size_t r = 0; r < rows; ++r) cell(c, r);
    } else {
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < columns; ++c) cell(c, r);
    }
}

void lay(const Layout& l, KindNumber tile_kind) {
    lay(l, tile_kind, [](double, double) {});
}

// Creates an entity of a kind that may not exist yet.
Entity* create_peer(KindNumber kind, Spot at) {
    if (kind == no_kind) return nullptr;
    return create_planned(kind, at.x, at.y);
}

// World start-up runs the first-level and desert builders through the start board.
const bool installed = [] {
    fixed_boards().first_level = prepare_first_level;
    fixed_boards().desert = prepare_desert;
    return true;
}();

}  // namespace

TutorialPeers& tutorial_peers() {
    static TutorialPeers peers{.hero = kind::player};
    return peers;
}

void prepare_tutorial() {
    // Every tile and ground cell takes its sheet from here.
    board_globals().tile_sprite = tutorial_sheet;
    const TutorialPeers& peers = tutorial_peers();
    const KindNumber block = kind_number(peers.block, "tutorial_block_tile");
    lay(escape, Tile::kind_number, [&](double x, double y) {
        if (real_eq(x, tutorial_block.x) && real_eq(y, tutorial_block.y)) create_peer(block, tutorial_block);
    });
    // The hero comes after the board (he looks at the tiles round him) and shows his
    // first facing-down picture; the king comes last.
    if (Entity* hero = create_peer(peers.hero, tutorial_hero)) hero->image_index = hero_facing_down_frame;
    create_peer(kind_number(peers.king, "father_tutorial"), tutorial_king);
}

void prepare_first_level(KindNumber tile_kind) {
    if (is_tile_kind(tile_kind)) lay(first_level, tile_kind);
}

void prepare_desert(KindNumber tile_kind) {
    if (is_tile_kind(tile_kind)) lay(desert, tile_kind);
}

}  // namespace pelg::plans
