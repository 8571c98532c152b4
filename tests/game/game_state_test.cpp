/*
 * Checks that the game's state can be reached by name and that those names lead to the right
 * fields. The globals() table and accessors such as caravan_globals() are two views of the same
 * process-wide records, so a test can write through one and read through the other. Tests that
 * play build a Game and step it, while the start-up test resets and registers by hand. The
 * uniqueness test fills tables and records of its own and leaves the shared table alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "state/board_globals.hpp"
#include "state/caravan_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "game/game_state.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "platform/runtime/globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "worlds/common/world_patterns.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::test {
namespace {

TEST(GameState, StartUpValuesByName) {
    // The reset comes before any read, so values left by an earlier test in the same process
    // cannot pass for start-up values.
    reset_game_state();
    register_globals();
    struct Case {
        const char* global;
        double value;
    };
    // An index in the name, as in quest_id[2], reads one element of an array global. Every entry
    // must be a number, because the loop compares number().
    for (const Case c : {Case{"control", 1},
                         Case{"current_room", 15},
                         Case{"savefile", 1},
                         Case{"world_map_id", -4},
                         Case{"music", -1},
                         Case{"lang_num", 4},
                         Case{"difficulty", 2},
                         Case{"screen_height", 1024},
                         Case{"rate_show_time", 54000},
                         Case{"world_speed_start", 0.3},
                         Case{"world_speed_end", 0.4},
                         Case{"tile_sprite", 61},
                         Case{"crossroads", 5},
                         Case{"item_amount", 10},
                         Case{"player", 6},
                         Case{"energy", 6},
                         Case{"max_energy", 6},
                         Case{"player_weapon", 1},
                         Case{"armor_strength", 1},
                         Case{"ability_level_three", 1},
                         Case{"jewels", 300},
                         Case{"arcade_start_level", 15},
                         Case{"arcade_difficulty", 3},
                         Case{"quest_id[2]", -1},
                         Case{"quest_type[0]", 0},
                         Case{"weapon_effects[4]", 0},
                         Case{"stat_crystal_wall_destroyed", 0}}) {
        // A name that is not registered ends the test here, before the next line dereferences the
        // empty optional.
        ASSERT_TRUE(globals().get(c.global)) << c.global;
        EXPECT_EQ(globals().get(c.global)->number(), c.value) << c.global;
    }
    // Grids and lists are checked by size through their typed records; secret_code holds text, so
    // it stays out of the number cases too.
    EXPECT_EQ(plan_globals().level_plan.width(), 100);
    EXPECT_EQ(plan_globals().level_plan.height(), 50);
    EXPECT_EQ(worldmap_globals().world_grid.height(), 160);
    EXPECT_EQ(lifetime_globals().achievement_grid.width(), 35);
    EXPECT_EQ(endless_globals().arcade_enemy_level.width(), 2);
    EXPECT_EQ(levelflow_globals().quest_list.size(), 0);
    EXPECT_EQ(globals().get("secret_code")->text(), "");
}

TEST(GameState, EveryGlobalHasItsOwnName) {
    // A name registered twice would hide one field from the automation interface.
    GlobalTable t;
    FrameGlobals frame;
    InputGlobals input;
    SettingsGlobals settings;
    LanguageGlobals language;
    LifetimeGlobals lifetime;
    BoardGlobals board;
    PlanGlobals plans;
    LevelFlowGlobals levelflow;
    ProgressionGlobals progression;
    CaravanGlobals caravan;
    WorldMapGlobals worldmap;
    EndlessGlobals endless;
    std::size_t listed = 0;
    // Registers a part twice: alone in a fresh table to count its names, then in the table shared
    // by all parts. Parts of 10 and 5 names with one in common would add 15 to listed but leave 14
    // in t.
    auto count = [&](auto& part) {
        GlobalTable one;
        register_globals(one, part);
        listed += one.names().size();
        register_globals(t, part);
    };
    // A new record type needs its own call here, or its names are not compared with the rest.
    count(frame);
    count(input);
    count(settings);
    count(language);
    count(lifetime);
    count(board);
    count(plans);
    count(levelflow);
    count(progression);
    count(caravan);
    count(worldmap);
    count(endless);
    EXPECT_EQ(t.names().size(), listed);
    int counters = 0;
    // Searching back from position 0 can match only at the start of the name, so this is a prefix
    // test that adds 1 or 0.
    for (const auto& n : t.names()) counters += n.rfind("stat_", 0) == 0;
    EXPECT_EQ(counters, 42);
}

TEST(GameState, ScriptWritesReachTheRecord) {
    Game game;
    // Both lines are due at frame 0, so a single step is enough to carry them out.
    game.script("0 set jewels 999\n0 set language fr\n");
    game.step();
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(language_globals().language, "fr");
}

// A script's `set` may give a global any finite real. Every number global set to the
// farthest reals, one after another, while the meadow plays: the game runs on (under the
// sanitizers no conversion of one overflows), and what reads a direction as a whole number
// finds none of its four.
TEST(GameState, EveryNumberGlobalSetToTheFarthestRealsLeavesTheGameRunning) {
    Game game;
    ASSERT_TRUE(game.goto_from_menu(15));
    for (const char* far : {"1e300", "-1e300"}) {
        for (const std::string& name : globals().names()) {
            // The old value is copied before the write so that it can be put back; text globals
            // are skipped.
            const std::optional<Value> was = globals().get(name);
            if (!was || !was->is_number()) continue;
            SCOPED_TRACE(name + " " + far);
            // Globals the save holds to a range refuse it; the others take it.
            globals().set_from_text(name, far);
            // The value stays in place for three frames so that running code meets it. It is then
            // restored and one more frame runs, so each global is tried alone.
            game.step(3);
            globals().set(name, *was);
            game.step();
        }
    }
    for (const char* far : {"1e300", "-1e300"}) {
        SCOPED_TRACE(far);
        // This write has to be accepted, otherwise the checks below would run on the earlier
        // direction.
        ASSERT_TRUE(globals().set_from_text("world_direction", far));
        EXPECT_FALSE(worlds::in_hint_band(384, 200));
        EXPECT_FALSE(worlds::in_hint_band(384, 1300));
    }
}

}  // namespace
}  // namespace pelg::test
