#pragma once
// A small stage for the hero's tests: the game booted straight into a scene with nothing
// else in it, a board laid from a text layout of tiles, and the real hero on it.
//
// A layout is one string per row, cells apart by spaces, from column 0: "S90" a straight
// turned 90, "C0" a curve, "T180" a tee, "X" a cross, "#" a closed tile, "." no tile.
#include <memory>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "support/harness.hpp"

namespace pelg::hero {
class Hero;  // hero/hero.hpp, for the tests that read his fields
}  // namespace pelg::hero

namespace pelg::hero::test {

class HeroStage {
public:
    // Boots into `scene` (the board tests' bare scene unless given) with input on, the
    // world flowing down (so the hero faces up) and the view `view_height` high.
    explicit HeroStage(double view_height = 1024, int scene = -1);
    ~HeroStage();

    pelg::test::Game& game() { return *game_; }
    Runtime& rt() { return game_->rt(); }
    void step(int n = 1) { game_->step(n); }

    static double cx(int column) { return 64 + 128.0 * column; }
    static double cy(int row) { return 128.0 * row - 64; }

    // Lays the rows from `first_row` down (row 1 is the band's row at y 64).
    void lay(const std::vector<std::string>& rows, int first_row = 1);
    // Every cell of columns 0 to 5, rows 1 to `last_row`, the same piece.
    void lay_all(const std::string& cell, int last_row = 11);
    // The real hero, created on a cell's centre.
    Hero* hero_at(int column, int row);
    board::Tile* tile(int column, int row) const { return board::tile_at(cx(column), cy(row)); }

    // A tap at a point: pressed in the next frame, released in the one after.
    void tap(double x, double y);
    void press(double x, double y);
    void release(double x, double y);

private:
    void script_now(const std::string& action);
    std::unique_ptr<pelg::test::Game> game_;
};

}  // namespace pelg::hero::test
