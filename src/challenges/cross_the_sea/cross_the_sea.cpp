#include "challenges/cross_the_sea/cross_the_sea.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "worlds/ambient.hpp"
#include "worlds/sea/sea_life.hpp"

namespace pelg::challenges {

namespace {

// The sea's path: from the hero's start on the right edge a short way leads to the cross;
// from there a winding arm climbs through the lanes to the sea chest, and a loop runs up
// the right, along the top, down the left and back under the cross. The rows are the lanes.
const BoardLayout board_layout{{
                                   "      ",
                                   "r----7",
                                   "|r---|",
                                   "||   |",
                                   "|L7r-J",
                                   "| ||  ",
                                   "| L+--",
                                   "L--J  ",
                               },
                               5,
                               6};

constexpr double cell = 128, half = 64;
constexpr double row_y(int r) { return half + cell * r; }
constexpr double col_x(int c) { return half + cell * c; }
constexpr int chest_col = 4, chest_row = 2;

// A member of the lanes: its kind, its place, the way it faces or moves (+1 right, -1
// left) and whether it rests for good (its step timer off at creation).
struct LaneCell {
    KindNumber kind;
    double x, y;
    double heading;
    bool rests;
};
constexpr KindNumber shark = kind::challenge_shark, pirate = kind::challenge_pirate, squid = kind::challenge_squid,
                     jewel = kind::challenge_sea_jewel, big = kind::challenge_sea_jewel_big;
constexpr double left = -1, right = 1;
const LaneCell lanes[] = {
    // Row 1, the loop's top: a squid, jewels drifting right and a big one sailing on.
    {squid, col_x(0), row_y(1), left, false},
    {jewel, col_x(2), row_y(1), right, false},
    {jewel, col_x(4), row_y(1), right, false},
    {big, col_x(5), row_y(1), right, false},
    // Row 2, the chest's row: a pirate ship from the right.
    {pirate, col_x(5), row_y(2), left, false},
    // Row 3: sharks from the right, and a big jewel at rest on the arm.
    {shark, col_x(3), row_y(3), left, false},
    {shark, col_x(0), row_y(3), left, false},
    {big, col_x(1), row_y(3), right, true},
    // Row 4: jewels drifting left and a squid swimming to and fro on the loop's side.
    {jewel, col_x(0), row_y(4), left, false},
    {jewel, col_x(1), row_y(4), left, false},
    {jewel, col_x(2), row_y(4), left, false},
    {jewel, col_x(5), row_y(4), left, false},
    {squid, col_x(3), row_y(4), left, false},
    // Row 5: pirate ships from the right among drifting jewels.
    {pirate, col_x(1), row_y(5), left, false},
    {pirate, col_x(5), row_y(5), left, false},
    {jewel, col_x(0), row_y(5), left, false},
    {jewel, col_x(2), row_y(5), left, false},
    {jewel, col_x(3), row_y(5), left, false},
    // Row 6, the cross's row: jewels drifting toward the cross from the left, and a big one
    // at rest on the way from the start.
    {jewel, col_x(-1), row_y(6), right, false},
    {jewel, col_x(0), row_y(6), right, false},
    {jewel, col_x(1), row_y(6), right, false},
    {jewel, col_x(2), row_y(6), right, false},
    {big, col_x(4), row_y(6), right, true},
    // Row 7, the loop's bottom: sharks from the right among drifting jewels.
    {shark, col_x(2), row_y(7), left, false},
    {shark, col_x(5), row_y(7), left, false},
    {jewel, col_x(1), row_y(7), left, false},
    {jewel, col_x(3), row_y(7), left, false},
    {jewel, col_x(4), row_y(7), left, false},
};

std::vector<FieldAccess> cross_the_sea_fields() {
    std::vector<FieldAccess> f = challenge_fields();
    f.push_back(field("stop", &CrossTheSea::stop));
    f.push_back(field("check_jewels", &CrossTheSea::check_jewels));
    f.push_back(field("sea_counter", &CrossTheSea::sea_counter));
    f.push_back(field("shimmer_offset", &CrossTheSea::shimmer_offset));
    return f;
}

std::vector<FieldAccess> lane_fields() {
    return {field("old_x", &SeaLane::old_x),         field("old_y", &SeaLane::old_y),
            field("goal_x", &SeaLane::goal_x),       field("goal_y", &SeaLane::goal_y),
            field("goal_lerp", &SeaLane::goal_lerp), field("hit", &SeaLane::hit),
            field("anim", &SeaLane::anim),           field("img_scale", &SeaLane::img_scale)};
}

template <class T>
bool register_lane() {
    return register_kind<T, Entity>(
        {.groups = {kind::challenge_sea}, .collides = {kind::challenge_player}, .fields = lane_fields()});
}

void add_lanes() {
    ScenePart part;
    part.owner = "challenges";
    part.rank = 1;
    for (const LaneCell& c : lanes) {
        part.layout.push_back(Placement{c.kind, c.x, c.y, 0, [c](Entity& e) {
                                            auto& l = static_cast<SeaLane&>(e);
                                            l.set_heading(c.heading);
                                            if (c.rests) l.set_timer(SeaLane::step_timer, -1);
                                        }});
    }
    part.layout.push_back(Placement{ChallengeSeaChest::kind_number, col_x(chest_col), row_y(chest_row), 0, {}});
    scenes().add_part(scene::challenge08, std::move(part));
}

const bool registered = [] {
    bool ok = register_kind<CrossTheSea, Challenge>({.fields = cross_the_sea_fields()});
    ok = register_group(kind::challenge_sea, "challenge_sea") && ok;
    ok = register_lane<ChallengeShark>() && ok;
    ok = register_lane<ChallengePirate>() && ok;
    ok = register_lane<ChallengeSquid>() && ok;
    ok = register_lane<ChallengeSeaJewel>() && ok;
    ok = register_lane<ChallengeSeaJewelBig>() && ok;
    ok = register_kind<ChallengeBoat, Entity>(
             {.fields = {field("dir", &ChallengeBoat::dir), field("image_id", &ChallengeBoat::image_id),
                         field("image_add", &ChallengeBoat::image_add)}}) &&
         ok;
    ok = register_kind<ChallengeSeaChest, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("active", &ChallengeSeaChest::active), field("bob", &ChallengeSeaChest::bob)}}) &&
         ok;
    add_challenge_scene(scene::challenge08, board_layout, CrossTheSea::kind_number);
    add_lanes();
    return ok;
}();

// The lanes by kind. The shark's picture faces left; the pirate ship's right; the squid
// looks straight out.
const LaneRules shark_rules{.step = 128, .rate = 0.02, .period = 90, .wrap = 128, .hazard = true, .picture_faces = -1};
const LaneRules pirate_rules{.step = 128, .rate = 0.02, .period = 0, .wrap = 256, .hazard = true};
const LaneRules squid_rules{.step = 384, .rate = 0.01, .period = 0, .wrap = 0, .turns = true, .hazard = true};
const LaneRules jewel_rules{.step = 128, .rate = 0.02, .period = 90, .wrap = 128, .worth = 1, .haptic = 26};
const LaneRules big_rules{.step = 128, .rate = 0.02, .period = 0, .wrap = 256, .worth = 5, .haptic = 24};

CrossTheSea* cross_the_sea() { return dynamic_cast<CrossTheSea*>(the_challenge()); }

// Whether a lane that steps on without a pause may start its next step: not once the hero
// has reached the chest, nor once the run is over.
bool lanes_go_on() {
    const CrossTheSea* c = cross_the_sea();
    return c && c->stop == 0 && c->phase != Challenge::phase_over;
}

constexpr const char* jewel_sound = "sfx_collect_jewel";

}  // namespace

const ChallengeRules& cross_the_sea_rules() {
    static const ChallengeRules r{.number = 8,
                                  .scene = scene::challenge08,
                                  .title_key = "WM_challenge08",
                                  .description_key = "CH_challenge08desc",
                                  .sheet = worlds::sea_sheet_1,
                                  .limit_seconds = {90, 85, 80, 72},
                                  .hero_speed = 4,
                                  .swap_cursor = false,
                                  .spawner = false,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

CrossTheSea::CrossTheSea() { rules = &cross_the_sea_rules(); }

void CrossTheSea::on_create() {
    stop = check_jewels = 0;
    sea_counter = shimmer_offset = 0;
    sea_frame_ = 0;
    Challenge::on_create();
    if (const ChallengePlayer* p = the_challenge_player()) rt().create<ChallengeBoat>(p->x, p->y);
}

void CrossTheSea::freeze_lanes() {
    rt().each(kind::challenge_sea, [](Entity& e) { static_cast<SeaLane&>(e).hit = 1; });
}

void CrossTheSea::removals() {
    rt().each(kind::challenge_sea, [](Entity& e) { e.set_timer(SeaLane::step_timer, -1); });
}

void CrossTheSea::on_step() {
    Challenge::on_step();
    // 1. The gulls.
    if (rng().real() < seagull_chance && rt().count(worlds::SeaSeagull::kind_number) < worlds::sea_seagull_cap) {
        const double w = rt().scene_state().width;
        rt().create<worlds::SeaSeagull>(static_cast<double>(rng().whole(0, static_cast<long long>(w))),
                                        rt().view().h + 384);
    }
    // 2. The two sheets, 20 frames each.
    sea_frame_ = (sea_frame_ + 1) % (2 * flip_frames);
    sea_counter = static_cast<double>(sea_frame_) / flip_frames;
    if (sea_frame_ == 0 || sea_frame_ == flip_frames) {
        const double sheet = sea_frame_ == 0 ? worlds::sea_sheet_1 : worlds::sea_sheet_2;
        rt().each<board::Tile>([&](board::Tile& t) { t.sheet = sheet; });
    }
    // 3.
    shimmer_offset += 1;
    // 4. The clock stands from the chest on; the end follows the last of its jewels.
    if (stop == 1 && timer(timer_clock) > 1) {
        set_timer(timer_clock, timer(timer_clock) + 1);
        // The emitter still to spray counts as jewels still to come.
        if (check_jewels == 1 && rt().count(kind::challenge_magnetic_jewel) == 0 && rt().count(kind::item_emitter) == 0)
            set_timer(timer_clock, 1);
    }
}

void CrossTheSea::on_draw() {
    const double w = rt().scene_state().width, h = rt().scene_state().height;
    // Under the tiles: the open water of the cells without a tile, in the ground of the
    // tiles' sheet, then the shimmer over the whole sea, then each tile's own ground.
    if (const auto* first = static_cast<const board::Tile*>(rt().first(board::Tile::kind_number))) {
        const SpriteId sheet = board::tile_sheet_sprite(first->sheet);
        if (sprites().valid(sheet))
            for (double cy = half; cy < h; cy += cell)
                for (double cx = half; cx < w; cx += cell)
                    if (!board::tile_at(cx, cy)) board::draw_ground_under_piece(sheet, first->underlay, -1, 0, cx, cy);
    }
    const SpriteId shimmer = sprites().get("spr_sea_shimmer", 32, 32, 1);
    if (sprites().valid(shimmer)) {
        gfx::draw_set_blend_mode(gfx::Blend::additive);
        gfx::draw_sprite_tiled_area(shimmer, 0, std::fmod(shimmer_offset, 128), 0, 0, 0, w, h);
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    worlds::draw_tile_grounds();
}

// --- the lanes ---

SeaLane::SeaLane(const LaneRules& rules) : lane_(rules) {
    mask = lane_.hazard ? Mask::centred_square(40) : Mask::centred_square(24);
}

ChallengeShark::ChallengeShark() : SeaLane(shark_rules) {}
ChallengePirate::ChallengePirate() : SeaLane(pirate_rules) {}
ChallengeSquid::ChallengeSquid() : SeaLane(squid_rules) {}
ChallengeSeaJewel::ChallengeSeaJewel() : SeaLane(jewel_rules) {}
ChallengeSeaJewelBig::ChallengeSeaJewelBig() : SeaLane(big_rules) {}

void SeaLane::on_create() {
    old_x = goal_x = x;
    old_y = goal_y = y;
    goal_lerp = 1;
    hit = 0;
    anim = 0;
    image_speed = 0;
    visible = true;
    if (lane_.hazard) {
        image_xscale = 1;
        image_index = 0;
        depth = -y;
    } else {
        img_scale = 1;
        sprite_index =
            lane_.worth > 1 ? sprites().get("spr_big_jewel", 16, 16, 8) : sprites().get("spr_jewel", 16, 16, 8);
        const int frames = sprites().valid(sprite_index) ? sprites().info(sprite_index).frames : 1;
        image_index = static_cast<double>(rng().whole(0, std::max(1, frames) - 1));
        depth = -y;
    }
    set_timer(step_timer, lane_.period > 0 ? lane_.period : 1);
}

void ChallengeSquid::on_create() {
    SeaLane::on_create();
    image_xscale = -1;  // so that its first step, turned about, goes right
}

void SeaLane::set_heading(double h) {
    if (lane_.hazard) image_xscale = h < 0 ? -1 : 1;
    else img_scale = h < 0 ? -1 : 1;
}

void SeaLane::on_timer(int n) {
    if (n != step_timer) return;
    if (lane_.turns) image_xscale = -image_xscale;
    old_x = x;
    old_y = y;
    goal_x = x + lane_.step * heading();
    goal_y = y;
    goal_lerp = 0;
    if (lane_.period > 0) set_timer(step_timer, lane_.period);
}

void SeaLane::on_step() {
    if (lane_.hazard) {
        anim = std::fmod(anim + 0.05, 2);
        image_index = std::floor(anim);
    }
    depth = -y;
    if (goal_lerp >= 1 || hit != 0) return;
    goal_lerp = std::min(1.0, goal_lerp + lane_.rate);
    if (goal_lerp > 1 - 1e-9) goal_lerp = 1;
    x = old_x + (goal_x - old_x) * goal_lerp;
    y = old_y + (goal_y - old_y) * goal_lerp;
    if (goal_lerp < 1) return;
    wrap();
    if (lane_.period == 0 && timer(step_timer) < 1 && lanes_go_on()) set_timer(step_timer, 1);
}

void SeaLane::wrap() {
    if (lane_.wrap <= 0) return;
    const double w = rt().scene_state().width;
    if (heading() > 0 && x > w + lane_.wrap) x = -half;
    else if (heading() < 0 && x < -lane_.wrap) x = w + half;
}

void SeaLane::on_collision(Entity& other) {
    if (!alive() || other.kind() != kind::challenge_player) return;
    if (!lane_.hazard) {
        // A jewel: frozen or not, it is taken.
        add_points(lane_.worth);
        audio_play(jewel_sound);
        play_haptic(lane_.haptic);
        destroy();
        return;
    }
    if (hit == 1 || std::hypot(other.x - x, other.y - y) > reach) return;
    if (Challenge* c = the_challenge(); c && c->timer(Challenge::timer_clock) > 1)
        c->set_timer(Challenge::timer_clock, 1);
    hurt_cue(other.x, other.y);
    CrossTheSea::freeze_lanes();
}

void SeaLane::on_draw() {
    if (lane_.hazard) {
        const char* name = kind() == kind::challenge_shark    ? "spr_enemy_shark"
                           : kind() == kind::challenge_pirate ? "spr_enemy_pirate_ship"
                                                              : "spr_enemy_squid";
        const SpriteId s = sprites().get(name, 32, 32, 5);
        gfx::draw_sprite_ext(s, image_index, x, y, image_xscale * lane_.picture_faces, 1, 0, gfx::c_white, 1);
        return;
    }
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, 1);
}

// --- the boat ---

hero::Hero* ChallengeBoat::rider() const { return the_challenge_player(); }

// --- the chest ---

void ChallengeSeaChest::on_create() {
    sprite_index = sprites().get("spr_sea_chest", 32, 32, 6);
    image_speed = 0;
    image_index = 0;
    active = 0;
    bob = 0;
    depth = -y;
}

void ChallengeSeaChest::on_step() {
    depth = -y;
    image_yscale = std::min(1.0, image_yscale + 0.05);
    bob = std::fmod(bob + 0.05, 2);
    if (active == 0) image_index = std::floor(bob);
}

void ChallengeSeaChest::on_collision(Entity& other) {
    if (active != 0 || other.kind() != kind::challenge_player) return;
    auto& hero = static_cast<ChallengePlayer&>(other);
    if (hero.player_height != 0) return;
    active = 1;
    image_index = open_frame;
    image_speed = open_speed;
    audio_play_pitch("sfx_open_chest");
    hero.move_speed = 0;
    if (CrossTheSea* c = cross_the_sea()) c->stop = 1;
    play_haptic(37);
    CrossTheSea::freeze_lanes();
}

void ChallengeSeaChest::on_animation_end() {
    if (active != 1 || !alive()) return;
    loot::emit_items(x, y, kind::challenge_magnetic_jewel, burst, burst_speed, burst_interval);
    rt().create(kind::challenge_magnetic_jewel, x, y);
    if (CrossTheSea* c = cross_the_sea()) c->check_jewels = 1;
    destroy();
}

}  // namespace pelg::challenges
