// Drawing never throws the game's dice: a graveyard level played with its frames drawn and
// without ends in the same state, and each thing whose look flickers or trembles at random
// draws that from a generator of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bosses/horde/horde_last_parts.hpp"
#include "challenges/in_the_light/in_the_light.hpp"
#include "challenges/secret_challenge/secret_challenge.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "story/tower_end.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"
#include "support/temp_dir.hpp"
#include "worlds/graveyard/graveyard_objects.hpp"
#include "worlds/tower/tesla_coil_ball_and_spark.hpp"

namespace pelg::worlds::test {
namespace {

using pelg::test::Game;
using pelg::test::TempDir;

// What a stretch of play leaves that the game's dice decide.
struct Outcome {
    std::uint64_t next_die = 0;  // the generator's next throw
    std::vector<double> hero;    // where the hero stands, his health and the level's progress
    int entities = 0;
    std::vector<double> tiles;  // every tile's piece and turn, in the order they were made
};

Outcome play_graveyard(bool draw) {
    TempDir dir;
    Options o;
    o.data_dir = dir.path().string();
    o.seed = 3;
    Game game(o);
    EXPECT_TRUE(game.goto_from_menu(scene::level_graveyard));
    Runtime& rt = game.rt();
    rt.draw_enabled = draw;
    progression_globals().player_armor = 20;  // the shining armor, with its glints
    hero::Hero* h = hero::the_hero();
    EXPECT_NE(h, nullptr);
    if (!h) return {};
    // A lamppost lit in front of the hero and a strike now and then beside him.
    auto* lamp = rt.create<GraveyardLamppost>(h->x + 256, h->y - 256);
    for (int n = 0; n < 300; ++n) {
        if (n % 100 == 0) {
            lamp->image_index = 1;
            lamp->set_timer(0, GraveyardLamppost::lit_frames);
        }
        if (n % 40 == 0) rt.create<GraveyardLightning>(h->x - 256, h->y - 128)->length = 6;
        game.step();
    }
    Outcome out;
    out.next_die = rng().next_u64();
    if ((h = hero::the_hero())) out.hero = {h->x, h->y};
    out.hero.push_back(progression_globals().energy);
    out.hero.push_back(game.global("progress").number());
    rt.each_entity([&](Entity&) { ++out.entities; });
    rt.each(kind::tile, [&](Entity& e) {
        out.tiles.push_back(e.image_index);
        out.tiles.push_back(e.image_angle);
    });
    return out;
}

TEST(DrawingDice, AGraveyardLevelPlayedWithAndWithoutDrawingEndsInTheSameState) {
    const Outcome drawn = play_graveyard(true);
    const Outcome undrawn = play_graveyard(false);
    EXPECT_EQ(drawn.next_die, undrawn.next_die);
    EXPECT_EQ(drawn.hero, undrawn.hero);
    EXPECT_EQ(drawn.entities, undrawn.entities);
    EXPECT_EQ(drawn.tiles, undrawn.tiles);
    EXPECT_FALSE(drawn.tiles.empty());
}

// ---------------------------------------------------------------- one thing at a time

constexpr int kQuietScene = 1993;
const bool quiet_scene_registered = pelg::test::declare_quiet_scene(kQuietScene, "drawing_dice_test");

struct DrawCase {
    const char* name;
    // Makes the thing in the look that throws at random when drawn.
    std::function<Entity*(Runtime&)> make;
};

// Makes a T at (x, y) and puts it in its look by `set`.
template <class T, class F>
std::function<Entity*(Runtime&)> made(double x, double y, F set) {
    return [=](Runtime& rt) -> Entity* {
        T* e = rt.create<T>(x, y);
        set(*e);
        return e;
    };
}

TEST(DrawingDice, ThingsThatFlickerWhenDrawnThrowOnlyTheirOwnDice) {
    auto lit = [](Entity& e) { e.image_index = 1; };
    auto long_bolt = [](auto& e) { e.length = 6; };
    const DrawCase cases[] = {
        {"a lit graveyard lamppost", made<GraveyardLamppost>(384, 512, lit)},
        {"a lit lamppost of the light challenge", made<challenges::ChallengeLamp>(384, 512, lit)},
        {"a graveyard strike", made<GraveyardLightning>(384, 900, long_bolt)},
        {"a strike of the ghost challenge", made<challenges::ChallengeLightning>(384, 900, long_bolt)},
        {"a lit tesla ball", made<TowerTeslaBall>(384, 512, lit)},
        {"the tower's sword coming out", made<story::TowerSword>(384, 512, [](auto& e) { e.move_out = 1; })},
        {"the Horde's crystal gathering", made<bosses::horde::HordeCrystal>(384, 512, [](auto& e) { e.phase = 0; })},
        {"the Horde's crystal absorbing", made<bosses::horde::HordeCrystal>(384, 512, [](auto& e) { e.phase = 2; })},
        {"the hero in the shining armor",
         [](Runtime& rt) {
             progression_globals().player_armor = 20;
             return rt.create(kind::player, 384, 512);
         }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(Options{}, pelg::test::quiet_scene_hooks(kQuietScene));
        Entity* e = c.make(game.rt());
        ASSERT_NE(e, nullptr);
        rng().seed_with(11);
        Random dice = rng();
        for (int n = 0; n < 20; ++n) {
            e->on_draw();
            e->on_draw_overlay();
        }
        EXPECT_EQ(rng().next_u64(), dice.next_u64());
    }
}

}  // namespace
}  // namespace pelg::worlds::test
