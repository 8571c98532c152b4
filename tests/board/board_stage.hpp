#pragma once
// A small stage for the board's tests: the game booted straight into a scene with
// nothing else in it (whatever a scene's layout placed is switched off), the board's
// peer kinds pointed at small stand-ins of the tests, and helpers that lay tiles on
// cells, place occupants and drag with the script's own words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_peers.hpp"
#include "board/bridge_pieces.hpp"
#include "board/crack_cell.hpp"
#include "board/cursor.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "platform/gfx/renderer.hpp"
#include "support/harness.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::board::test {

// A scene of the tests' own: a level-sized board in no world.
inline constexpr int stage_scene = 1960;

// Stand-ins for the kinds of other parts of the game that the board names.
class StandIn : public Entity {
public:
    double height = 0;
    double z_speed = 0;
    void set_outline(double half) {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -half;
        mask.right = mask.bottom = half;
    }
    void on_draw() override {}
};

#define PELG_STAND_IN(Name, number, name, half)           \
    class Name : public StandIn {                         \
    public:                                               \
        static constexpr KindNumber kind_number = number; \
        static constexpr const char* kind_name = name;    \
        Name() { set_outline(half); }                     \
    }

PELG_STAND_IN(TestMarker, 9163, "test_marker", 64);  // its outline covers its cell
PELG_STAND_IN(TestEnemy, 9164, "test_enemy", 24);
PELG_STAND_IN(TestBoss, 9165, "test_boss", 48);
PELG_STAND_IN(TestRock, 9166, "test_rock", 16);      // rigid
PELG_STAND_IN(TestDenier, 9167, "test_denier", 16);  // move_deny
PELG_STAND_IN(TestRider, 9168, "test_rider", 8);     // swapable
PELG_STAND_IN(TestWhirlpool, 9171, "test_whirlpool", 16);
PELG_STAND_IN(TestIceBlock, 9173, "test_ice_block", 40);
PELG_STAND_IN(TestCampfire, 9177, "test_campfire", 16);
#undef PELG_STAND_IN

class TestWalker : public Walker {
public:
    int paths_found = 0;
    int fights_cancelled = 0;
    TestWalker() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -20;
        mask.right = mask.bottom = 20;
    }
    void find_path() override { ++paths_found; }
    void cancel_fight() override { ++fights_cancelled; }
    void on_draw() override {}
};
class TestHero : public TestWalker {
public:
    static constexpr KindNumber kind_number = 9160;
    static constexpr const char* kind_name = "test_hero";
};
class TestGhost : public TestWalker {
public:
    static constexpr KindNumber kind_number = 9161;
    static constexpr const char* kind_name = "test_ghost";
};
class TestChallengeHero : public TestWalker {
public:
    static constexpr KindNumber kind_number = 9162;
    static constexpr const char* kind_name = "test_challenge_hero";
};

class TestBridge : public BridgeTile {
public:
    static constexpr KindNumber kind_number = 9169;
    static constexpr const char* kind_name = "test_bridge";
    void on_create() override {
        Tile::on_create();
        bridge_paths();
    }
};
class TestRiver : public RiverPiece {
public:
    static constexpr KindNumber kind_number = 9170;
    static constexpr const char* kind_name = "test_river";
    TestRiver() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -64;
        mask.right = mask.bottom = 64;
    }
    void on_draw() override {}
};
class TestIceSheet : public Tile {
public:
    static constexpr KindNumber kind_number = 9172;
    static constexpr const char* kind_name = "test_ice_sheet";
};
class TestStairsDown : public Tile {
public:
    static constexpr KindNumber kind_number = 9174;
    static constexpr const char* kind_name = "test_stairs_down";
};
class TestStairsUp : public Tile {
public:
    static constexpr KindNumber kind_number = 9175;
    static constexpr const char* kind_name = "test_stairs_up";
};
class TestLake : public Tile {
public:
    static constexpr KindNumber kind_number = 9176;
    static constexpr const char* kind_name = "test_lake";
};
class TestController : public Entity {
public:
    static constexpr KindNumber kind_number = 9178;
    static constexpr const char* kind_name = "test_controller";
    double tile_sprite = 61;
};

class TestCrack : public CrackCell {
public:
    static constexpr KindNumber kind_number = 9181;
    static constexpr const char* kind_name = "test_crack";
    int pictures_chosen = 0;  // runs of user event 0
    TestCrack() { visible = false; }
    void on_create() override {}
    void on_step() override {}
    void on_timer(int) override {}
    void on_user(int n) override {
        if (n == 0) ++pictures_chosen;
    }
    void on_draw() override {}
};

// The peer table pointing at the stand-ins.
BoardPeers stand_in_peers();

// A renderer that records every picture drawn, world and overlay apart.
class DrawRecorder final : public gfx::Renderer {
public:
    struct Draw {
        gfx::SpriteDraw d;
        bool overlay = false;
        bool part = false;  // one of the pieces a picture was drawn in, placed as the whole one
    };
    std::vector<Draw> draws;

    void begin_frame(gfx::Colour) override {
        draws.clear();
        overlay_ = false;
    }
    void begin_world(const gfx::ViewState&) override { overlay_ = false; }
    void begin_overlay(double, double) override { overlay_ = true; }
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override { draws.push_back({d, overlay_}); }
    void draw_sprite_part(const gfx::SpritePartDraw& d) override;
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}

    // The pictures drawn at a point, in drawing order.
    std::vector<gfx::SpriteDraw> at(double x, double y, bool overlay) const;

private:
    bool overlay_ = false;
};

class BoardStage {
public:
    // Boots into `scene` with input on and the world flowing down (no ground under the view).
    explicit BoardStage(int scene = stage_scene, Options options = {});
    ~BoardStage();

    pelg::test::Game& game() { return *game_; }
    void step(int n = 1) { game_->step(n); }

    static double cx(int column) { return 64 + 128.0 * column; }
    static double cy(int row) { return 128.0 * row - 64; }

    // A plain tile with a piece on the cell (column, row).
    Tile* lay(int column, int row, int kind, double rotation = 0);
    // A tile of a child kind (a special tile) on a cell.
    template <class T>
    T* lay_as(int column, int row, int kind = straight, double rotation = 0) {
        T* t = game_->rt().create<T>(cx(column), cy(row));
        if (t) t->set_piece(kind, rotation);
        return t;
    }
    // A rectangle of straight tiles: columns 0 to 5, rows 2 to 7 (the visible board).
    void lay_board(int kind = straight, double rotation = 0);
    template <class T>
    T* put(int column, int row, double dx = 0, double dy = 0) {
        return game_->rt().create<T>(cx(column) + dx, cy(row) + dy);
    }
    Cursor* cursor() { return cursor_.get(); }

    // Drags from one cell's centre to another's over `frames` frames of moves, and runs
    // until the release has been handled.
    void drag(int c1, int r1, int c2, int r2, int frames = 4);
    // Presses on a cell and keeps the finger there (the next frame runs the press).
    void press(int column, int row);
    void move_to(int column, int row);
    void release(int column, int row);
    // Runs script lines whose frame numbers count from the next frame (frame 0 of "lines").
    void script_from_now(const std::string& lines);

private:
    std::unique_ptr<ScopedBoardPeers> peers_;
    std::unique_ptr<pelg::test::Game> game_;
    Ref<Cursor> cursor_;
};

}  // namespace pelg::board::test
