/*
 * Boots a game into one scene, fills its board from rows of text and turns touches into script
 * lines. Tiles and hero are created in the runtime of the one game held here, and each touch is
 * stamped with that game's current frame before it steps.
 */
#include "hero/hero_stage.hpp"

#include <sstream>

#include "state/board_globals.hpp"
#include "board/board_stage.hpp"
#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"

namespace pelg::hero::test {

HeroStage::HeroStage(double view_height, int scene) {
    GameHooks hooks = game_hooks();
    // Any negative scene number selects the board tests' bare scene.
    hooks.first_scene = scene < 0 ? board::test::stage_scene : scene;
    game_ = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
    game_->rt().deactivate_all();
    input_globals().control = 1;
    board_globals().world_direction = 270;
    board_globals().world_speed_start = board_globals().world_speed_end = 0;
    game_->rt().view().h = view_height;
}

HeroStage::~HeroStage() { game_.reset(); }

void HeroStage::lay(const std::vector<std::string>& rows, int first_row) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::istringstream cells(rows[r]);
        std::string c;
        int column = 0;
        while (cells >> c) {
            const int row = first_row + static_cast<int>(r);
            // Stays -1 for "." or an unknown letter, which leaves the cell empty.
            int kind = -1;
            switch (c[0]) {
            case 'S':
                kind = board::straight;
                break;
            case 'C':
                kind = board::curve;
                break;
            case 'T':
                kind = board::tee;
                break;
            case 'X':
                kind = board::cross;
                break;
            case '#':
                kind = board::closed;
                break;
            default:
                break;
            }
            if (kind >= 0) {
                // The digits after the letter are the turn: "S90" gives 90, a bare "X" gives 0.
                // Other text there makes stod throw.
                const double rot = c.size() > 1 ? std::stod(c.substr(1)) : 0;
                if (auto* t = game_->rt().create<board::Tile>(cx(column), cy(row))) t->set_piece(kind, rot);
            }
            // Empty cells count too, so in ". X" the cross lands in column 1, at x 192.
            ++column;
        }
    }
}

void HeroStage::lay_all(const std::string& cell, int last_row) {
    std::vector<std::string> rows;
    for (int r = 1; r <= last_row; ++r)
        rows.push_back(cell + " " + cell + " " + cell + " " + cell + " " + cell + " " + cell);
    lay(rows);
}

Hero* HeroStage::hero_at(int column, int row) { return game_->rt().create<Hero>(cx(column), cy(row)); }

// The line carries the present frame number, so it must be queued before the next step.
void HeroStage::script_now(const std::string& action) {
    game_->script(std::to_string(game_->frame()) + " " + action + "\n");
}

// Press and release each step one frame, so a tap advances the game by two.
void HeroStage::tap(double x, double y) {
    press(x, y);
    release(x, y);
}
void HeroStage::press(double x, double y) {
    std::ostringstream s;
    // The stream keeps six significant digits, so 1234.567 is scripted as 1234.57.
    s << "press 0 " << x << " " << y;
    script_now(s.str());
    step();
}
void HeroStage::release(double x, double y) {
    std::ostringstream s;
    s << "release 0 " << x << " " << y;
    script_now(s.str());
    step();
}

}  // namespace pelg::hero::test
