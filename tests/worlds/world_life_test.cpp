// The worlds' life beside the level controller, in the level scenes themselves: the level
// clock, the shake, the ambient spawns (their chances, places and caps), the water and sky
// cycles that must meet their whole values, the tower's input gate, the tutorial's lesson
// texts, the endless run's biome, the Horde's smoke kept under the status band, and every
// level scene drawing its own ground.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art/art_support.hpp"
#include "board/board_globals.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "endless/endless_stages.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game.hpp"
#include "frame/message_box.hpp"
#include "frame/text.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/services.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "worlds/cave/cave_life.hpp"
#include "worlds/ruins/ruins_life.hpp"
#include "worlds/sea/sea_life.hpp"
#include "worlds/secret_lake/secret_lake_life.hpp"
#include "worlds/snowfield/snowfield_life.hpp"
#include "worlds/swamp/swamp_life.hpp"
#include "worlds/tower/tower_life.hpp"

namespace pelg::worlds::test {
namespace {

using board::Controller;

// A game booted straight into a level scene.
std::unique_ptr<pelg::test::Game> level_scene(int scene, Options options = {}) {
    // The default hooks are kept and only the first scene is replaced, so the rest of the game
    // starts as usual. Each call builds its own game, which is torn down when the caller's pointer
    // goes out of scope.
    GameHooks hooks = game_hooks();
    hooks.first_scene = scene;
    return std::make_unique<pelg::test::Game>(std::move(options), std::move(hooks));
}

// A missing or non-numeric field gives -12345 instead of throwing. In the endless fog check a
// missing field would then fail by itself: before would be -12345, the expected value fmod(-12343,
// 128) is -55, and the field would still read -12345.
double field_of(const Entity& e, std::string_view name) {
    const auto v = e.get_field(name);
    return v && v->is_number() ? v->number() : -12345;
}

// ---------------------------------------------------------------- the clock and the shake

TEST(LevelClock, CountsOnlyTheFramesWithInputOn) {
    auto game = level_scene(scene::level_horde);
    game->step(3);
    ASSERT_NE(board::controller(), nullptr);
    // Input is switched on by hand and the start time is read only after the warm-up frames, so
    // the checks count from a known point and not from zero.
    frame_globals().control = 1;
    const double start = levelflow_globals().stat_level_time;
    game->step(30);
    EXPECT_EQ(levelflow_globals().stat_level_time, start + 30);
    frame_globals().control = 0;
    game->step(30);
    EXPECT_EQ(levelflow_globals().stat_level_time, start + 30) << "the clock stands while input is off";
    frame_globals().control = 1;
    // One more frame with input on gives start + 31, not start + 61: the 30 held frames are not
    // made up afterwards.
    game->step();
    EXPECT_EQ(levelflow_globals().stat_level_time, start + 31);
}

// Timer 0 is set to 6, so the five frames in the loop all fall before it fires, and the two after
// it carry the count to seven, past the firing, when the angle must be exactly 0 again.
TEST(LevelClock, TheShakeTiltsTheViewWhileTimerZeroRunsAndSetsItBackWhenItFires) {
    auto game = level_scene(scene::level_horde);
    game->step(3);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    c->set_timer(0, 6);
    bool tilted = false;
    for (int i = 0; i < 5; ++i) {
        game->step();
        const double a = game->rt().view().angle;
        EXPECT_GE(a, -1);
        EXPECT_LT(a, 1);
        // A single shaken frame may happen to have an angle of 0, so the frames are gathered with
        // "or" and at least one of the five must be tilted.
        tilted = tilted || a != 0;
    }
    EXPECT_TRUE(tilted);
    game->step(2);
    EXPECT_EQ(game->rt().view().angle, 0);
}

// ---------------------------------------------------------------- ambient spawns

struct SpawnCase {
    int scene;
    const char* kind;
    double chance;  // per frame
    int cap;        // at most this many at a time, 0 for none
    // How the switch in the test judges a place: side_edge is 40 outside the left or right end of
    // the scene, anywhere is a whole-numbered x up to the scene's width, over_view is 40 or more
    // inside the sides and above the view's bottom, below_view is 384 under that bottom.
    enum Place { side_edge, anywhere, over_view, below_view } place;
    // Kinds that make the same ambient kind close by themselves (the cave's crystals and
    // stones glint too); what appears this near one of them is theirs, not the world's.
    std::vector<const char*> makers_nearby = {};
    // Compared with the x and y distances separately, so it is half the side of a square around
    // the maker and not the radius of a circle.
    double maker_reach = 64;
};

// A world with two ambient kinds takes two rows, as the swamp does, and is booted once for each.
// Rows that leave out the last two members have no makers to exclude.
const SpawnCase spawn_cases[] = {
    {scene::level_meadow, "butterfly", 1.0 / 101, 0, SpawnCase::side_edge},
    {scene::level_tutorial, "butterfly", 1.0 / 101, 0, SpawnCase::side_edge},
    {scene::level_dark_forest, "forest_firefly", 0.006, 0, SpawnCase::side_edge},
    {scene::level_cave,
     "cave_sparkle",
     0.005,
     0,
     SpawnCase::anywhere,
     {"cave_big_crystal", "cave_crystal", "cave_stone", "cave_stone_e"}},
    {scene::level_graveyard, "graveyard_rain_splash", 0.4, 0, SpawnCase::over_view},
    {scene::level_swamp, "swamp_mist", 0.05, 0, SpawnCase::over_view},
    {scene::level_swamp, "swamp_dragonfly", 0.005, 2, SpawnCase::side_edge},
    {scene::level_sea, "sea_seagull", 0.001, 3, SpawnCase::below_view},
};

TEST(AmbientSpawns, EachWorldSpawnsItsKindsAtTheirChancePlaceAndCap) {
    // Long enough for the rare kinds to appear: at 0.005 a frame about 12.5 are expected, and at
    // the seagull's 0.001 about 2.5.
    constexpr int frames = 2500;
    for (const SpawnCase& sc : spawn_cases) {
        SCOPED_TRACE(testing::Message() << "scene " << sc.scene << ", " << sc.kind);
        auto game = level_scene(sc.scene);
        game->step(2);
        const KindNumber k = kind_number(sc.kind);
        ASSERT_NE(k, no_kind);
        // Places are measured against the scene's width across but the view's height down, so the
        // two sizes come from different sources.
        const double w = game->rt().scene_state().width, h = game->rt().view().h;
        std::set<std::uint64_t> seen;
        int made = 0, most = 0;
        for (int f = 0; f < frames; ++f) {
            game->step();
            int now = 0;
            // The count for this frame takes in every living instance, also those already seen and
            // those made by a nearby maker, so the cap is held against all of them.
            game->rt().each(k, [&](Entity& e) {
                ++now;
                // insert reports false for an id already in the set, so an instance is judged only
                // on the first frame it is met. Later frames, when it has moved away from where it
                // was made, do not count it again or test its place.
                if (!seen.insert(e.id().v).second) return;
                for (const char* maker : sc.makers_nearby) {
                    const KindNumber m = kind_number(maker);
                    // A maker name that is not a registered kind is passed over, which leaves the
                    // spawn counted as the world's own.
                    if (m == no_kind) continue;
                    bool near = false;
                    game->rt().each(m, [&](Entity& o) {
                        near =
                            near || (std::fabs(o.x - e.x) <= sc.maker_reach && std::fabs(o.y - e.y) <= sc.maker_reach);
                    });
                    // Leaves the callback for this instance only. Its id is already in the set, so
                    // it stays uncounted even if it later drifts out of the maker's reach.
                    if (near) return;
                }
                ++made;
                // Where it was made, less the one step it has taken since.
                const double x = e.xprevious, y = e.yprevious;
                switch (sc.place) {
                case SpawnCase::side_edge:
                    // The 8 pixels of tolerance leave room for the movement of the first step. The
                    // two accepted places are x near -40 and x near w + 40.
                    EXPECT_TRUE(std::fabs(x + 40) < 8 || std::fabs(x - (w + 40)) < 8) << x;
                    EXPECT_GE(y, 40);
                    EXPECT_LT(y, h - 40);
                    break;
                case SpawnCase::anywhere:
                    EXPECT_EQ(x, std::floor(x));
                    EXPECT_LE(x, w);
                    break;
                case SpawnCase::over_view:
                    EXPECT_GE(x, 40);
                    EXPECT_LT(x, w - 40);
                    EXPECT_LT(y, h);
                    break;
                case SpawnCase::below_view:
                    EXPECT_NEAR(y, h + 384, 8);
                    break;
                }
            });
            most = std::max(most, now);
        }
        // A full cap holds back further spawns, so the total made cannot be compared with the
        // chance. Capped kinds are held to the cap and, below, to having appeared at all.
        if (sc.cap > 0) {
            EXPECT_LE(most, sc.cap);
        } else {
            // Uncapped: the number made follows the chance (well within a factor of two).
            const double expected = sc.chance * frames;
            // For the meadow's butterflies the expected number is 2500 / 101, about 24.75, so 13
            // to 39 pass. For the rain splashes it is 1000, so 501 to 1599 pass.
            EXPECT_GT(made, expected * 0.5);
            EXPECT_LT(made, expected * 1.6);
        }
        EXPECT_GT(made, 0);
    }
}

// At the butterfly's chance of 1 in 101, 600 frames would make about six, so a scene that wrongly
// ran the meadow's life would be likely to show it.
TEST(AmbientSpawns, ScenesWithoutAmbienceSpawnNothing) {
    for (int scene : {scene::level_horde, scene::level_forest_boss}) {
        SCOPED_TRACE(scene);
        auto game = level_scene(scene);
        game->step(600);
        for (const char* k : {"butterfly", "cave_sparkle", "forest_firefly", "swamp_mist", "sea_seagull",
                              "graveyard_rain_splash", "tower_cloud"})
            EXPECT_EQ(game->rt().count(kind_number(k)), 0) << k;
    }
}

// ---------------------------------------------------------------- chances and looks by difficulty

TEST(WorldTables, LightsFiresSkyAndDarknessFollowTheirTables) {
    struct Row {
        double difficulty, light, fire;
    };
    // The last two rows are difficulties outside the table. Both 0 and 2.5 give 0, which shows
    // that values between entries are neither rounded nor interpolated.
    const Row rows[] = {{1, 1.5, 0.1}, {2, 1.25, 0.15}, {3, 1, 0.2}, {4, 0.6, 0.3}, {0, 0, 0}, {2.5, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.difficulty);
        EXPECT_EQ(cave_light_scale(r.difficulty, false), r.light);
        EXPECT_EQ(cave_light_scale(r.difficulty, true), 1) << "the endless cave always lights 1";
        EXPECT_EQ(ruins_fire_percent(r.difficulty, false), r.fire);
        // With the endless flag set the difficulty is ignored: even the rows for 0 and 2.5 give
        // 0.2.
        EXPECT_EQ(ruins_fire_percent(r.difficulty, true), 0.2);
    }
    EXPECT_EQ(tower_sky(0), gfx::make_colour_rgb(0, 255, 255));
    EXPECT_EQ(tower_sky(15), gfx::make_colour_rgb(0, 0, 128));
    EXPECT_EQ(tower_sky(30), gfx::make_colour_rgb(0, 0, 128)) << "held at navy";
    EXPECT_EQ(snowfield_darkness(0, 40), 0);
    // Darkness is half the share of the plan that is done: 20 / 40 * 0.5 = 0.25, reaching 0.5 at
    // the end. A plan of 0 has to be handled apart, since the share would divide by zero.
    EXPECT_EQ(snowfield_darkness(20, 40), 0.25);
    EXPECT_EQ(snowfield_darkness(40, 40), 0.5);
    EXPECT_EQ(snowfield_darkness(10, 0), 0) << "no plan: no darkness";
}

TEST(CaveDarkness, TheHeroLightsTheCaveAtTheDifficultysScale) {
    auto game = level_scene(scene::level_cave);
    game->step(3);
    frame_globals().difficulty = 4;
    Entity* hero = game->rt().first(kind::player);
    ASSERT_NE(hero, nullptr);
    const std::vector<CaveLight> lights = cave_lights(cave_light_scale(4, false));
    ASSERT_EQ(lights.size(), 1u) << "only the hero gives light here";
    EXPECT_EQ(lights[0].x, hero->x);
    // The light is centred 8 pixels above the hero's own position, not on it.
    EXPECT_EQ(lights[0].y, hero->y - 8);
    EXPECT_EQ(lights[0].scale, 0.6);
    EXPECT_EQ(lights[0].strength, 1);
    auto* life = board::controller()->life<CaveLife>();
    ASSERT_NE(life, nullptr);
    EXPECT_TRUE(gfx::surface_exists(life->darkness)) << "made with the scene";
}

// ---------------------------------------------------------------- cycles in whole frames

TEST(WaterCycles, TheSwampsWaterMeetsItsWholeValuesEveryCycle) {
    auto game = level_scene(scene::level_swamp);
    game->step(2);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    // A separate life is stepped by hand instead of the scene's own, so f counts exactly the steps
    // taken since start and the frame numbers below can be checked without an offset.
    SwampLife swamp;
    swamp.start(*c, board::LifeStart::endless_stage);
    // 25 cycles of 40 frames. Adding a small decimal step over and over can drift off whole
    // numbers in binary, and the exact comparisons on frames 20 and 40 of each cycle would catch
    // that drift.
    for (int f = 1; f <= 40 * 25; ++f) {
        swamp.step(*c);
        if (f % 40 == 0) {
            ASSERT_EQ(swamp.image_add, 0) << "frame " << f;
        }
        if (f % 40 == 20) {
            ASSERT_EQ(swamp.image_add, 1) << "frame " << f;
        }
        ASSERT_GE(swamp.image_add, 0);
        ASSERT_LT(swamp.image_add, 2);
    }
    // The fog moves 0.5 a step and wraps at 128: 1000 steps make 500, less three wraps of 128,
    // which leaves 116.
    EXPECT_EQ(swamp.fog_x, std::fmod(0.5 * 1000, 128));
}

TEST(WaterCycles, TheSeaBoardFlipsSheetsEveryTwentyFramesForAsLongAsItRuns) {
    auto game = level_scene(scene::level_sea);
    game->step(2);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(game->rt().count(board::Tile::kind_number), 0);
    SeaLife sea;
    sea.start(*c, board::LifeStart::endless_stage);
    // Collects the distinct sheets in use over the whole board. Comparing with a set of one value
    // proves that every tile has changed together, with none left on the other sheet.
    auto sheets = [&] {
        std::set<double> s;
        game->rt().each<board::Tile>([&](board::Tile& t) { s.insert(t.sheet); });
        return s;
    };
    // The game itself is not stepped in this loop, so only this life turns the tiles over. The
    // second sheet is due on frames 20, 60, 100 and so on, the first on 40, 80, 120.
    for (int f = 1; f <= 40 * 30; ++f) {
        sea.step(*c);
        if (f % 40 == 20) {
            ASSERT_EQ(sheets(), std::set<double>{sea_sheet_2}) << "frame " << f;
        }
        if (f % 40 == 0) {
            ASSERT_EQ(sheets(), std::set<double>{sea_sheet_1}) << "frame " << f;
        }
    }
    // The shift grows by 1 a step and has not wrapped after 1200 steps.
    EXPECT_EQ(sea.sea_shift_x, 1200);
}

TEST(WaterCycles, TheSecretLakeShowsItsPicturesOnTheirFrames) {
    auto game = level_scene(scene::level_secret_boss);
    game->step(2);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    SecretLakeLife lake;
    lake.start(*c, board::LifeStart::own_scene);
    // Gives the index of the one visible background among the first three, or -1 when none or
    // several are visible, so two pictures shown at once fail the check too.
    auto shown = [&] {
        int n = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (game->rt().scene_state().backgrounds[static_cast<std::size_t>(i)].visible) {
                n = i;
                ++count;
            }
        return count == 1 ? n : -1;
    };
    struct Seen {
        int frame, picture;
    };
    // The pairs 69 and 70, and 129 and 130, stand on either side of a change. Frames 10, 130 and
    // 250 show the same picture, as do 20 and 140, which fits a cycle of 120 frames.
    const Seen seen[] = {{10, 1}, {20, 2}, {69, 2}, {70, 1}, {90, 0}, {129, 0}, {130, 1}, {140, 2}, {250, 1}};
    int f = 0;
    for (const Seen& s : seen) {
        // Steps on from the previous entry without restarting the life, so the frames in the table
        // must be in rising order.
        while (f < s.frame) {
            lake.step(*c);
            ++f;
        }
        EXPECT_EQ(shown(), s.picture) << "frame " << f;
    }
}

// ---------------------------------------------------------------- the tower

TEST(TowerFloors, TheFloorNeverScrollsAndInputWaitsWhileCracksSpread) {
    auto game = level_scene(scene::level_tower);
    ASSERT_TRUE(game->pass_level_start()) << "the quest preview holds the floor until it is tapped away";
    board_globals().progress = 0;
    game->step(3);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    // Speed and input are both set to 1 first, so the zeros found after one step must have been
    // written by the floor.
    c->world_speed = 1;
    frame_globals().control = 1;
    c->set_timer(2, 5);
    game->step();
    EXPECT_EQ(c->world_speed, 0);
    EXPECT_EQ(frame_globals().control, 0) << "input off while the spreading waits";
    // With the step above this makes nine, past the five set on timer 2, so the timer has fired by
    // now.
    game->step(8);
    EXPECT_EQ(frame_globals().control, 1) << "the floor has no cracks: input comes back once timer 2 has fired";
    frame_globals().control = 0;  // another hold (a fade's) is not lifted by the floor
    game->step(5);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(game->rt().count(kind_number("tower_cloud")), 0) << "floor index 0 makes no clouds";
}

// The open air above the tower's floor is a banded sky of the blue ramp, palest on the
// floor's edge, darker upward and darker on higher floors: never one flat colour.
TEST(TowerFloors, TheAirAboveTheFloorIsABandedSkyThatDarkensAsTheFloorsRise) {
    struct Sky {
        int horizon_blue, top_blue;
    };
    const auto sky_at = [](double progress) -> Sky {
        auto game = level_scene(scene::level_tower, pelg::test::Game::drawn());
        game->pass_level_start();
        board_globals().progress = progress;
        game->step(2);
        pelg::test::TempDir dir;
        const std::string file = dir.file("sky.png");
        // A picture that cannot be saved or read gives -1, which no real pixel can, since the
        // packed colours start at 0.
        if (!gfx::screen_save(file)) return {-1, -1};
        art_test::Picture p;
        if (!art_test::read_png(file, p)) return {-1, -1};
        // Green goes in the high byte and blue in the low one, so comparing two samples compares
        // green first and blue only on a tie; red is left out. The palest blue packs to 232 * 256
        // + 255 = 59647. The sample at y 248 is by the horizon, the one at y 136 near the top.
        return {p.at(300, 248).b + 256 * p.at(300, 248).g, p.at(300, 136).b + 256 * p.at(300, 136).g};
    };
    Sky first{}, high{};
    try {
        first = sky_at(0);
        high = sky_at(15);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_GE(first.horizon_blue, 0) << "the frame could not be read";
    EXPECT_EQ(first.horizon_blue, 0xff + 256 * 0xe8) << "the first floor's horizon is the palest blue (c8e8ff)";
    EXPECT_LT(first.top_blue, first.horizon_blue) << "the sky darkens upward";
    EXPECT_LT(high.horizon_blue, first.horizon_blue) << "a higher floor has a darker sky";
    EXPECT_LT(high.top_blue, first.top_blue);
}

// ---------------------------------------------------------------- the tutorial's lessons

TEST(TutorialLessons, TheFirstLessonShowsAndTheSecondRowTakesItAway) {
    auto game = level_scene(scene::level_tutorial);
    game->step(3);
    board_globals().progress = 0;
    game->step();
    ASSERT_EQ(game->rt().count(MessageBox::kind_number), 1);
    auto* box = static_cast<MessageBox*>(game->rt().first(MessageBox::kind_number));
    // The expected text goes through the same lookup and conversion as the box's, so the check
    // follows the text table instead of repeating its wording.
    EXPECT_EQ(box->text, convert_string(text_get("TU_king10")));
    EXPECT_EQ(box->width, 8);
    EXPECT_EQ(box->height, 3);
    EXPECT_EQ(box->x, 160);
    EXPECT_DOUBLE_EQ(box->y, 0.82 * game->rt().view().h);
    game->step(5);
    EXPECT_EQ(game->rt().count(MessageBox::kind_number), 1) << "one box at a time";
    board_globals().progress = 2;
    game->step();
    EXPECT_EQ(game->rt().count(MessageBox::kind_number), 0);
    board_globals().progress = 21;
    game->step();
    ASSERT_EQ(game->rt().count(MessageBox::kind_number), 1);
    // The box has to be fetched again: the first one was removed at progress 2, and the old
    // pointer must not be used after that.
    box = static_cast<MessageBox*>(game->rt().first(MessageBox::kind_number));
    EXPECT_EQ(box->text, convert_string(text_get("TU_king19")));
}

// ---------------------------------------------------------------- the endless run

TEST(EndlessBiomes, TheBiomeBeingPlayedRunsItsWorldsLife) {
    auto game = level_scene(scene::level_arcade);
    game->step(3);
    Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    auto* stages = c->life<endless::EndlessStages>();
    ASSERT_NE(stages, nullptr);
    // The biome is picked by the current room, so writing the room number is enough to change
    // which life runs, without entering another scene.
    frame_globals().current_room = scene::level_swamp;
    ASSERT_NE(stages->stage_life<SwampLife>(), nullptr);
    EXPECT_EQ(stages->biome_life(), stages->stage_life<SwampLife>());
    // The fog is read from the controller by field name, not from the swamp life directly, so this
    // also checks that the controller passes on the field.
    const double before = field_of(*c, "fog_x");
    game->step(4);
    // Four steps of 0.5 make 2, taken modulo 128 in case the fog wraps meanwhile: from 127 it
    // would come to 1.
    EXPECT_EQ(field_of(*c, "fog_x"), std::fmod(before + 2, 128)) << "the swamp's fog drifts in the swamp biome";
    frame_globals().current_room = scene::level_tower;
    EXPECT_EQ(stages->biome_life(), nullptr) << "the tower biome keeps no ambience";
    game->step(4);
    EXPECT_EQ(field_of(*c, "fog_x"), std::fmod(before + 2, 128)) << "and the swamp's stands still";
}

// ---------------------------------------------------------------- the developer keys

TEST(LevelDeveloperKeys, WAsksForTheWeaponOnTheDesktopAndDoesNothingOnAPhone) {
    for (const char* os : {"desktop", "android"}) {
        SCOPED_TRACE(os);
        Options options;
        options.os = os;
        auto game = level_scene(scene::level_horde, options);
        game->step(3);
        progression_globals().player_weapon = 1;
        // The answer is queued before the key is pressed, so it is waiting when the desktop's
        // dialog asks. On the phone the weapon must keep the 1 set above.
        platform_services().dialogs->push_text_answer("7");
        // The script line is stamped with the current frame, and two steps are then run so that
        // the key press is taken and acted on.
        game->script(std::to_string(game->frame()) + " key W\n");
        game->step(2);
        EXPECT_EQ(progression_globals().player_weapon, std::string_view(os) == "desktop" ? 7 : 1);
    }
}

// ---------------------------------------------------------------- the Horde and the ground

TEST(HordeSmoke, InTheSidewaysWorldsNoPuffReachesOverTheStatusBand) {
    for (int scene : {scene::level_forest, scene::level_ruins, scene::level_desert}) {
        SCOPED_TRACE(scene);
        auto game = level_scene(scene);
        int puffs = 0;
        for (int f = 0; f < 200; ++f) {
            game->step();
            Entity* e = game->rt().first(board::EvilHorde::kind_number);
            // Frames before the Horde or its smoke exists are passed over. The count after the
            // loop makes sure the checks were really reached.
            if (!e) continue;
            const auto& smoke = static_cast<board::EvilHorde*>(e)->smoke();
            if (!smoke.exists()) continue;
            for (const gfx::Particle& p : gfx::particles().particles(smoke.system)) {
                if (p.x < -300) continue;  // born where the smoke waits before the Horde takes its edge
                ++puffs;
                // The particle's y is its centre and 64 is half its height, so its top edge must
                // be at 128 or lower: a centre at 192 just passes.
                ASSERT_GE(p.y - 64, 128) << "a puff (128 pixels high) over the status band";
                ASSERT_EQ(p.angle, 0) << "puffs stand upright";
            }
        }
        // Puffs are counted anew on each frame, so one that lives for ten frames adds ten to this
        // number.
        EXPECT_GT(puffs, 100) << "the smoke is dense";
    }
}

// The share of pure black pixels over the play area of a drawn frame of a level scene.
double black_share(int scene) {
    std::unique_ptr<pelg::test::Game> game;
    game = level_scene(scene, pelg::test::Game::drawn());
    game->step(40);
    pelg::test::TempDir dir;
    const std::string file = dir.file("ground.png");
    if (!gfx::screen_save(file)) return -1;
    art_test::Picture p;
    if (!art_test::read_png(file, p)) return -1;
    // Every fifth pixel is sampled both ways: 154 columns by 152 rows, 23408 samples. The 0.02
    // limit in the test below therefore allows 468 black ones.
    int black = 0, all = 0;
    for (int y = 140; y < 900; y += 5)
        for (int x = 0; x < 768; x += 5) {
            const auto px = p.at(x, y);
            black += (px.r == 0 && px.g == 0 && px.b == 0) ? 1 : 0;
            ++all;
        }
    return static_cast<double>(black) / all;
}

TEST(LevelGround, TheSeaTheHordeAndTheTowerDrawTheirOwnGround) {
    for (int scene : {scene::level_sea, scene::level_horde, scene::level_tower, scene::level_meadow}) {
        SCOPED_TRACE(scene);
        double share = 0;
        try {
            share = black_share(scene);
        } catch (const std::runtime_error& e) {
            // Skipping returns from the whole test, so the remaining scenes are not tried once
            // drawing has failed to start.
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        ASSERT_GE(share, 0) << "the frame could not be read";
        EXPECT_LT(share, 0.02) << "the ground between the paths shows";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
