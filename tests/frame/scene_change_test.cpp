/*
 * Steps whole games frame by frame through start-up and scene changes and checks the timing: a
 * fade darkens the picture and holds input, the loading scene 1 stands between the old scene and
 * the target, and input returns once the target has faded in. A change is asked for with
 * load_new_room, and its progress is read from the scene number, the live objects and globals that
 * are reached through free functions, not through the Game. The fixture therefore waits for a
 * settled main menu before a test makes its request. The closing tests need no Game and read the
 * scene tables alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "state/board_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/loading_character.hpp"
#include "frame/scene_change.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/audio/wav.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/platform.hpp"
#include "support/harness.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::test {
namespace {

// The game after start-up, in the main menu with input on.
class SceneChange : public ::testing::Test {
protected:
    Game game;
    void SetUp() override {
        // Scene 2 alone is not enough: at start-up the menu is entered about 20 frames before
        // input returns, and a request made in between would meet the fade still running.
        ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && input_globals().control == 1; }, 200));
    }
    // Frames until the scene is `scene` and input is back.
    int frames_until_arrived(int scene, int limit = 400) {
        // Nothing is stepped if the state already holds, and `limit` comes back if it never does.
        // The fade is part of the condition because a handler may set control to 1 while the
        // change is still under way.
        int n = 0;
        while (n < limit && !(game.rt().scene() == scene && input_globals().control == 1 && !fade_exists())) {
            game.step();
            ++n;
        }
        return n;
    }
};

// The counts add up from here: one step to the loading scene, about 17 to the menu, then exactly
// 20 until control is 1.
TEST(StartUp, LeavesThroughTheLoadingSceneIntoTheMainMenu) {
    Game fresh;
    EXPECT_EQ(fresh.rt().scene(), 0);
    EXPECT_EQ(input_globals().control, 0);  // the fade holds input from the first frame
    fresh.step();
    EXPECT_EQ(fresh.rt().scene(), 1);  // the fade was already dark
    EXPECT_EQ(input_globals().control, 0);
    const auto* f = static_cast<Fade*>(fresh.rt().first(kind::fade));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fade_alpha, 1);
    // The stay is invisible and short, then the menu fades in over 20 frames.
    const auto* figure = fresh.rt().first(kind::loading_character);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->visible);
    int to_menu = 0;
    while (fresh.rt().scene() != 2 && to_menu < 100) {
        fresh.step();
        ++to_menu;
    }
    EXPECT_NEAR(to_menu, 17, 2);
    int to_input = 0;
    while (input_globals().control != 1 && to_input < 100) {
        fresh.step();
        ++to_input;
    }
    EXPECT_EQ(to_input, 20);
}

// Game::drawn() throws when no GL context can be had. The test is then skipped, so that machines
// without graphics can still run the rest.
TEST(StartUp, EachAtlasPageIsDecodedOnceThroughTheSceneChanges) {
    std::unique_ptr<Game> drawn;
    try {
        drawn = std::make_unique<Game>(Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    // Start-up, the loading scene and the main menu, then the meadow and the world map:
    // each change lets the pictures go, and the pages stay loaded all the same.
    ASSERT_TRUE(drawn->goto_from_menu(15));
    // The script line carries the number of the next frame, so the change starts with the first
    // step below.
    drawn->script(std::to_string(drawn->frame() + 1) + " goto 11\n");
    ASSERT_TRUE(drawn->step_until([&] { return drawn->rt().scene() == 11 && input_globals().control == 1; }, 400));
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    ASSERT_NE(gl, nullptr);
    EXPECT_GE(gl->pages_loaded(), 1);
    // Decoding a page again after a change would raise the first count above the second. The check
    // for at least one page keeps 0 == 0 from passing.
    EXPECT_EQ(gl->pages_decoded(), gl->pages_loaded());
}

// If the loading stay and the fade-in last as long as at start-up, about 17 and 20 frames, then
// about 20 of the 57 remain for the fade-out.
TEST_F(SceneChange, AChangeToTheWorldMapTakesAboutFiftySevenFrames) {
    load_new_room(11);
    EXPECT_EQ(frame_globals().next_room, 11);
    const int n = frames_until_arrived(11);
    EXPECT_NEAR(n, 57, 3);
}

// Tries a second request in the same frame and a third five frames into the change. The first
// target must win: had 12 replaced 11, the wait would run to its limit and the scene would be
// wrong.
TEST_F(SceneChange, ASecondRequestDuringAChangeIsDropped) {
    load_new_room(11);
    load_new_room(12);
    EXPECT_EQ(game.rt().count(kind::fade), 1);
    game.step(5);
    load_new_room(12);
    frames_until_arrived(11);
    EXPECT_EQ(game.rt().scene(), 11);
}

TEST_F(SceneChange, ARestartPassesThroughTheLoadingScene) {
    load_new_room(2);
    // The old scene and the target are both 2, so the final number alone would also pass if
    // nothing had happened. Only the flag proves that the scene was left and entered again.
    bool saw_loading = false;
    for (int i = 0; i < 100 && !(game.rt().scene() == 2 && saw_loading && input_globals().control == 1); ++i) {
        game.step();
        saw_loading = saw_loading || game.rt().scene() == 1;
    }
    EXPECT_TRUE(saw_loading);
    EXPECT_EQ(game.rt().scene(), 2);
}

TEST_F(SceneChange, InputStaysOffInEveryFrameOfAChange) {
    load_new_room(11);
    for (int i = 0; i < 50; ++i) {
        // Set again before every step, so a 0 afterwards can only have been written during that
        // step. Switching input off once at the start of the change would not pass.
        input_globals().control = 1;  // a handler of the new scene giving input back early
        game.step();
        // Once the fade is gone nothing has to hold input off, and the 1 set above may stand.
        if (!fade_exists()) break;
        EXPECT_EQ(input_globals().control, 0) << "frame " << i;
    }
}

TEST_F(SceneChange, TheLongScenesShowTheFigureForSeventyToNinetyFrames) {
    load_new_room(15);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 1; }, 40));
    auto* figure = static_cast<LoadingCharacter*>(game.rt().first(kind::loading_character));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->visible);
    // The figure is first seen after the step that entered the scene, so the lower bound leaves
    // room for one frame already counted off.
    EXPECT_GE(figure->timer(0), 69);
    EXPECT_LE(figure->timer(0), 90);
    EXPECT_FALSE(figure->hint_text.empty());
    // Starts at 1 because step_until has already spent one frame in the loading scene. The whole
    // stay is longer than the timer, 98 to 130 frames, as the margins of 28 and 40 below show.
    int stay = 1;
    while (game.rt().scene() == 1 && stay < 300) {
        game.step();
        ++stay;
    }
    EXPECT_GE(stay, 70 + 28);
    EXPECT_LE(stay, 90 + 40);
}

TEST(LoadingHints, EachTargetGetsItsHints) {
    struct Case {
        int target, roll;
        const char* key;
    };
    // For target 15 the general hint number is the roll plus one: roll 0 gives hint01 and roll 13
    // gives hint14. From roll 14 on the target's own hint takes over. An empty key means no hint.
    for (const Case c : {Case{9, 3, ""}, Case{14, 17, "MI_hint00"}, Case{15, 0, "MI_hint01"}, Case{15, 13, "MI_hint14"},
                         Case{15, 14, "MI_hintmeadow"}, Case{32, 17, "MI_hinthorde"}, Case{11, 5, ""}, Case{17, 16, ""},
                         Case{31, 15, "MI_hinttower"}}) {
        EXPECT_EQ(loading_hint_key(c.target, c.roll), c.key) << c.target << " " << c.roll;
    }
    // Before the meadow: fourteen general hints with chance 14 in 18, its own with 4 in 18.
    int own = 0;
    // The comparison adds 1 for each matching roll; those are 14, 15, 16 and 17.
    for (int roll = 0; roll <= 17; ++roll) own += loading_hint_key(15, roll) == "MI_hintmeadow";
    EXPECT_EQ(own, 4);
}

TEST_F(SceneChange, ABossSceneBuildsItsArenaInTheDarkAndGivesInputBackAfterTwentyOneFrames) {
    int arena_builds = 0;
    long long built_at = -1;
    ArenaSetUp* arena = boss_arena(scene::level_forest_boss);
    ASSERT_NE(arena, nullptr);
    // boss_arena returns a pointer into a table that outlives this Game, so the set-up is copied
    // here and put back at the end for the tests that follow. The replacement only counts and does
    // not build the real arena.
    const ArenaSetUp kept = *arena;
    *arena = [&] {
        ++arena_builds;
        built_at = game.frame();
    };
    load_new_room(scene::level_forest_boss);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::level_forest_boss; }, 300));
    const long long start = game.frame();
    EXPECT_EQ(board_globals().progress, 9999);
    int n = 0;
    while (input_globals().control != 1 && n < 100) {
        game.step();
        ++n;
    }
    // One frame more than the 20 of the main menu at start-up.
    EXPECT_EQ(n, 21);
    EXPECT_EQ(arena_builds, 1);
    // The frame number noted inside the step equals the one read right after it, so the arena was
    // built in the very step that entered the scene, before the first of the 21 frames.
    EXPECT_EQ(built_at, start);
    *arena = kept;
}

TEST_F(SceneChange, TheMusicFadesOutOnRequest) {
    audio::Pcm quiet;
    quiet.samples.assign(48000 * 10, 0);
    mixer().add_sound(audio::Mixer::track_name(3), quiet);
    // load_new_room gets only a flag and no voice, so the voice to fade has to be stored here
    // first.
    frame_globals().music = mixer().play_music(3, 0.8, true);
    // A scene that starts no music of its own (the world map, the caravan and the story
    // scenes start their tunes on entry).
    load_new_room(scene::difficulty_select, true);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 1; }, 40));
    // Counted from the arrival in the loading scene. For an even fade from 1 over 90 frames the
    // tolerance of 0.05 is 4.5 frames, so the fade has to begin at about that arrival and not at
    // the request.
    game.step(45);  // half of the 90-frame fade
    EXPECT_NEAR(mixer().voice_gain(static_cast<audio::VoiceId>(frame_globals().music)), 0.5, 0.05);
}

}  // namespace
}  // namespace pelg::test

namespace pelg::test {
namespace {

TEST(StartUp, AnUnsupportedDeviceLanguageStartsInEnglish) {
    // Codes are compared whole and with their case: neither "EN" nor the longer "deu" counts as a
    // known language.
    for (const char* lang : {"pt", "EN", "deu", ""}) {
        Options o;
        o.lang = lang;
        Game game(o);
        EXPECT_EQ(language_globals().language, "en") << lang;
    }
    Options o;
    o.lang = "fr";
    Game game(o);
    EXPECT_EQ(language_globals().language, "fr");
}

TEST(StartUp, OnlyAndroidRegistersTheStoreAndStartsTheVideos) {
    // Android comes first on purpose of the check: calls carried over into the next Game's log
    // would make the other two systems fail.
    for (const char* os : {"android", "ios", "desktop"}) {
        Options o;
        o.os = os;
        Game game(o);
        const auto store = platform_services().log->calls_of("store");
        const auto adverts = platform_services().log->calls_of("adverts");
        const bool android = std::string(os) == "android";
        EXPECT_EQ(!store.empty(), android) << os;
        EXPECT_EQ(!adverts.empty(), android) << os;
    }
}

TEST(StartUp, TheSharedContainersAreReadyAndTheRoutesFilled) {
    // The references are taken before the Game exists, so its construction has to fill these
    // objects in place; replacing them would leave the references behind.
    LifetimeGlobals& g = lifetime_globals();
    FrameGlobals& frame = frame_globals();
    LanguageGlobals& lang = language_globals();
    Game game;
    EXPECT_EQ(g.achievement_grid.width(), 35);
    for (int i = 0; i < 35; ++i) EXPECT_EQ(g.achievement_grid.get(i, 0).number(), 0);
    EXPECT_NE(worldmap_globals().world_grid.get(2, 0).number(), 0);  // the first route's map path
    EXPECT_EQ(frame.next_room, 2);
    EXPECT_FALSE(lang.textfile.size() == 0);
}

}  // namespace
}  // namespace pelg::test

namespace pelg::test {
namespace {

TEST(Scenes, EveryLevelSceneHasOneSwapInputOffTheBoard) {
    for (int scene : {3, 13, 14, 15, 17, 28, 31, 32}) {
        const SceneDef* def = scenes().find(scene);
        ASSERT_NE(def, nullptr) << scene;
        int cursors = 0;
        for (const Placement& p : def->layout)
            if (p.kind == kind::cursor) {
                ++cursors;
                // Every cursor has to lie at this one point, left of and above the origin.
                EXPECT_EQ(p.x, -128);
                EXPECT_EQ(p.y, -128);
            }
        EXPECT_EQ(cursors, 1) << scene;
    }
    for (int scene : {2, 11, 39, 50}) {
        for (const Placement& p : scenes().find(scene)->layout) EXPECT_NE(p.kind, kind::cursor) << scene;
    }
}

// The parts the subsystems add land on declared scenes, and a boss arena makes its
// controller, then its swap input, then its fade, whichever file registered first.
TEST(Scenes, EveryPartLandsOnADeclaredSceneAndTheBossArenasOpenFromBlackLast) {
    EXPECT_TRUE(scenes().undeclared_with_parts().empty());
    for (int n : scenes().numbers()) {
        const bool arena = boss_arena(n) != nullptr;
        std::vector<KindNumber> kinds;
        for (const Placement& p : scenes().find(n)->layout) kinds.push_back(p.kind);
        // The vectors are compared whole, so an arena scene may hold nothing beyond these three,
        // and their order counts as well.
        if (arena) EXPECT_EQ(kinds, (std::vector<KindNumber>{kind::controller, kind::cursor, kind::boss_fade})) << n;
        else EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind::boss_fade), 0) << n;
    }
    // Without this loop the one above would also pass with no arena registered at all, since every
    // scene would take the else branch.
    for (int n : {scene::level_forest_boss, scene::level_ruins_boss, scene::level_sea_boss})
        EXPECT_NE(boss_arena(n), nullptr) << n;
    // A scene takes one arena only: a second registration is refused and reported with false.
    EXPECT_FALSE(add_boss_arena(scene::level_forest_boss));
}

}  // namespace
}  // namespace pelg::test
