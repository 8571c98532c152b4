// Tile pieces: openings by kind and rotation, the random piece and its cross cap, a new
// tile's state and world pair, sinking, the ground test of the first step, the endless
// re-skin, and the drawing of each look.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "state/board_globals.hpp"
#include "board/board_stage.hpp"
#include "board/ground.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "state/frame_globals.hpp"

namespace pelg::board::test {
namespace {

// Openings written as the sides' letters: R right, U up, L left, D down.
std::string letters(const Openings& o) {
    // The order R, U, L, D is fixed and the table's strings follow it, as in "RUD" for a tee at 0.
    std::string s;
    if (o.right) s += 'R';
    if (o.up) s += 'U';
    if (o.left) s += 'L';
    if (o.down) s += 'D';
    return s;
}

struct OpeningCase {
    int kind;
    double rotation;
    const char* open;
};

// The openings of every piece at every rotation. A straight turned to 180 opens right
// and left, at 270 up and down; a tee holds the curve of its rotation.
const OpeningCase opening_table[] = {
    {straight, 0, "RL"},  {straight, 90, "UD"}, {straight, 180, "RL"}, {straight, 270, "UD"}, {curve, 0, "RU"},
    {curve, 90, "UL"},    {curve, 180, "LD"},   {curve, 270, "RD"},    {tee, 0, "RUD"},       {tee, 90, "RUL"},
    {tee, 180, "ULD"},    {tee, 270, "RLD"},    {cross, 0, "RULD"},    {cross, 90, "RULD"},   {cross, 180, "RULD"},
    {cross, 270, "RULD"}, {cross, 45, "RULD"},  {closed, 0, ""},       {closed, 90, ""},      {closed, 33, ""},
};

// One tile is reshaped by writing its fields and calling tile_get_paths, which a plain write does
// not do by itself. The rows at 45 and 33 show that a cross and a closed piece ignore the angle.
TEST(TileOpenings, FollowKindAndRotationForEveryPiece) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, closed);
    ASSERT_NE(t, nullptr);
    for (const OpeningCase& c : opening_table) {
        t->piece_kind = c.kind;
        t->rotation = c.rotation;
        tile_get_paths(*t);
        EXPECT_EQ(letters(t->openings()), c.open) << "kind " << c.kind << " at " << c.rotation;
        // The flags the hero reads agree with the sides the tile reports.
        EXPECT_EQ(t->opens_toward(0), t->open_right == 1);
        // Directions are degrees counted against the clock: 0 right, 90 up, 180 left, 270 down.
        EXPECT_EQ(t->opens_toward(90), t->open_up == 1);
        EXPECT_EQ(t->opens_toward(180), t->open_left == 1);
        EXPECT_EQ(t->opens_toward(270), t->open_down == 1);
    }
}

// Each check reads "if the curve opens there, so does the tee". At 180 the curve opens left and
// down and the tee adds up.
TEST(TileOpenings, ATeeKeepsTheOpeningsOfTheCurveOfItsRotation) {
    for (double r : {0.0, 90.0, 180.0, 270.0}) {
        Openings c, t;
        ASSERT_TRUE(piece_openings(curve, r, c));
        ASSERT_TRUE(piece_openings(tee, r, t));
        EXPECT_TRUE((!c.right || t.right) && (!c.up || t.up) && (!c.left || t.left) && (!c.down || t.down)) << r;
    }
}

TEST(TileOpenings, AnOddAngleOrAnUnknownKindKeepsThePreviousOpenings) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, curve, 90);
    ASSERT_NE(t, nullptr);
    const Openings before = t->openings();
    for (int kind : {straight, curve, tee}) {
        // No angle is brought into range or rounded: 360 is not taken as 0, nor -90 as 270. The
        // tile keeps the up and left openings of its first shape.
        for (double r : {45.0, -90.0, 360.0, 90.5}) {
            t->piece_kind = kind;
            t->rotation = r;
            tile_get_paths(*t);
            EXPECT_EQ(t->openings(), before) << "kind " << kind << " at " << r;
        }
    }
    // The rotation goes back to 0, a valid angle, so from here the kind alone is what has no
    // entry.
    t->piece_kind = 9;
    t->rotation = 0;
    tile_get_paths(*t);
    EXPECT_EQ(t->openings(), before);
    t->piece_kind = -1;
    tile_get_paths(*t);
    EXPECT_EQ(t->openings(), before);
}

// Many random pieces rolled on one probe tile.
struct Rolls {
    // Counts by kind, indexed by the kind number, and by kind with rotation. A share divides by
    // the total, so at least one roll must have been made.
    std::array<int, piece_count> kinds{};
    std::map<std::pair<int, double>, int> turned;
    int total = 0;
    double share(int kind) const { return static_cast<double>(kinds[static_cast<std::size_t>(kind)]) / total; }
};

Rolls roll(Tile& probe, int n) {
    Rolls r;
    for (int i = 0; i < n; ++i) {
        probe.set_piece(straight, 0);  // the probe itself never counts as closed
        choose_tile(probe);
        // The kind is used as an index, so it must lie between 0 and piece_count - 1.
        ++r.kinds[static_cast<std::size_t>(probe.piece_kind)];
        ++r.turned[{probe.piece_kind, probe.rotation}];
        ++r.total;
    }
    return r;
}

// With 40000 rolls the margins are about four standard deviations wide, so chance rarely fails the
// test. For straights, 0.35 has a deviation of about 0.0024 against a margin of 0.01. Fewer rolls
// would need wider margins.
TEST(ChooseTile, GivesTheFivePiecesAtTheirOddsAndRotations) {
    BoardStage stage;
    // A cap far above the closed tiles on this board, so crosses keep their full share.
    board_globals().crossroads = 100;
    board_globals().tile_sprite = 68;
    Tile* probe = stage.lay(2, 4, straight);
    const Rolls r = roll(*probe, 40000);
    EXPECT_NEAR(r.share(straight), 0.35, 0.01);
    EXPECT_NEAR(r.share(curve), 0.45, 0.01);
    EXPECT_NEAR(r.share(tee), 0.10, 0.006);
    EXPECT_NEAR(r.share(cross), 0.05, 0.005);
    EXPECT_NEAR(r.share(closed), 0.05, 0.005);
    EXPECT_EQ(probe->sheet, 68) << "the sheet comes from the global tile_sprite";
    // Straights lie at 0 or 90, curves and tees at all four, crosses and closed at 0.
    for (const auto& [piece, count] : r.turned) {
        const auto [kind, rotation] = piece;
        if (kind == straight) {
            EXPECT_TRUE(rotation == 0 || rotation == 90) << rotation;
        }
        if (kind == cross || kind == closed) {
            EXPECT_EQ(rotation, 0) << count;
        }
    }
    // The at() lookup throws if a rotation never came up, so a missing one fails the test too.
    for (double rot : {0.0, 90.0, 180.0, 270.0}) {
        EXPECT_NEAR(r.turned.at({curve, rot}) / static_cast<double>(r.kinds[curve]), 0.25, 0.02) << rot;
        EXPECT_NEAR(r.turned.at({tee, rot}) / static_cast<double>(r.kinds[tee]), 0.25, 0.03) << rot;
    }
    EXPECT_NEAR(r.turned.at({straight, 0}) / static_cast<double>(r.kinds[straight]), 0.5, 0.02);
}

TEST(ChooseTile, WithoutAllowanceTheCrossBandGivesTheOtherThreeAlike) {
    BoardStage stage;
    board_globals().crossroads = 0;
    Tile* probe = stage.lay(2, 4, straight);
    const Rolls r = roll(*probe, 40000);
    EXPECT_EQ(r.kinds[cross], 0);
    EXPECT_NEAR(r.share(straight), 0.35 + 0.05 / 3, 0.01);
    EXPECT_NEAR(r.share(curve), 0.45 + 0.05 / 3, 0.01);
    EXPECT_NEAR(r.share(tee), 0.10 + 0.05 / 3, 0.006);
    EXPECT_NEAR(r.share(closed), 0.05, 0.005);
}

// Crosses are allowed while the closed tiles on the board number fewer than the cap. Two closed
// against a cap of 2 give none; reshaping one leaves 1 and brings crosses back at their usual
// share.
TEST(ChooseTile, TheCapCountsClosedTilesOnTheBoard) {
    BoardStage stage;
    board_globals().crossroads = 2;
    Tile* probe = stage.lay(0, 3, straight);
    Tile* first = stage.lay(1, 3, closed);
    stage.lay(2, 3, closed);
    EXPECT_EQ(roll(*probe, 4000).kinds[cross], 0) << "two closed tiles use up a cap of 2";
    first->set_piece(curve, 0);  // reshaped into an open piece
    EXPECT_NEAR(roll(*probe, 4000).share(cross), 0.05, 0.012);
    // A re-rolled tile counts with the piece it had: a closed probe uses up the rest.
    int crosses = 0;
    // The roll helper cannot be used, because it makes the probe straight before each roll. Here
    // the closed probe and the closed tile at (2, 3) make 2 and fill the cap.
    for (int i = 0; i < 4000; ++i) {
        probe->set_piece(closed, 0);
        choose_tile(*probe);
        crosses += probe->piece_kind == cross;
    }
    EXPECT_EQ(crosses, 0);
}

TEST(TileCreation, StartsOnTheGroundWithAPieceAndTheWorldsPair) {
    struct Case {
        int scene;
        double current_room;
        World pair;
    };
    const Case cases[] = {
        {stage_scene, 15, World::meadow},  // a scene outside the table keeps the meadow pair
        {23, 15, World::swamp},
        {25, 15, World::sea},
        {48, 15, World::snowfield},
        {3, 23, World::swamp},  // the endless scene takes its world's pair
        {3, 3, World::meadow},
        {30, 23, World::meadow},  // the tower's floor select keeps the meadow pair
    };
    for (const Case& c : cases) {
        BoardStage stage(c.scene);
        frame_globals().current_room = c.current_room;
        board_globals().tile_sprite = 72;
        // Created directly, not laid, so the tile's own creation chooses the piece. Which one came
        // up is unknown, so the openings are checked against the rule for whatever kind and
        // rotation it has.
        auto* t = stage.game().rt().create<Tile>(BoardStage::cx(2), BoardStage::cy(4));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->height, 0);
        EXPECT_EQ(t->underlay, 4);
        EXPECT_EQ(t->snow, 0);
        EXPECT_EQ(t->check_visibility, 0);
        EXPECT_EQ(t->sheet, 72);
        Openings o;
        ASSERT_TRUE(piece_openings(t->piece_kind, t->rotation, o));
        EXPECT_EQ(t->openings(), o);
        // The scene decides the pair, except in scene 3, where current_room does. That is why
        // scene 30 with room 23 still gets the meadow and scene 3 with room 23 the swamp.
        const TilePair want = tile_pair(c.pair);
        EXPECT_EQ(t->tile_below, want.below) << "scene " << c.scene;
        EXPECT_EQ(t->tile_overlay, want.overlay) << "scene " << c.scene;
    }
}

TEST(TileOverlay, EachSceneNumberPicksItsWorldsPair) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, straight);
    const std::map<int, const char*> table = {
        {13, "meadow"},      {14, "meadow"},      {15, "meadow"},    {33, "meadow"}, {39, "meadow"},
        {16, "forest"},      {17, "forest"},      {40, "forest"},    {18, "cave"},   {41, "cave"},
        {19, "dark_forest"}, {42, "dark_forest"}, {20, "ruins"},     {21, "ruins"},  {43, "ruins"},
        {22, "graveyard"},   {44, "graveyard"},   {50, "graveyard"}, {23, "swamp"},  {45, "swamp"},
        {24, "sea"},         {25, "sea"},         {46, "sea"},       {26, "desert"}, {47, "desert"},
        {27, "snowfield"},   {48, "snowfield"},   {28, "temple"},    {29, "temple"}, {49, "temple"},
        {31, "tower"},       {32, "horde"},
    };
    for (int scene = -2; scene <= 60; ++scene) {
        // 12345 marks both fields as untouched, so a scene missing from the table can be seen to
        // leave them alone.
        t->tile_below = t->tile_overlay = 12345;
        get_tile_overlay(*t, scene);
        auto it = table.find(scene);
        if (it == table.end()) {
            EXPECT_EQ(t->tile_below, 12345) << "scene " << scene << " leaves the pair";
            EXPECT_EQ(t->tile_overlay, 12345) << "scene " << scene;
            continue;
        }
        // The sprite name is a fixed start plus the world's name: scene 23 needs
        // spr_tile_below_swamp and spr_tile_overlay_swamp.
        EXPECT_EQ(t->tile_below, sprites().find(std::string("spr_tile_below_") + it->second)) << scene;
        EXPECT_EQ(t->tile_overlay, sprites().find(std::string("spr_tile_overlay_") + it->second)) << scene;
    }
    // The scene number is a double. 23.5 must not pass for 23, and the huge values and NaN, which
    // no int can hold, must match nothing.
    for (double odd : {23.5, -1e300, 1e300, std::nan("")}) {
        t->tile_below = 7;
        get_tile_overlay(*t, odd);
        EXPECT_EQ(t->tile_below, 7) << odd;
    }
}

// The lift of 16 goes 12, 8, 4, 0 and then stays at 0. Depth is 20000 minus y, so a tile further
// down the screen gets a smaller one.
TEST(TileStep, TakesItsDepthFromYAndSinksFourPixelsAFrame) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, straight);
    t->height = Tile::swap_lift;
    stage.step();
    EXPECT_EQ(t->depth, 20000 - t->y);
    EXPECT_EQ(t->height, 12);
    stage.step(3);
    EXPECT_EQ(t->height, 0);
    stage.step();
    EXPECT_EQ(t->height, 0);
}

// Row 9 is centred at 1088 and ends at 1152, below 1024, so it becomes ground; row 8 ends exactly
// at 1024 and does not. Directions 0 and 180 count as sideways.
TEST(TileStep, BelowTheViewOfASidewaysLevelATileBecomesGround) {
    struct Case {
        int scene;
        double direction;
        int row;
        bool becomes_ground;
    };
    const Case cases[] = {
        {stage_scene, 0, 9, true},                                 // lower edge 1152, below the view's 1024
        {stage_scene, 180, 9, true},  {stage_scene, 0, 8, false},  // lower edge exactly on the view's bottom
        {stage_scene, 270, 9, false},                              // a board flowing down keeps its rows
        {stage_scene, 90, 11, false}, {26, 0, 9, false},           // the desert reaches below the view
    };
    for (const Case& c : cases) {
        BoardStage stage(c.scene);
        board_globals().world_direction = c.direction;
        Tile* t = stage.lay(3, c.row, curve, 90);
        t->sheet = 64;
        // The step may destroy the tile, so its survival is read from this Ref and not from the
        // pointer.
        Ref<Tile> ref(t);
        stage.step();
        EXPECT_EQ(!ref, c.becomes_ground) << "scene " << c.scene << " flow " << c.direction << " row " << c.row;
        Entity* g = stage.game().rt().at_point(BoardStage::cx(3), BoardStage::cy(c.row), Ground::kind_number);
        EXPECT_EQ(g != nullptr, c.becomes_ground);
        if (g) {
            EXPECT_EQ(static_cast<Ground*>(g)->sheet, 64) << "the ground keeps the tile's sheet";
        }
        EXPECT_EQ(tile_at(BoardStage::cx(3), BoardStage::cy(c.row)) != nullptr, !c.becomes_ground)
            << "ground is never found as a tile";
        // The test is made once: a tile carried below the view later stays a tile.
        if (ref) {
            ref->y = BoardStage::cy(10);
            // The flow is set sideways so that neither the direction nor the row can be what saves
            // the tile; having had its one test is.
            board_globals().world_direction = 0;
            stage.step();
            EXPECT_TRUE(ref);
        }
    }
}

TEST(Ground, TakesTheSheetOfItsStoryLevelElseKeepsItsCreators) {
    const std::pair<int, double> cases[] = {{15, 61}, {17, 62}, {21, 65}, {25, 69}, {27, 72}, {31, 74},
                                            {32, 76}, {3, 66},  {14, 66}, {39, 66}, {33, 66}, {stage_scene, 66}};
    // Each ground starts with sheet 66, as if from its creator. Rows that expect 66 are scenes
    // that assign no sheet of their own, such as 3 and 33.
    for (auto [scene, sheet] : cases) {
        BoardStage stage(scene);
        auto* g = stage.game().rt().create<Ground>(64, 64);
        g->sheet = 66;
        stage.step(2);
        EXPECT_EQ(g->sheet, sheet) << "scene " << scene;
        // Frame 4 is also what the drawing cases below expect as the ground picture of a sheet.
        EXPECT_EQ(g->image_index, 4);
    }
}

// Piece and rotation carry over to a new tile, and the rest starts afresh. The sheet comes from
// the controller, which also updates the global one, and the pair follows current_room 23.
TEST(TileReskin, InTheEndlessSceneReplacesTheTileWithTheNextWorldsSheet) {
    BoardStage stage(3);
    frame_globals().current_room = 23;
    board_globals().world_direction = 0;
    auto* controller = stage.game().rt().create<TestController>(0, 0);
    controller->tile_sprite = 68;
    Tile* old = stage.lay(2, 9, curve, 270);  // below the view of a sideways board
    // These four values differ from those of a new tile, so the checks for 0 and 4 below prove
    // that they were not copied.
    old->check_visibility = 1;
    old->height = 12;
    old->snow = 0.5;
    old->underlay = 6;
    // Needed because the event destroys the very tile it is called on.
    Ref<Tile> old_ref(old);
    old->event_user(5);
    EXPECT_FALSE(old_ref);
    Tile* fresh = tile_at(BoardStage::cx(2), BoardStage::cy(9));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->piece_kind, curve);
    EXPECT_EQ(fresh->rotation, 270);
    EXPECT_EQ(letters(fresh->openings()), "RD");
    EXPECT_EQ(fresh->sheet, 68);
    EXPECT_EQ(board_globals().tile_sprite, 68);
    EXPECT_EQ(fresh->tile_below, tile_pair(World::swamp).below);
    EXPECT_EQ(fresh->height, 0);
    EXPECT_EQ(fresh->underlay, 4);
    EXPECT_EQ(fresh->snow, 0);
    Ref<Tile> fresh_ref(fresh);
    // Row 9 on a sideways board is where a newly laid tile would turn into ground on its first
    // step, so surviving this step is the point.
    stage.step();
    EXPECT_TRUE(fresh_ref) << "a re-skinned tile never turns into ground";
}

TEST(TileReskin, DoesNothingOutsideTheEndlessScene) {
    BoardStage stage(15);
    Tile* t = stage.lay(2, 4, tee, 90);
    Ref<Tile> ref(t);
    t->event_user(5);
    EXPECT_TRUE(ref);
    EXPECT_EQ(stage.game().rt().count(Tile::kind_number), 1);
}

// The pictures a tile draws, as (picture name, frame, angle, y offset, alpha).
struct Pic {
    std::string name;
    int frame;
    double angle;
    double raised;
    double alpha;
    // Compares the doubles exactly, so expected angles, offsets and alphas must be values the
    // drawing reproduces without rounding.
    friend bool operator==(const Pic&, const Pic&) = default;
};
// GoogleTest uses this to print both lists when they differ.
std::ostream& operator<<(std::ostream& os, const Pic& p) {
    return os << p.name << "[" << p.frame << "] at " << p.angle << " raised " << p.raised << " alpha " << p.alpha;
}

// Turns the recorded draws into a list for one tile, in drawing order. Overlay draws and draws at
// another x are skipped. The offset is the tile's y minus the draw's y, so lifted pictures come
// out positive.
std::vector<Pic> pictures(const DrawRecorder& rec, const Tile& t) {
    std::vector<Pic> out;
    bool in_pieces = false;
    for (const auto& d : rec.draws) {
        if (d.overlay || d.d.x != t.x) continue;
        const Pic p{sprites().info(d.d.sprite).name, static_cast<int>(d.d.frame), d.d.angle, t.y - d.d.y, d.d.alpha};
        // A picture drawn in pieces (the ground round the piece's opaque path) counts once.
        if (!(d.part && in_pieces && !out.empty() && out.back() == p)) out.push_back(p);
        // Merging needs two neighbouring part draws that are equal. Two whole draws of the same
        // picture in a row still count as two.
        in_pieces = d.part;
    }
    return out;
}

TEST(TileDrawing, EachLookDrawsItsPicturesInOrder) {
    struct Case {
        const char* look;
        int scene;
        double current_room;
        int kind;
        double height;
        std::vector<Pic> want;
    };
    const std::string sheet = "spr_tile_sea_1";
    // Read the lists as layers from the bottom up. The sea, horde and endless sea rows lack the
    // ground frame 4. A lifted tile adds the below picture at offset 0 while the rest rise by 8.
    // In the snowfield an open piece gets the ground again at the snow's alpha of 0.75, and a
    // closed one does not.
    const Case cases[] = {
        {"default",
         23,
         15,
         curve,
         0,
         {{sheet, 4, 0, 0, 1}, {sheet, 1, 90, 0, 1}, {"spr_tile_overlay_swamp", 0, 0, 0, 1}}},
        {"default lifted",
         23,
         15,
         curve,
         8,
         {{"spr_tile_below_swamp", 0, 0, 0, 1},
          {sheet, 4, 0, 8, 1},
          {sheet, 1, 90, 8, 1},
          {"spr_tile_overlay_swamp", 0, 0, 8, 1}}},
        {"default closed", 23, 15, closed, 0, {{sheet, 4, 0, 0, 1}, {"spr_tile_overlay_swamp", 0, 0, 0, 1}}},
        {"sea boss arena",
         25,
         15,
         curve,
         0,
         {{sheet, 4, 0, 0, 1}, {sheet, 1, 90, 0, 1}, {"spr_tile_overlay_sea", 0, 0, 0, 1}}},
        {"sea", 24, 15, curve, 8, {{sheet, 1, 90, 8, 1}, {"spr_tile_overlay_sea", 0, 0, 8, 1}}},
        {"sea closed", 24, 15, closed, 0, {{"spr_tile_overlay_sea", 0, 0, 0, 1}}},
        {"horde", 32, 15, curve, 0, {{sheet, 1, 90, 0, 1}, {"spr_tile_overlay_horde", 0, 0, 0, 1}}},
        {"endless sea", 3, 24, curve, 0, {{sheet, 1, 90, 0, 1}, {"spr_tile_overlay_sea", 0, 0, 0, 1}}},
        {"snowfield",
         27,
         15,
         curve,
         0,
         {{sheet, 4, 0, 0, 1},
          {sheet, 1, 90, 0, 1},
          {sheet, 4, 0, 0, 0.75},
          {"spr_tile_overlay_snowfield", 0, 0, 0, 1}}},
        {"snowfield closed", 27, 15, closed, 0, {{sheet, 4, 0, 0, 1}, {"spr_tile_overlay_snowfield", 0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        // Declared outside the inner block so that the stage is gone before the recorder is taken
        // away and destroyed.
        DrawRecorder rec;
        gfx::set_renderer(&rec);
        {
            BoardStage stage(c.scene);
            frame_globals().current_room = c.current_room;
            Tile* t = stage.lay(2, 4, c.kind, 90);
            // The endless scene has no pair of its own, so its world's number is passed instead.
            get_tile_overlay(*t, c.scene == 3 ? c.current_room : c.scene);
            t->sheet = 69;
            t->snow = 0.75;
            stage.step();
            // Set after the step, which would have sunk a height of 8 to 4 before the drawing.
            t->height = c.height;  // as it stands when drawn
            rec.begin_world({});
            // Drops whatever was recorded so far, leaving the draws of on_draw alone.
            rec.draws.clear();
            t->on_draw();
            EXPECT_EQ(pictures(rec, *t), c.want) << c.look;
        }
        // The recorder ends with this round of the loop, so the renderer must not keep pointing at
        // it.
        gfx::set_renderer(nullptr);
    }
}

// One frame beside a fire takes 0.1 at distance 0, 0.05 at 192 and nothing from 384 on, in line
// with 0.1 * (1 - distance / 384).
TEST(TileDrawing, AFireMeltsTheSnowOfNearTilesOnly) {
    struct Case {
        double distance;
        double snow_after;
    };
    const Case cases[] = {{192, 0.95}, {0, 0.9}, {384, 1}, {500, 1}};
    for (const Case& c : cases) {
        BoardStage stage(27);
        Tile* t = stage.lay(2, 4, straight);
        t->snow = 1;
        stage.put<TestCampfire>(2, 4, c.distance, 0);
        stage.step();
        EXPECT_NEAR(t->snow, c.snow_after, 1e-9) << c.distance;
    }
    // Two tiles, each with a fire on it. The closed one keeps 0.5 even so; the open one has 0.02,
    // less than the 0.1 a fire takes at that distance, and stops at 0.
    BoardStage stage(27);
    Tile* closed_tile = stage.lay(2, 4, closed);
    closed_tile->snow = 0.5;
    stage.put<TestCampfire>(2, 4);
    Tile* low = stage.lay(3, 4, straight);
    low->snow = 0.02;
    stage.put<TestCampfire>(3, 4);
    stage.step();
    EXPECT_EQ(closed_tile->snow, 0.5) << "a closed tile keeps its snow";
    EXPECT_EQ(low->snow, 0) << "snow never falls below 0";
}

}  // namespace
}  // namespace pelg::board::test
