/*
 * Turns rows of characters into scene parts, the lists of placements from which a challenge's
 * scene is built. The board pass translates a character through the piece table and places a tile
 * at the cell's centre, then appends the hero and the controller. The pieces pass walks its rows
 * on the same grid but leaves the choice of entity to the caller's function. Both hand their
 * finished part to the scene registry, and the rank orders the two within a scene.
 */
#include "challenges/common/challenge_board.hpp"

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "challenges/common/challenge_player.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::challenges {

bool cell_piece(char c, int& piece, double& rotation) {
    struct Cell {
        char c;
        int piece;
        double rotation;
    };
    static constexpr Cell cells[] = {
        {'-', board::straight, 0}, {'|', board::straight, 90}, {'L', board::curve, 0}, {'J', board::curve, 90},
        {'7', board::curve, 180},  {'r', board::curve, 270},   {'}', board::tee, 0},   {'^', board::tee, 90},
        {'{', board::tee, 180},    {'T', board::tee, 270},     {'+', board::cross, 0}, {'#', board::closed, 0},
    };
    // On a match both outputs are written; on false they keep the caller's values. '#' counts as a
    // match, since a closed tile is a fixed piece too.
    for (const Cell& k : cells) {
        if (k.c != c) continue;
        piece = k.piece;
        rotation = k.rotation;
        return true;
    }
    return false;
}

void add_challenge_scene(int scene, const BoardLayout& layout, KindNumber controller) {
    ScenePart part;
    part.owner = "challenges";
    part.rank = 0;
    // Cells are placed by their centres: column 2 stands two and a half cell sizes from the left
    // edge.
    const double half = board::cell_size / 2;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        const std::string_view row = layout.rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] == ' ') continue;
            Placement p{board::Tile::kind_number,
                        half + board::cell_size * static_cast<double>(c),
                        half + board::cell_size * static_cast<double>(r),
                        0,
                        {}};
            int piece = 0;
            double rotation = 0;
            // A character outside the table, such as '?', still gets a tile, but without code to
            // fix its piece.
            if (cell_piece(row[c], piece, rotation)) {
                // The piece and rotation are captured by value because these locals are gone when
                // the code runs on the tile.
                p.code = [piece, rotation](Entity& e) { static_cast<board::Tile&>(e).set_piece(piece, rotation); };
            }
            part.layout.push_back(std::move(p));
        }
    }
    if (layout.hero_column != BoardLayout::no_hero)
        part.layout.push_back(Placement{ChallengePlayer::kind_number, half + board::cell_size * layout.hero_column,
                                        half + board::cell_size * layout.hero_row, 0,
                                        [](Entity& e) { static_cast<ChallengePlayer&>(e).move_speed = 0; }});
    part.layout.push_back(Placement{controller, 0, 0, 0, {}});
    scenes().add_part(scene, std::move(part));
}

void add_challenge_pieces(int scene, std::span<const char* const> rows, const PiecePlacement& place) {
    ScenePart part;
    part.owner = "challenges";
    part.rank = 1;  // after the board, its hero and its controller
    const double half = board::cell_size / 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            Placement p = place(row[c], half + board::cell_size * static_cast<double>(c),
                                half + board::cell_size * static_cast<double>(r));
            // Unlike the board pass, blanks are not skipped beforehand: the caller's function sees
            // every character and answers `no_kind` for an empty cell.
            if (p.kind != no_kind) part.layout.push_back(std::move(p));
        }
    }
    scenes().add_part(scene, std::move(part));
}

}  // namespace pelg::challenges
