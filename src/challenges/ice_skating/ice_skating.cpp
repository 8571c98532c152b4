/*
 * Runs a jewel hunt on a frozen lake set into a tile board. At start-up the scene gets its board
 * and twelve lake cells that fill the gap left in the map. Each cell acts as an open crossing, and
 * a frame after its creation it looks for its neighbours to learn which edges are shore. The
 * controller drops each jewel near a randomly chosen cell, and drop_gap shortens the wait as the
 * clock runs down.
 */
#include "challenges/ice_skating/ice_skating.hpp"

#include <string>
#include <vector>

#include "board/board_geometry.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "worlds/snowfield/snowfield_ice_campfires_and_trees.hpp"

namespace pelg::challenges {

namespace {

// The snowfield round a lake of three rows by four cells (the gap in rows 3 to 5). Its
// fixed pieces: ten straights at rotation 0 (a lane along the lake's upper and lower
// shores, and one beside each end of its upper row), a tee at 90 at the left end of the
// middle row and a tee at 270 at its right end; every other tile rolls its piece.
const BoardLayout board_layout{{
                                   "      ",
                                   "??????",
                                   "?----?",
                                   "-    -",
                                   "^    T",
                                   "?    ?",
                                   "?----?",
                                   "??????",
                               },
                               2,
                               2};
// Counted from 0 and tied to the blanks in the map above: if one changes the other must follow, or
// cells land on tiles or leave holes.
constexpr int lake_first_row = 3, lake_last_row = 5;
constexpr int lake_first_column = 1, lake_last_column = 4;

void add_lake() {
    ScenePart part;
    part.owner = "challenges";
    part.rank = 1;  // after the board, its hero and its controller
    // Cells are placed by their centres: column 1, row 3 lies 1.5 cells across and 3.5 cells down.
    const double half = board::cell_size / 2;
    for (int r = lake_first_row; r <= lake_last_row; ++r)
        for (int c = lake_first_column; c <= lake_last_column; ++c)
            part.layout.push_back(
                Placement{ChallengeLake::kind_number, half + board::cell_size * c, half + board::cell_size * r, 0, {}});
    scenes().add_part(scene::challenge10, std::move(part));
}

std::vector<FieldAccess> lake_fields() {
    std::vector<FieldAccess> f;
    for (std::size_t i = 0; i < 8; ++i) {
        // The index is captured by value, so each accessor keeps its own entry after the loop
        // ends. A written value that is not a number leaves the entry as it was.
        f.push_back(FieldAccess{"shore" + std::to_string(i),
                                [i](const Entity& e) { return Value(static_cast<const ChallengeLake&>(e).shore[i]); },
                                [i](Entity& e, const Value& v) {
                                    if (v.is_number()) static_cast<ChallengeLake&>(e).shore[i] = v.number();
                                }});
    }
    return f;
}

const bool registered = [] {
    bool ok = register_challenge<IceSkating>();
    ok = register_kind<ChallengeLake, board::Tile>({.fields = lake_fields()}) && ok;
    add_challenge_scene(scene::challenge10, board_layout, IceSkating::kind_number);
    add_lake();
    return ok;
}();

SpriteId lake_sheet() { return sprites().get("spr_snowfield_sea", 32, 32, 12); }

}  // namespace

const BoardLayout& ice_skating_board() { return board_layout; }

const ChallengeRules& ice_skating_rules() {
    static const ChallengeRules r{.number = 10,
                                  .scene = scene::challenge10,
                                  .title_key = "WM_challenge10",
                                  .description_key = "CH_challenge10desc",
                                  .sheet = 72,
                                  .limit_seconds = {80, 70, 60, 55},
                                  .hero_speed = 3.5,
                                  .swap_cursor = true,
                                  .spawner = true,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

IceSkating::IceSkating() { rules = &ice_skating_rules(); }

// Takes 4/30 of the frames left, rounded: 900 frames give 120 and 450 give 60, as long as min_gap
// is not larger. With little time left min_gap is the floor.
double IceSkating::drop_gap(double frames_left) { return std::max(min_gap, std::round(4 * frames_left / 30)); }

void IceSkating::spawn() {
    std::vector<Entity*> lake;
    rt().each(ChallengeLake::kind_number, [&](Entity& e) { lake.push_back(&e); });
    if (lake.empty()) return;
    const Entity* cell = rng().choose(lake);
    const double dx = static_cast<double>(rng().whole(-drop_spread, drop_spread));
    const double dy = static_cast<double>(rng().whole(-drop_spread, drop_spread));
    if (auto* j = rt().create<ChallengeDropJewel>(cell->x + dx, cell->y + dy)) j->make_big();
}

void IceSkating::own_intro() {
    const SpriteId s = lake_sheet();
    rt().each(ChallengeLake::kind_number, [&](Entity& e) { e.sprite_index = s; });
}

void IceSkating::removals() { remove_all(ChallengeDropJewel::kind_number); }

// --- a lake cell ---

void ChallengeLake::on_create() {
    sprite_index = lake_sheet();
    image_speed = 0;
    // A crossing with all four sides open and nothing blocking it, so the piece closes no
    // direction across the ice.
    piece_kind = board::cross;
    rotation = 0;
    open_right = open_up = open_left = open_down = 1;
    height = 0;
    blocked = 0;
    snow = 0;
    check_visibility = 1;
    shore.fill(0);
    depth = 20000 - y;
    // Neighbours may not exist yet while the cells are being created, and a missing one would be
    // taken for shore, so the search waits a frame.
    set_timer(shore_timer, 1);
}

void ChallengeLake::on_timer(int n) {
    if (n == shore_timer) find_shore();
}

void ChallengeLake::on_step() { depth = 20000 - y; }

void ChallengeLake::find_shore() {
    // A side is shore when no other lake cell lies one cell away. For column 1, row 3 that is true
    // to the left and above, false to the right and below; up is minus y.
    auto shore_at = [&](double dx, double dy) { return rt().at_point(x + dx, y + dy, kind_number, this) == nullptr; };
    const double d = board::cell_size;
    shore = worlds::shore_flags(shore_at(d, 0), shore_at(0, -d), shore_at(-d, 0), shore_at(0, d));
}

// Draws at the given position, so the cell can be shown away from its own place without being
// moved. The ice goes down first, then the shore pieces whose flag is set, where the flag's index
// is also the frame number. Odd frames come before even ones, so the even ones lie on top where
// they overlap.
void ChallengeLake::draw_carried(double px, double py) const {
    const SpriteId s = lake_sheet();
    if (!sprites().valid(s)) return;
    gfx::draw_sprite_ext(s, ice_frame, px, py, 1, 1, 0, gfx::c_white, 1);
    for (int i : {1, 3, 5, 7, 0, 2, 4, 6})
        if (shore[static_cast<std::size_t>(i)] != 0) gfx::draw_sprite_ext(s, i, px, py, 1, 1, 0, gfx::c_white, 1);
}

void ChallengeLake::on_draw() { draw_carried(x, y); }

}  // namespace pelg::challenges
