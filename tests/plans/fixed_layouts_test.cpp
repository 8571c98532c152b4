// The fixed layouts: every cell of the castle escape, the first-level board and the
// desert board (piece, rotation, openings, ground), the order they are laid in, the
// hero's first moves on them with the real swap, and how world start-up hands over to
// the first-level and desert builders.
#include "ids/board_kinds.hpp"
#include "plans/fixed_layouts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board_globals.hpp"
#include "board/board_stage.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/recording_tile.hpp"
#include "plans/start_board.hpp"
#include "support/scoped_tables.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::plans::test {
namespace {

using board::Tile;
using board::test::BoardStage;
using board::test::TestHero;

// Stand-ins for the escape's king and block picture.
class TestKing : public Entity {
public:
    static constexpr KindNumber kind_number = 9190;
    static constexpr const char* kind_name = "fixed_layouts_test_king";
};
class TestBlock : public Entity {
public:
    static constexpr KindNumber kind_number = 9191;
    static constexpr const char* kind_name = "fixed_layouts_test_block";
};

using recording::laid_tiles;
using recording::RecordingTile;

constexpr KindNumber kUnknownKind = 9199;  // never registered

const bool kinds_registered = [] {
    bool ok = register_kind<TestKing, Entity>();
    ok = register_kind<TestBlock, Entity>() && ok;
    ok = recording::recording_tile_registered && ok;
    return ok;
}();

// What stands on a cell: "" nothing, "ground", "closed", a piece as "s" (straight),
// "c" (curve), "t" (tee) or "+" (cross) with its rotation ("s90", "c180"), or "many"
// when more than one cell lies there.
std::string cell(Runtime& r, double x, double y) {
    const auto tiles = r.all_at_point(x, y, Tile::kind_number);
    const auto grounds = r.all_at_point(x, y, kind::ground);
    if (tiles.size() + grounds.size() > 1) return "many";
    if (!grounds.empty()) return "ground";
    if (tiles.empty()) return "";
    const auto* t = static_cast<const Tile*>(tiles.front());
    if (t->piece_kind == board::closed) return "closed";
    static const char* const letters[] = {"s", "c", "t", "+"};
    if (t->piece_kind < 0 || t->piece_kind > 3) return "bad kind";
    return letters[t->piece_kind] + std::to_string(static_cast<int>(t->rotation));
}

// The openings of a tile as letters in the order right, up, left, down.
std::string openings(const Tile& t) {
    std::string out;
    if (t.open_right) out += 'r';
    if (t.open_up) out += 'u';
    if (t.open_left) out += 'l';
    if (t.open_down) out += 'd';
    return out;
}

// The openings each laid piece must show.
const std::map<std::string, std::string> laid_openings = {
    {"s0", "rl"}, {"s90", "ud"}, {"c0", "ru"}, {"c90", "ul"}, {"c180", "ld"}, {"t0", "rud"}, {"closed", ""},
};

// One row of an expected board: its y and what stands on each column from x 64; "?" is
// a random tile (any piece whose openings agree with it).
struct Row {
    double y;
    std::vector<std::string> cells;
};

// Checks every cell of the ring and one beyond each side against the rows: cells the
// rows do not name hold nothing.
void expect_board(Runtime& r, const std::vector<Row>& rows) {
    std::map<std::pair<double, double>, std::string> want;
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            want[{64 + 128.0 * static_cast<double>(c), row.y}] = row.cells[c];
    for (double x = -64; x <= 960; x += 128) {
        for (double y = -192; y <= 1472; y += 128) {
            SCOPED_TRACE("cell " + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)));
            const auto it = want.find({x, y});
            const std::string expected = it == want.end() ? "" : it->second;
            const std::string seen = cell(r, x, y);
            if (expected == "?") {
                EXPECT_TRUE(seen != "" && seen != "ground" && seen != "many" && seen != "bad kind") << seen;
            } else {
                EXPECT_EQ(seen, expected);
            }
            const Tile* t = board::tile_at(x, y);
            if (!t || seen == "many") continue;
            if (expected == "?") {
                board::Openings o;
                ASSERT_TRUE(board::piece_openings(t->piece_kind, t->rotation, o));
                EXPECT_EQ(t->openings(), o);
            } else if (laid_openings.count(expected)) {
                EXPECT_EQ(openings(*t), laid_openings.at(expected));
            }
        }
    }
}

std::vector<Row> with_rows(std::vector<Row> rows, double y0, double y1, const std::vector<std::string>& cells) {
    for (double y = y0; y <= y1; y += 128) rows.push_back({y, cells});
    return rows;
}

// The cells the hero can reach from his own along connected openings.
std::set<std::pair<double, double>> reachable(double x, double y) {
    std::set<std::pair<double, double>> seen{{x, y}};
    std::vector<std::pair<double, double>> open{{x, y}};
    const double dx[] = {128, 0, -128, 0}, dy[] = {0, -128, 0, 128};
    while (!open.empty()) {
        const auto [cx, cy] = open.back();
        open.pop_back();
        const Tile* here = board::tile_at(cx, cy);
        if (!here) continue;
        for (int side = 0; side < 4; ++side) {
            const Tile* next = board::tile_at(cx + dx[side], cy + dy[side]);
            if (!here->opens(side) || !next || !next->opens((side + 2) % 4)) continue;
            if (seen.insert({next->x, next->y}).second) open.push_back({next->x, next->y});
        }
    }
    return seen;
}

int column(double x) { return static_cast<int>((x - 64) / 128); }
int row(double y) { return static_cast<int>((y + 64) / 128); }

struct Move {
    Spot from, to;
};

// --- the castle escape ---

const std::vector<Row> escape_board = with_rows(
    {
        {-64, {"", "", "", "s90", "", ""}},
        {64, {"ground", "ground", "ground", "s90", "ground", "ground"}},
        {192, {"ground", "ground", "ground", "s90", "ground", "ground"}},
        {320, {"ground", "c180", "closed", "closed", "closed", "ground"}},
        {448, {"ground", "closed", "c0", "closed", "closed", "ground"}},
        {576, {"ground", "c90", "closed", "s90", "c90", "ground"}},
        {704, {"ground", "closed", "s0", "closed", "t0", "ground"}},
    },
    832, 1344, {"ground", "ground", "ground", "ground", "ground", "ground"});

class EscapeTest : public ::testing::Test {
protected:
    EscapeTest() { board_globals().world_direction = -1; }  // the tutorial scene never scrolls
    Runtime& rt() { return stage_.game().rt(); }

    ScopedTutorialPeers peers_{TutorialPeers{TestHero::kind_number, TestKing::kind_number, TestBlock::kind_number}};
    BoardStage stage_{scene::tutorial};
};

TEST_F(EscapeTest, TestKindsAreTheirOwn) { EXPECT_TRUE(kinds_registered); }

TEST_F(EscapeTest, EveryCellOfTheEscapeOnTheMeadowSheet) {
    board_globals().tile_sprite = 66;
    prepare_tutorial();
    EXPECT_EQ(board_globals().tile_sprite, tutorial_sheet);
    expect_board(rt(), escape_board);
    // Sixteen in the field, three up the exit column.
    EXPECT_EQ(rt().count(Tile::kind_number), 16 + 3);
    EXPECT_EQ(rt().count(kind::ground), 5 + 5 + 4 * 2 + 5 * 6);

    // The cells keep their meadow sheet after the ground's own sheet timer has run.
    stage_.step(2);
    expect_board(rt(), escape_board);
    rt().each<Tile>([](Tile& t) { EXPECT_EQ(t.sheet, tutorial_sheet) << t.x << ", " << t.y; });
    rt().each<board::Ground>([](board::Ground& g) { EXPECT_EQ(g.sheet, tutorial_sheet) << g.x << ", " << g.y; });

    // The block picture stands on the exit column without replacing its tile.
    ASSERT_EQ(rt().count(TestBlock::kind_number), 1);
    const Entity* block = rt().first(TestBlock::kind_number);
    EXPECT_EQ((Spot{block->x, block->y}), (Spot{448, 64}));
    EXPECT_EQ(cell(rt(), 448, 64), "s90");
}

TEST_F(EscapeTest, LaidRowByRowTheBlockBeforeItsTileThenTheHeroThenTheKing) {
    int before = 0;
    rt().each_entity([&](Entity&) { ++before; });
    prepare_tutorial();

    std::vector<std::string> expected;
    for (const Row& r : escape_board) {
        for (std::size_t c = 0; c < r.cells.size(); ++c) {
            const std::string at =
                std::to_string(64 + 128 * static_cast<int>(c)) + "," + std::to_string(static_cast<int>(r.y));
            if (at == "448,64") expected.push_back("block " + at);
            if (r.cells[c] == "ground") expected.push_back("ground " + at);
            else if (!r.cells[c].empty()) expected.push_back("tile " + at);
        }
    }
    expected.push_back("hero 320,704");
    expected.push_back("king 128,896");

    std::vector<std::string> made;
    int i = 0;
    rt().each_entity([&](Entity& e) {
        if (i++ < before) return;
        const std::string at = std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
        if (e.is(Tile::kind_number)) made.push_back("tile " + at);
        else if (e.is(kind::ground)) made.push_back("ground " + at);
        else if (e.kind() == TestBlock::kind_number) made.push_back("block " + at);
        else if (e.kind() == TestHero::kind_number) made.push_back("hero " + at);
        else if (e.kind() == TestKing::kind_number) made.push_back("king " + at);
        else made.push_back("other " + at);
    });
    EXPECT_EQ(made, expected);

    // The hero shows his first facing-down picture.
    const Entity* hero = rt().first(TestHero::kind_number);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->image_index, hero_facing_down_frame);
}

TEST_F(EscapeTest, TheHeroStartsShutInAndTheFieldOpensOnlyIntoTheExitColumn) {
    prepare_tutorial();
    // Before any swap he has no open neighbour.
    EXPECT_EQ(reachable(320, 704), (std::set<std::pair<double, double>>{{320, 704}}));

    // Around the four-by-four field (x 192 to 576, y 320 to 704) every cell is ground but
    // the exit column's straight above x 448.
    for (double x = 64; x <= 704; x += 128) {
        for (double y = 192; y <= 832; y += 128) {
            const bool field = x >= 192 && x <= 576 && y >= 320 && y <= 704;
            if (field) continue;
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(cell(rt(), x, y), x == 448 && y == 192 ? "s90" : "ground");
        }
    }
    // The exit column leads above the screen and nowhere else.
    for (double y : {192.0, 64.0, -64.0}) {
        const Tile* t = board::tile_at(448, y);
        ASSERT_NE(t, nullptr) << y;
        EXPECT_EQ(openings(*t), "ud") << y;
    }
    EXPECT_EQ(cell(rt(), 448, -192), "");
    int tiles_outside_field = 0;
    rt().each<Tile>([&](Tile& t) {
        if (!(t.x >= 192 && t.x <= 576 && t.y >= 320 && t.y <= 704)) {
            ++tiles_outside_field;
            EXPECT_EQ(t.x, 448);
        }
    });
    EXPECT_EQ(tiles_outside_field, 3);
}

TEST_F(EscapeTest, TheGivenPiecesJoinTheHeroToTheExitColumnWithTheSwap) {
    prepare_tutorial();
    // The first hint drags the curve at (576, 576) onto the closed tile at (448, 704).
    const Move moves[] = {
        {{576, 576}, {448, 704}},  // a curve 90 under the way up
        {{192, 320}, {448, 576}},  // the curve 180
        {{320, 448}, {320, 576}},  // the curve 0
        {{192, 320}, {320, 448}},  // the straight 90, parked there by the second move
        {{576, 704}, {320, 320}},  // the tee 0
        {{192, 576}, {448, 320}},  // the other curve 90
    };
    for (const Move& m : moves) {
        const std::string piece = cell(rt(), m.from.x, m.from.y), target = cell(rt(), m.to.x, m.to.y);
        EXPECT_NE(piece, "closed");
        stage_.drag(column(m.from.x), row(m.from.y), column(m.to.x), row(m.to.y));
        // The two tiles traded places.
        EXPECT_EQ(cell(rt(), m.to.x, m.to.y), piece) << m.from.x << ", " << m.from.y;
        EXPECT_EQ(cell(rt(), m.from.x, m.from.y), target) << m.from.x << ", " << m.from.y;
    }
    EXPECT_EQ(cell(rt(), 320, 704), "s0");  // the hero's own, never moved
    // The way runs right, up, left, up, up, then at the tee (whose way up is ground) right
    // and up the exit column above the screen.
    const std::set<std::pair<double, double>> way = {
        {320, 704}, {448, 704}, {448, 576}, {320, 576}, {320, 448},
        {320, 320}, {448, 320}, {448, 192}, {448, 64},  {448, -64},
    };
    EXPECT_EQ(reachable(320, 704), way);
    EXPECT_EQ(cell(rt(), 320, 192), "ground");
}

TEST_F(EscapeTest, KindsNotInThisBuildAreSkippedAndTheBoardStillLaid) {
    ScopedTutorialPeers missing(TutorialPeers{kUnknownKind, kUnknownKind, kUnknownKind});
    prepare_tutorial();
    expect_board(rt(), escape_board);
    int others = 0;
    rt().each_entity([&](Entity& e) {
        if (!e.is(Tile::kind_number) && !e.is(kind::ground) && !e.is(kind::cursor)) ++others;
    });
    EXPECT_EQ(others, 0);
}

// --- the first level and the desert, through world start-up ---

const std::vector<Row> first_level_board = with_rows(
    {
        {64, {"?", "?", "?", "?", "?", "?", "?"}},
        {192, {"?", "?", "?", "?", "?", "?", "?"}},
        {320, {"closed", "s90", "closed", "closed", "closed", "closed", "closed"}},
        {448, {"closed", "closed", "s90", "closed", "closed", "closed", "closed"}},
        {576, {"closed", "closed", "closed", "s90", "closed", "closed", "closed"}},
        {704, {"closed", "closed", "closed", "s90", "closed", "closed", "closed"}},
    },
    832, 1344, {"closed", "closed", "closed", "closed", "closed", "closed", "closed"});

const std::vector<Row> desert_board = [] {
    std::vector<Row> rows{{64, {"?", "?", "?", "?", "?", "?", "?"}}};
    for (double y = 192; y <= 1344; y += 128) {
        rows.push_back({y, {"?", "?", "?", "closed", "closed", "closed", "closed"}});
        if (y == 448) rows.back().cells[3] = "s0";
    }
    return rows;
}();

class StartUpTest : public ::testing::Test {
protected:
    explicit StartUpTest(int scene) : stage_(scene) { worldmap_globals().newgameplus = 0; }
    Runtime& rt() { return stage_.game().rt(); }

    ScopedStartBoardPeers peers_{StartBoardPeers{TestHero::kind_number, kUnknownKind}};
    BoardStage stage_;
};

TEST(FixedLayoutsInstalled, WorldStartUpHasTheFirstLevelAndDesertBuilders) {
    EXPECT_EQ(fixed_boards().first_level, &prepare_first_level);
    EXPECT_EQ(fixed_boards().desert, &prepare_desert);
}

class FirstLevelTest : public StartUpTest, public ::testing::WithParamInterface<int> {
protected:
    FirstLevelTest() : StartUpTest(GetParam()) { board_globals().world_direction = 270; }
};

TEST_P(FirstLevelTest, OpensOnTheStairBoardWithTheHeroOnTheLowestStraight) {
    const StartBoard b = world_ini(Tile::kind_number);
    EXPECT_EQ(b.layout, StartLayout::first_level);
    EXPECT_FALSE(b.fixed_board_missing);
    expect_board(rt(), first_level_board);
    EXPECT_EQ(rt().count(Tile::kind_number), 7 * 11);
    EXPECT_EQ(rt().count(kind::ground), 0);
    ASSERT_TRUE(b.hero_created);
    const Entity* hero = rt().first(TestHero::kind_number);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ((Spot{hero->x, hero->y}), (Spot{448, 704}));

    // The board flows down: nothing turns into ground on the first steps.
    stage_.step(2);
    expect_board(rt(), first_level_board);
}

TEST_P(FirstLevelTest, TheStairIsNotWalkableUntilTwoStraightsAreLinedUp) {
    ASSERT_TRUE(world_ini(Tile::kind_number).hero_created);
    // He can walk one cell up and no further.
    EXPECT_EQ(reachable(448, 704), (std::set<std::pair<double, double>>{{448, 704}, {448, 576}}));

    const Move moves[] = {{{320, 448}, {448, 448}}, {{192, 320}, {448, 320}}};
    for (const Move& m : moves) stage_.drag(column(m.from.x), row(m.from.y), column(m.to.x), row(m.to.y));
    for (double y = 320; y <= 704; y += 128) EXPECT_EQ(cell(rt(), 448, y), "s90") << y;
    const auto way = reachable(448, 704);
    for (double y = 320; y <= 704; y += 128) EXPECT_TRUE(way.count({448, y})) << y;
    // The straight path ends opening into the random row.
    ASSERT_NE(board::tile_at(448, 320), nullptr);
    EXPECT_TRUE(board::tile_at(448, 320)->opens(board::side_up));
    EXPECT_NE(board::tile_at(448, 192), nullptr);
}

TEST_P(FirstLevelTest, InNewGamePlusTheOrdinaryBoardIsLaid) {
    worldmap_globals().newgameplus = 1;
    const StartBoard b = world_ini(Tile::kind_number);
    EXPECT_EQ(b.layout, StartLayout::ordinary);
    EXPECT_EQ(cell(rt(), 448, 832), "s90");  // the ordinary board's straight under the hero
    EXPECT_EQ(cell(rt(), 832, 704), "");     // which has no hidden column
    EXPECT_EQ(b.hero, (Spot{448, 832}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstLevelTest, ::testing::Values(scene::level_meadow, scene::level_tutorial),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

class DesertTest : public StartUpTest {
protected:
    DesertTest() : StartUpTest(scene::level_desert) { board_globals().world_direction = 0; }
};

TEST_F(DesertTest, EveryCellIsATileAlsoUnderTheBandAndBelowTheView) {
    const StartBoard b = world_ini(Tile::kind_number);
    EXPECT_EQ(b.layout, StartLayout::desert);
    EXPECT_FALSE(b.fixed_board_missing);
    expect_board(rt(), desert_board);
    EXPECT_EQ(rt().count(Tile::kind_number), 7 * 11);
    EXPECT_EQ(rt().count(kind::ground), 0);
    ASSERT_TRUE(b.hero_created);
    const Entity* hero = rt().first(TestHero::kind_number);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ((Spot{hero->x, hero->y}), (Spot{448, 448}));
    // He can step left onto the random band's first cell when it opens toward him.
    EXPECT_NE(board::tile_at(320, 448), nullptr);

    // Flowing sideways, the tiles below the view stay tiles here.
    stage_.step(2);
    expect_board(rt(), desert_board);
    EXPECT_EQ(rt().count(kind::ground), 0);
}

// --- the order of the cells and bad kinds, on a bare stage ---

TEST(FixedBoardOrder, FirstLevelRowByRowDesertColumnByColumn) {
    const struct {
        const char* name;
        void (*build)(KindNumber);
        bool by_columns;
        const std::vector<Row>& board;
    } cases[] = {
        {"first level", prepare_first_level, false, first_level_board},
        {"desert", prepare_desert, true, desert_board},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage stage;
        laid_tiles().clear();
        c.build(RecordingTile::kind_number);

        std::vector<std::pair<double, double>> expected;
        const std::size_t rows = c.board.size(), columns = c.board.front().cells.size();
        for (std::size_t a = 0; a < (c.by_columns ? columns : rows); ++a)
            for (std::size_t b = 0; b < (c.by_columns ? rows : columns); ++b) {
                const std::size_t col = c.by_columns ? a : b, r = c.by_columns ? b : a;
                expected.push_back({64 + 128.0 * static_cast<double>(col), c.board[r].y});
            }
        ASSERT_EQ(laid_tiles().size(), expected.size());
        // Each tile finds on the board exactly the closed tiles made before it, so the
        // first level's random rows roll with none of the closed rows below counted.
        int closed_so_far = 0;
        for (std::size_t i = 0; i < laid_tiles().size(); ++i) {
            EXPECT_EQ(std::make_pair(laid_tiles()[i].x, laid_tiles()[i].y), expected[i]) << "tile " << i;
            EXPECT_EQ(laid_tiles()[i].closed_before, closed_so_far) << "tile " << i;
            const Tile* t = board::tile_at(expected[i].first, expected[i].second);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->kind(), RecordingTile::kind_number);
            if (t->is_closed()) ++closed_so_far;
        }
        expect_board(stage.game().rt(), c.board);
    }
}

TEST(FixedBoardOrder, AKindThatIsNoTileBuildsNothing) {
    BoardStage stage;
    int before = 0;
    stage.game().rt().each_entity([&](Entity&) { ++before; });
    for (KindNumber k :
         {kind::ground, kUnknownKind, no_kind, TestKing::kind_number, KindNumber{-7}, KindNumber{5000}}) {
        prepare_first_level(k);
        prepare_desert(k);
    }
    int after = 0;
    stage.game().rt().each_entity([&](Entity&) { ++after; });
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace pelg::plans::test
