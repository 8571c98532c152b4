// Start boards: the cells of each scroll direction (band, closed rest, ground, the
// straight under the hero, the hidden column), the order they are laid in, the hero and
// the Horde, the fixed boards' seam, the endless fill and seeded replays.
#include "ids/board_kinds.hpp"
#include "plans/start_board.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_globals.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "frame/game_state.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/recording_tile.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/scene.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"
#include "support/scoped_tables.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::plans::test {
namespace {

using board::Tile;

// A quiet level-sized scene of the tests' own.
constexpr int kQuietScene = 1985;
// Runs during static initialisation, so the scene is declared before a fixture boots into it. The
// result is kept in a bool because nothing can be asserted this early;
// TestKindsAndSceneAreTheirOwn checks it later.
const bool quiet_scene_registered = pelg::test::declare_quiet_scene(kQuietScene, "start_board_test", true);

// What the stand-in hero saw when it was made.
struct HeroSight {
    // Counts creations rather than setting a flag, so a hero made twice on one board shows up as
    // 2.
    int made = 0;
    int tiles = 0, grounds = 0;
    // Both -1 values survive when the hero is made on a cell without a tile, so a missing straight
    // can't pass for a real piece or rotation.
    int piece = -1;
    double rotation = -1;
};
// Global because the board code makes the hero from its kind number alone, which leaves a test no
// way to hand it a place to write. It outlives a single board, so it must be reset before each
// build whose sight is checked.
HeroSight hero_sight;

// Takes its readings inside on_create, at the moment the board code makes it. Cells laid
// afterwards are missing from the counts, and that is how the tests prove the hero comes last.
class TestHero : public Entity {
public:
    static constexpr KindNumber kind_number = 9185;
    static constexpr const char* kind_name = "start_board_test_hero";
    void on_create() override {
        ++hero_sight.made;
        hero_sight.tiles = rt().count(Tile::kind_number);
        hero_sight.grounds = rt().count(kind::ground);
        // The lookup can come back null: the fake fixed-board builders below lay no cells, so
        // there the hero is made over nothing.
        if (Tile* t = board::tile_at(x, y)) {
            hero_sight.piece = t->piece_kind;
            hero_sight.rotation = t->rotation;
        }
    }
};
// Needs no behaviour of its own; the tests only count it and read its position.
class TestHorde : public Entity {
public:
    static constexpr KindNumber kind_number = 9186;
    static constexpr const char* kind_name = "start_board_test_horde";
};

using recording::laid_tiles;
using recording::RecordingTile;

// Each registration call stands to the left of &&, so it still runs when an earlier one failed.
// With the operands swapped, one failure would leave the later kinds unregistered and blur the
// cause.
const bool kinds_registered = [] {
    bool ok = register_kind<TestHero, Entity>();
    ok = register_kind<TestHorde, Entity>() && ok;
    ok = recording::recording_tile_registered && ok;
    return ok;
}();

// Serves both as a tile kind that must be refused and as a hero and Horde kind that must be
// skipped. Registering something under this number would make those tests meaningless.
constexpr KindNumber kUnknownKind = 9189;  // never registered

// Install here only resets the state and registers the globals, so a test gets the board code's
// variables without further set-up. The scene is a parameter because the layout chosen depends on
// it.
GameHooks quiet_hooks(int scene) {
    GameHooks h;
    h.install = [] {
        reset_game_state();
        register_globals();
    };
    h.first_scene = scene;
    return h;
}

// The game booted into a scene with nothing else in it, the stand-ins as hero and Horde.
class StartBoardTest : public ::testing::Test {
protected:
    // The records are cleared after the game has booted and been emptied, so nothing made during
    // booting, or left by an earlier test in the same process, is counted.
    explicit StartBoardTest(int scene = kQuietScene) : game_(Options{}, quiet_hooks(scene)) {
        game_.rt().deactivate_all();
        hero_sight = {};
        laid_tiles().clear();
    }
    Runtime& rt() { return game_.rt(); }

    // What stands on a cell: "" nothing, "ground", "closed", "straight 90", "tile" (any
    // other piece), or "many" for more than one cell there.
    std::string cell(double x, double y) {
        // Tiles and grounds are asked for separately and then added up, so a ground lying on top
        // of a tile is reported as "many" and not hidden by whichever is found first.
        const auto tiles = rt().all_at_point(x, y, Tile::kind_number);
        const auto grounds = rt().all_at_point(x, y, kind::ground);
        if (tiles.size() + grounds.size() > 1) return "many";
        if (!grounds.empty()) return "ground";
        if (tiles.empty()) return "";
        const auto* t = static_cast<const Tile*>(tiles.front());
        if (t->piece_kind == board::closed) return "closed";
        // The cast drops the decimals that std::to_string would print for a double, giving
        // "straight 90" and not "straight 90.000000".
        if (t->piece_kind == board::straight) return "straight " + std::to_string(static_cast<int>(t->rotation));
        return "tile";
    }

    ScopedStartBoardPeers peers_{StartBoardPeers{TestHero::kind_number, TestHorde::kind_number}};
    ScopedFixedBoards no_fixed_{FixedBoards{}};
    pelg::test::Game game_;
};

TEST_F(StartBoardTest, TestKindsAndSceneAreTheirOwn) {
    EXPECT_TRUE(quiet_scene_registered);
    EXPECT_TRUE(kinds_registered);
}

// The expected board of one direction, cell by cell.
struct DirectionCase {
    double direction;
    // Bounds are cell positions 128 apart with both ends included. For direction 0, x 64 to 320 is
    // 3 columns and y 192 to 1344 is 10 rows, so 30 band cells.
    double band_x0, band_x1, band_y0, band_y1;
    // This rectangle includes the hero's own cell, which holds a straight and not a closed tile.
    // For direction 0 it is 4 columns by 10 rows, so 39 closed tiles and one straight.
    double rest_x0, rest_x1, rest_y0, rest_y1;
    bool ground_row;  // y 64 is ground across x 64 to 832
    Spot hero;
    int straight_rotation;
    Spot ahead;  // the first random cell the hero walks to
    Spot horde;  // with a scene 768 wide and a view 1024 high
};

// The Horde stands at the middle of one edge of the view: 768 / 2 = 384 for the vertical
// directions, 1024 / 2 = 512 for the sideways ones. In direction 270 both rectangles stop at x
// 704, so the column at 832 must stay empty.
const DirectionCase direction_cases[] = {
    {0, 64, 320, 192, 1344, 448, 832, 192, 1344, true, {448, 448}, 0, {320, 448}, {768, 512}},
    {90, 64, 704, 448, 1216, 64, 832, -64, 320, false, {448, 320}, 90, {448, 448}, {384, 0}},
    {180, 448, 832, 192, 1344, 64, 320, 192, 1344, true, {320, 576}, 0, {448, 576}, {0, 512}},
    {270, 64, 704, 64, 704, 64, 704, 832, 1344, false, {448, 832}, 90, {448, 704}, {384, 1024}},
};

bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }

// The cells are read straight after world_ini, with no step in between. In the sideways directions
// one step turns the rows from 1088 down into ground, and the tiles expected there would no longer
// be found.
TEST_F(StartBoardTest, EachDirectionLaysItsBandItsClosedRestAndTheStraightUnderTheHero) {
    for (const DirectionCase& c : direction_cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        // The old board is destroyed and one step run before the next direction, so its entities
        // don't add to the new counts. The hero's record is reset after that.
        rt().each_entity([](Entity& e) { e.destroy(); });
        game_.step();
        hero_sight = {};
        board_globals().world_direction = c.direction;

        const StartBoard b = world_ini(Tile::kind_number);
        ASSERT_TRUE(b.built());
        EXPECT_EQ(b.layout, StartLayout::ordinary);
        EXPECT_FALSE(b.fixed_board_missing);

        int band = 0, rest = 0, ground = 0, band_pieces_open = 0;
        // Every cell of the ring and one beyond each end.
        for (double x = -64; x <= 960; x += 128) {
            // Starts at -192 because direction 90 has a real row at -64; the scan must begin one
            // cell further out to notice a row too many.
            for (double y = -192; y <= 1472; y += 128) {
                const std::string what = cell(x, y);
                const bool is_band = in(x, c.band_x0, c.band_x1) && in(y, c.band_y0, c.band_y1);
                const bool is_rest = in(x, c.rest_x0, c.rest_x1) && in(y, c.rest_y0, c.rest_y1);
                const bool is_ground = c.ground_row && in(x, 64, 832) && y == 64;
                SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
                if (is_ground) {
                    EXPECT_EQ(what, "ground");
                    ++ground;
                } else if (is_band) {
                    EXPECT_TRUE(what != "" && what != "ground" && what != "many") << what;
                    // Closed pieces are legal in the band, so they are left out of this count
                    // instead of failing the cell.
                    if (what != "closed") ++band_pieces_open;
                    ++band;
                } else if (x == c.hero.x && y == c.hero.y) {
                    // Tested before is_rest, since the hero's cell lies inside the rest rectangle
                    // and would otherwise be expected to be closed.
                    EXPECT_EQ(what, "straight " + std::to_string(c.straight_rotation));
                    ++rest;
                } else if (is_rest) {
                    EXPECT_EQ(what, "closed");
                    ++rest;
                } else {
                    EXPECT_EQ(what, "");
                }
            }
        }
        // The totals reported by world_ini are compared with what was found on the board.
        // Direction 0 gives 30 + 40 = 70 tiles and 7 grounds.
        EXPECT_EQ(b.tiles, band + rest);
        EXPECT_EQ(b.grounds, ground);
        // A random band is mostly open pieces (closed ones come one time in twenty).
        EXPECT_GT(band_pieces_open, band / 2);

        // The hero came after all the cells, onto the straight; the band starts right
        // ahead of him.
        ASSERT_TRUE(b.hero.has_value());
        EXPECT_EQ(*b.hero, c.hero);
        EXPECT_TRUE(b.hero_created);
        EXPECT_EQ(hero_sight.made, 1);
        // Equal to the full count only if no tile was still to be laid when the hero was made.
        EXPECT_EQ(hero_sight.tiles, band + rest);
        EXPECT_EQ(hero_sight.grounds, ground);
        EXPECT_EQ(hero_sight.piece, board::straight);
        EXPECT_EQ(hero_sight.rotation, c.straight_rotation);
        EXPECT_TRUE(in(c.ahead.x, c.band_x0, c.band_x1) && in(c.ahead.y, c.band_y0, c.band_y1));
        // The two distances add up to 128 only for a neighbour in the same row or column here:
        // from 448, 448 to 320, 448 is 128 + 0.
        EXPECT_EQ(std::abs(c.ahead.x - c.hero.x) + std::abs(c.ahead.y - c.hero.y), 128);
        EXPECT_NE(cell(c.ahead.x, c.ahead.y), "");

        ASSERT_TRUE(b.horde.has_value());
        EXPECT_EQ(*b.horde, c.horde);
        EXPECT_TRUE(b.horde_created);
        ASSERT_EQ(rt().count(TestHero::kind_number), 1);
        ASSERT_EQ(rt().count(TestHorde::kind_number), 1);
        const Entity* hero = rt().first(TestHero::kind_number);
        const Entity* horde = rt().first(TestHorde::kind_number);
        EXPECT_EQ((Spot{hero->x, hero->y}), c.hero);
        EXPECT_EQ((Spot{horde->x, horde->y}), c.horde);
    }
}

// Works because RecordingTile is registered as a child of Tile, so world_ini accepts it as the
// tile kind. It notes the closed count before calling Tile::on_create, so a tile never counts
// itself. Grounds are another kind and leave no entry.
TEST_F(StartBoardTest, TheBandIsLaidFirstColumnByColumnSoTheCrossCapSeesNoClosedRest) {
    for (const DirectionCase& c : direction_cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        rt().each_entity([](Entity& e) { e.destroy(); });
        game_.step();
        laid_tiles().clear();
        board_globals().world_direction = c.direction;
        ASSERT_TRUE(world_ini(RecordingTile::kind_number).built());

        // The band's tiles (the ground row apart), in creation order.
        std::vector<Spot> expected;
        for (double x = c.band_x0; x <= c.band_x1; x += 128)
            for (double y = c.band_y0; y <= c.band_y1; y += 128) expected.push_back({x, y});
        // Taken before the rest is appended; it marks where the band ends in the list, for the
        // failure text and the closing count.
        const std::size_t band = expected.size();
        for (double x = c.rest_x0; x <= c.rest_x1; x += 128)
            for (double y = c.rest_y0; y <= c.rest_y1; y += 128) expected.push_back({x, y});
        // An assertion that stops the test, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(laid_tiles().size(), expected.size());
        // Each new tile finds exactly the closed tiles made before it: while the band
        // rolls, only the band's own closed pieces.
        int closed_so_far = 0;
        for (std::size_t i = 0; i < laid_tiles().size(); ++i) {
            EXPECT_EQ((Spot{laid_tiles()[i].x, laid_tiles()[i].y}), expected[i]) << "tile " << i;
            EXPECT_EQ(laid_tiles()[i].closed_before, closed_so_far) << "tile " << i << (i < band ? " of the band" : "");
            const Tile* t = board::tile_at(expected[i].x, expected[i].y);
            ASSERT_NE(t, nullptr);
            if (t->is_closed()) ++closed_so_far;
        }
        // The one taken off is the straight under the hero. In direction 270 the rest has 30
        // cells, so at least 29 are closed, plus whatever the band rolled.
        EXPECT_GE(closed_so_far, static_cast<int>(expected.size() - band) - 1);
    }
}

// With a view 1024 high, the row at 960 reaches down to exactly 1024 and stays tiles, while the
// row at 1088 lies wholly below and becomes ground.
TEST_F(StartBoardTest, SidewaysBoardsKeepTilesOnlyInTheRowsTheViewShowsWhole) {
    for (double direction : {0.0, 180.0}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        rt().each_entity([](Entity& e) { e.destroy(); });
        game_.step();
        board_globals().world_direction = direction;
        ASSERT_TRUE(world_ini(Tile::kind_number).built());
        // This step is what lets the lower rows change; right after world_ini they are still
        // tiles.
        game_.step();
        for (double x = 64; x <= 832; x += 128) {
            EXPECT_EQ(cell(x, 64), "ground") << x;
            for (double y = 192; y <= 960; y += 128) {
                const std::string what = cell(x, y);
                EXPECT_TRUE(what != "" && what != "ground" && what != "many") << x << ", " << y << ": " << what;
            }
            for (double y = 1088; y <= 1344; y += 128) EXPECT_EQ(cell(x, y), "ground") << x << ", " << y;
        }
    }
}

// The first four cases pair a good kind with a bad direction, the others a good direction with a
// bad kind. Angles are not wrapped: 360 is not taken as 0, nor -90 as 270.
TEST_F(StartBoardTest, AnyOtherDirectionOrANonTileKindBuildsNothing) {
    const struct {
        double direction;
        KindNumber tile_kind;
    } cases[] = {
        {-1, Tile::kind_number}, {45, Tile::kind_number}, {360, Tile::kind_number},   {-90, Tile::kind_number},
        {270, kind::ground},     {270, kUnknownKind},     {0, TestHero::kind_number}, {90, no_kind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + ", kind " + std::to_string(c.tile_kind));
        board_globals().world_direction = c.direction;
        const StartBoard b = world_ini(c.tile_kind);
        EXPECT_FALSE(b.built());
        EXPECT_FALSE(b.hero_created);
        EXPECT_FALSE(b.horde_created);
        // Counts entities of every kind, so a stray ground or hero fails too. No clean-up is
        // needed between cases, as each must leave the scene empty.
        int entities = 0;
        rt().each_entity([&](Entity&) { ++entities; });
        EXPECT_EQ(entities, 0);
    }
}

TEST_F(StartBoardTest, WithoutTheirKindsTheHeroAndTheHordeAreSkippedButTheirSpotsKept) {
    ScopedStartBoardPeers missing(StartBoardPeers{kUnknownKind, kUnknownKind});
    board_globals().world_direction = 270;
    const StartBoard b = world_ini(Tile::kind_number);
    EXPECT_TRUE(b.built());
    // Six columns by six band rows and six columns by five closed rows, 66 tiles: the board is
    // complete even though nobody stands on it.
    EXPECT_EQ(b.tiles, 6 * 6 + 6 * 5);
    EXPECT_FALSE(b.hero_created);
    EXPECT_FALSE(b.horde_created);
    EXPECT_EQ(b.hero, (Spot{448, 832}));
    EXPECT_EQ(b.horde, (Spot{384, 1024}));
    EXPECT_EQ(hero_sight.made, 0);
    EXPECT_EQ(rt().count(TestHorde::kind_number), 0);
}

// Needs no game, since start_layout gets all it decides on as arguments. The desert board needs
// direction 0 and ignores new game plus; the first-level board needs 270 and no new game plus. An
// invalid direction gives none even in those scenes.
TEST(StartLayoutChoice, FixedBoardsOnlyInTheirScenesAndDirections) {
    const struct {
        double direction;
        int scene;
        double newgameplus;
        StartLayout layout;
    } cases[] = {
        {0, scene::level_desert, 0, StartLayout::desert},
        {0, scene::level_desert, 1, StartLayout::desert},
        {270, scene::level_desert, 0, StartLayout::ordinary},
        {270, scene::level_meadow, 0, StartLayout::first_level},
        {270, scene::level_tutorial, 0, StartLayout::first_level},
        {270, scene::level_meadow, 1, StartLayout::ordinary},  // new game plus
        {270, scene::level_tutorial, 1, StartLayout::ordinary},
        {0, scene::level_meadow, 0, StartLayout::ordinary},
        {180, 16, 0, StartLayout::ordinary},
        {90, scene::level_desert, 0, StartLayout::ordinary},
        {-1, scene::level_meadow, 0, StartLayout::none},
        {-1, 13, 0, StartLayout::none},
        {360, scene::level_desert, 0, StartLayout::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(start_layout(c.direction, c.scene, c.newgameplus), c.layout)
            << c.direction << " in " << c.scene << " ngp " << c.newgameplus;
}

// The fixed boards' builders, as the layouts would install them.
KindNumber built_with = no_kind;
// Globals, as the builders receive nothing but the tile kind. Tests that read them must zero them
// first.
int desert_built = 0, first_level_built = 0;
// Lays no cells, so whatever stands on the board after a hand-over was made by world_ini itself.
void fake_desert(KindNumber k) {
    built_with = k;
    ++desert_built;
}
void fake_first_level(KindNumber k) {
    built_with = k;
    ++first_level_built;
}

struct FixedCase {
    int scene;
    double direction;
    StartLayout layout;
    Spot hero;
    Spot horde;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing case, instead
// of printing the struct's raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << "scene " << c.scene << ", direction " << c.direction; }

class FixedBoardTest : public StartBoardTest, public ::testing::WithParamInterface<FixedCase> {
protected:
    // The scene has to be chosen at boot because the layout depends on it. GoogleTest sets the
    // parameter before it constructs the fixture, so GetParam can be used here.
    FixedBoardTest() : StartBoardTest(GetParam().scene) {
        built_with = no_kind;
        desert_built = first_level_built = 0;
    }
};

TEST_P(FixedBoardTest, HandsOverToTheBuilderThenMakesTheHeroAndTheHorde) {
    const FixedCase& c = GetParam();
    board_globals().world_direction = c.direction;
    {
        // Lives only to the end of this block. After it the fixture's empty FixedBoards apply
        // again, which the second half of the test relies on.
        ScopedFixedBoards fixed(FixedBoards{fake_desert, fake_first_level});
        const StartBoard b = world_ini(RecordingTile::kind_number);
        EXPECT_EQ(b.layout, c.layout);
        EXPECT_FALSE(b.fixed_board_missing);
        EXPECT_EQ(b.tiles + b.grounds, 0);  // the builder lays the cells
        // The builder must get the caller's tile kind, not plain Tile; a different kind is passed
        // here so the two can be told apart.
        EXPECT_EQ(built_with, RecordingTile::kind_number);
        EXPECT_EQ(desert_built, c.layout == StartLayout::desert ? 1 : 0);
        EXPECT_EQ(first_level_built, c.layout == StartLayout::first_level ? 1 : 0);
        EXPECT_EQ(b.hero, c.hero);
        EXPECT_TRUE(b.hero_created);
        EXPECT_EQ(b.horde, c.horde);
        EXPECT_TRUE(b.horde_created);
        EXPECT_EQ(rt().count(TestHero::kind_number), 1);
        EXPECT_EQ(rt().count(TestHorde::kind_number), 1);
    }
    // Without a builder the level still opens, on the ordinary board of its direction.
    rt().each_entity([](Entity& e) { e.destroy(); });
    game_.step();
    const StartBoard fallback = world_ini(Tile::kind_number);
    EXPECT_EQ(fallback.layout, StartLayout::ordinary);
    EXPECT_TRUE(fallback.fixed_board_missing);
    EXPECT_GT(fallback.tiles, 0);
    // The hero must move to the ordinary spot along with the board. In direction 270 that is 448,
    // 832, not the 448, 704 of the first-level layout.
    EXPECT_EQ(fallback.hero, hero_spot(StartLayout::ordinary, c.direction));
    EXPECT_TRUE(fallback.hero_created);
}

// The test names are made from the scene number alone and must be unique, so a second case for the
// same scene would need a different naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FixedBoardTest,
    ::testing::Values(FixedCase{scene::level_desert, 0, StartLayout::desert, {448, 448}, {768, 512}},
                      FixedCase{scene::level_meadow, 270, StartLayout::first_level, {448, 704}, {384, 1024}},
                      FixedCase{scene::level_tutorial, 270, StartLayout::first_level, {448, 704}, {384, 1024}}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return "Scene" + std::to_string(info.param.scene); });

class MeadowTest : public StartBoardTest {
protected:
    MeadowTest() : StartBoardTest(scene::level_meadow) {}
};

TEST_F(MeadowTest, InNewGamePlusTheMeadowOpensOnTheOrdinaryBoard) {
    ScopedFixedBoards fixed(FixedBoards{fake_desert, fake_first_level});
    // This fixture doesn't zero the counter as FixedBoardTest does, so a count left by an earlier
    // test would fail the check below.
    first_level_built = 0;
    worldmap_globals().newgameplus = 1;
    board_globals().world_direction = 270;
    const StartBoard b = world_ini(Tile::kind_number);
    EXPECT_EQ(b.layout, StartLayout::ordinary);
    EXPECT_EQ(first_level_built, 0);
    EXPECT_EQ(b.tiles, 6 * 6 + 6 * 5);
    EXPECT_EQ(b.hero, (Spot{448, 832}));
    EXPECT_EQ(cell(448, 832), "straight 90");
}

// 77 is 7 columns (x 64 to 832) by 11 rows (y 64 to 1344). Unlike the start boards, this fill
// includes the row at 64 and the column at 832 as tiles in direction 270.
TEST_F(StartBoardTest, TheEndlessFillIsSeventySevenRandomTilesAndNothingElse) {
    board_globals().world_direction = 270;
    EXPECT_EQ(prepare_arcade_mode(), 77);
    EXPECT_EQ(rt().count(Tile::kind_number), 77);
    EXPECT_EQ(rt().count(kind::ground), 0);
    EXPECT_EQ(rt().count(TestHero::kind_number), 0);
    EXPECT_EQ(rt().count(TestHorde::kind_number), 0);
    std::set<int> pieces;
    int closed = 0;
    for (double x = 64; x <= 832; x += 128) {
        for (double y = 64; y <= 1344; y += 128) {
            const std::string what = cell(x, y);
            EXPECT_TRUE(what != "" && what != "ground" && what != "many") << x << ", " << y;
            if (Tile* t = board::tile_at(x, y)) {
                pieces.insert(t->piece_kind);
                if (t->is_closed()) ++closed;
            }
        }
    }
    EXPECT_GE(pieces.size(), 3u);  // random pieces, not one laid piece
    EXPECT_LT(closed, 77 / 2);
    // One cell above and one to the right of the grid, to catch a loop that runs one step too far.
    EXPECT_EQ(cell(64, -64), "");
    EXPECT_EQ(cell(960, 448), "");
}

// The row at 64 is also expected to stay tiles here, whereas a sideways start board has its ground
// row there.
TEST_F(StartBoardTest, TheEndlessFillTurnsToGroundBelowTheViewInASidewaysWorld) {
    board_globals().world_direction = 180;
    ASSERT_EQ(prepare_arcade_mode(), 77);
    game_.step();
    for (double x = 64; x <= 832; x += 128) {
        for (double y = 64; y <= 960; y += 128) EXPECT_NE(cell(x, y), "ground") << x << ", " << y;
        for (double y = 1088; y <= 1344; y += 128) EXPECT_EQ(cell(x, y), "ground") << x << ", " << y;
    }
}

// Every tile's cell and piece, in creation order.
using Pieces = std::vector<std::tuple<double, double, int, double>>;
// Copies plain values out of the tiles, so the list stays usable after the game that owned them is
// gone. Comparing two lists checks the order as well as the pieces.
Pieces pieces_of(Runtime& r) {
    Pieces out;
    r.each<Tile>([&](Tile& t) { out.emplace_back(t.x, t.y, t.piece_kind, t.rotation); });
    return out;
}

TEST(StartBoardReplay, TheSameSeedLaysTheSameBoards) {
    ScopedStartBoardPeers peers(StartBoardPeers{TestHero::kind_number, TestHorde::kind_number});
    ScopedFixedBoards none(FixedBoards{});
    // Boots a new game for each run, so two runs share no board and differ only in the seed.
    auto lay = [](std::uint64_t seed, bool endless) {
        pelg::test::Game game(Options{}, quiet_hooks(kQuietScene));
        game.rt().deactivate_all();
        board_globals().world_direction = 0;
        // Seeded after booting and just before laying, so random numbers drawn during the boot
        // can't shift the sequence.
        rng().seed_with(seed);
        if (endless) prepare_arcade_mode();
        else world_ini(Tile::kind_number);
        return pieces_of(game.rt());
    };
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "start board");
        const Pieces a = lay(1234, endless);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(lay(1234, endless), a);
        // Guards against a board that ignores the generator, which would pass the check for equal
        // seeds.
        EXPECT_NE(lay(98765, endless), a);
    }
}

}  // namespace
}  // namespace pelg::plans::test
