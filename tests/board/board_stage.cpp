#include "board/board_stage.hpp"

#include <sstream>

#include "state/board_globals.hpp"
#include "board/board_groups.hpp"
#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/scene.hpp"
#include "support/quiet_scene.hpp"

namespace pelg::board::test {

namespace {
// Each call stands before `&& ok`, so a failed registration does not short-circuit the ones after
// it. Static initialisers cannot report a failure, so the result is kept for the first test below.
const bool kinds_registered = [] {
    bool ok = register_kind<TestHero, Entity>({.groups = {kind::rigid, kind::move}, .fields = walker_fields()});
    ok = register_kind<TestGhost, Entity>({.groups = {kind::move}, .fields = walker_fields()}) && ok;
    ok = register_kind<TestChallengeHero, Entity>({.groups = {kind::move}, .fields = walker_fields()}) && ok;
    ok = register_kind<TestMarker, Entity>({.groups = {kind::move}}) && ok;
    // One list serves the enemy, the boss and the rider, since both members belong to their common
    // base StandIn. It makes the two values reachable by name.
    const auto heights =
        std::vector<FieldAccess>{field("height", &StandIn::height), field("z_speed", &StandIn::z_speed)};
    ok = register_kind<TestEnemy, Entity>({.groups = {kind::rigid, kind::move}, .fields = heights}) && ok;
    ok = register_kind<TestBoss, Entity>({.groups = {kind::rigid, kind::move}, .fields = heights}) && ok;
    ok = register_kind<TestRock, Entity>({.groups = {kind::rigid, kind::move}}) && ok;
    ok = register_kind<TestDenier, Entity>({.groups = {kind::move_deny, kind::move}}) && ok;
    ok = register_kind<TestRider, Entity>({.groups = {kind::swapable, kind::move}, .fields = heights}) && ok;
    ok = register_kind<TestWhirlpool, Entity>({.groups = {kind::rigid, kind::move}}) && ok;
    ok = register_kind<TestIceBlock, Entity>({.groups = {kind::move}}) && ok;
    ok = register_kind<TestCampfire, Entity>({.groups = {kind::move}}) && ok;
    ok = register_kind<TestBridge, Tile>({.fields = {field("on_river", &TestBridge::on_river)}}) && ok;
    ok = register_kind<TestRiver, Entity>({.groups = {kind::move}}) && ok;
    // With Tile as the parent kind, a search for tiles finds these special ones too; tile_at
    // relies on that.
    ok = register_kind<TestIceSheet, Tile>() && ok;
    ok = register_kind<TestStairsDown, Tile>() && ok;
    ok = register_kind<TestStairsUp, Tile>() && ok;
    ok = register_kind<TestLake, Tile>() && ok;
    ok = register_kind<TestCrack, Block>() && ok;
    ok = register_kind<TestController, Entity>({.fields = {field("tile_sprite", &TestController::tile_sprite)}}) && ok;
    return ok;
}();

// Declared at start-up because this is the scene a BoardStage boots into when a test names none.
const bool scene_registered = ::pelg::test::declare_quiet_scene(stage_scene, "board_stage", true);
}  // namespace

TEST(BoardStage, StandInKindsAndSceneAreTheTestsOwn) {
    // A failure here means a kind of the game now holds one of the tests' numbers.
    EXPECT_TRUE(kinds_registered);
    EXPECT_TRUE(scene_registered);
}

BoardPeers stand_in_peers() {
    BoardPeers p;
    p.enemy = TestEnemy::kind_number;
    p.boss = TestBoss::kind_number;
    p.hero = TestHero::kind_number;
    p.ghost = TestGhost::kind_number;
    p.challenge_hero = TestChallengeHero::kind_number;
    p.river = TestRiver::kind_number;
    p.bridge = TestBridge::kind_number;
    p.whirlpool = TestWhirlpool::kind_number;
    p.ice_block = TestIceBlock::kind_number;
    p.ice_sheet = TestIceSheet::kind_number;
    p.campfire = TestCampfire::kind_number;
    p.stairs_down = TestStairsDown::kind_number;
    p.stairs_up = TestStairsUp::kind_number;
    p.ice_lake = TestLake::kind_number;
    p.level_controller = TestController::kind_number;
    p.tower_crack = TestCrack::kind_number;
    return p;
}

// Works back from a part's corner to the point where the whole picture's origin lies, so that `at`
// finds it like an undivided one. With left 0, origin_x 32, art_scale 2 and xscale 1, a part drawn
// at x 0 is recorded at x 64. A picture drawn in several parts leaves one entry for each.
void DrawRecorder::draw_sprite_part(const gfx::SpritePartDraw& d) {
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    gfx::SpriteDraw w;
    w.sprite = d.sprite;
    w.frame = d.frame;
    w.x = d.x - (d.left - info.origin_x) * info.art_scale * d.xscale;
    w.y = d.y - (d.top - info.origin_y) * info.art_scale * d.yscale;
    w.xscale = d.xscale;
    w.yscale = d.yscale;
    w.tint = d.tint;
    w.alpha = d.alpha;
    draws.push_back({w, overlay_, true});
}

// Positions are compared exactly, without tolerance. That suits cell centres, which are whole
// numbers, but a picture that has scrolled by a fraction must be asked for at its precise place.
std::vector<gfx::SpriteDraw> DrawRecorder::at(double x, double y, bool overlay) const {
    std::vector<gfx::SpriteDraw> out;
    for (const Draw& d : draws)
        if (d.overlay == overlay && d.d.x == x && d.d.y == y) out.push_back(d.d);
    return out;
}

BoardStage::BoardStage(int scene, Options options) {
    peers_ = std::make_unique<ScopedBoardPeers>(stand_in_peers());
    GameHooks hooks = game_hooks();
    hooks.first_scene = scene;
    game_ = std::make_unique<pelg::test::Game>(std::move(options), std::move(hooks));
    // Whatever the scene's layout placed stays out of the way.
    game_->rt().deactivate_all();
    // Input and direction are set after the boot, so the scene's own set-up cannot overwrite them.
    input_globals().control = 1;
    board_globals().world_direction = 270;
    // Created after deactivate_all, which would otherwise switch the cursor off with the rest of
    // the scene.
    cursor_ = game_->rt().create<Cursor>(0, 0);
}

BoardStage::~BoardStage() {
    game_.reset();
    peers_.reset();
}

// Cell (1, 3) puts the tile at (192, 320). The result is null when the tile could not be created,
// so callers that go on to use it need to allow for that.
Tile* BoardStage::lay(int column, int row, int kind, double rotation) {
    Tile* t = game_->rt().create<Tile>(cx(column), cy(row));
    if (t) t->set_piece(kind, rotation);
    return t;
}

// Lays 36 tiles with centres from y 192 to y 832. Row 1 is left out because it lies under the
// status band.
void BoardStage::lay_board(int kind, double rotation) {
    for (int r = 2; r <= 7; ++r)
        for (int c = 0; c < 6; ++c) lay(c, r, kind, rotation);
}

void BoardStage::script_from_now(const std::string& lines) {
    std::istringstream in(lines);
    std::string line, out;
    const long long base = game_->frame();
    while (std::getline(in, line)) {
        std::istringstream words(line);
        long long frame = 0;
        // A line that does not begin with a number, such as a blank one, is dropped.
        if (!(words >> frame)) continue;
        std::string rest;
        std::getline(words, rest);
        // At frame 120, "2 move 0 448 960" becomes "122 move 0 448 960". The rest still carries
        // its leading space, so no separator is added.
        out += std::to_string(base + frame) + rest + "\n";
    }
    game_->script(out);
}

// Runs two frames more than the drag's length, 6 for the default of 4, so the release is handled
// before the call returns.
void BoardStage::drag(int c1, int r1, int c2, int r2, int frames) {
    std::ostringstream s;
    s << "0 drag " << cx(c1) << " " << cy(r1) << " " << cx(c2) << " " << cy(r2) << " " << frames;
    script_from_now(s.str());
    step(frames + 2);
}

// Sends no release, so the finger stays down until `release` is called. This call, `move_to` and
// `release` each run one frame, and the world may scroll during it.
void BoardStage::press(int column, int row) {
    std::ostringstream s;
    s << "0 press 0 " << cx(column) << " " << cy(row);
    script_from_now(s.str());
    step();
}

// Jumps to the cell in a single frame, without the points between that a drag passes through.
void BoardStage::move_to(int column, int row) {
    std::ostringstream s;
    s << "0 move 0 " << cx(column) << " " << cy(row);
    script_from_now(s.str());
    step();
}

// The release carries its own position, so it can end over a different cell from the last move.
void BoardStage::release(int column, int row) {
    std::ostringstream s;
    s << "0 release 0 " << cx(column) << " " << cy(row);
    script_from_now(s.str());
    step();
}

}  // namespace pelg::board::test
