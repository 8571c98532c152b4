// A fight as the player meets it in a running level: entered from the main menu, a slime
// stands on the tile the walking hero looks at next (made there the way a level's plan
// makes its foes), and the fight goes in turns, blow and pause, until the slime falls.
// The endless run and a story level fight alike; only the slime's values differ (the
// endless run's come from its own stat table a frame after the slime is made).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "combat/combat.hpp"
#include "foes/opponent.hpp"
#include "hero/hero.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::combat::test {
namespace {

struct LevelCase {
    const char* name;
    int scene;
    double slime_energy;  // what the slime has when the fight starts
    double hero_first;    // 1: his agility (1) plus 1 is not below the slime's
};

class FightInALevel : public ::testing::TestWithParam<LevelCase> {};

// Each time the hero sets off for his next tile, a slime waits on the tile beyond it in
// his heading (the one made for the leg before is taken away again), until the hero,
// at his next tile, turns that way and takes the fight up.
Entity* meet_a_slime(pelg::test::Game& game, hero::Hero& h, int limit) {
    Ref<Entity> slime;
    double last_lerp = 1;
    for (int f = 0; f < limit && h.player_combat == 0; ++f) {
        if (h.move_lerp < last_lerp) {
            if (Entity* old = slime.get()) old->destroy();
            slime.reset();
            const board::Tile* t = board::tile_at(h.goal_x + lengthdir_x(board::cell_size, h.new_direction),
                                                  h.goal_y + lengthdir_y(board::cell_size, h.new_direction));
            if (t) slime = game.rt().create(kind::enemy_slime, t->x, t->y);
        }
        last_lerp = h.move_lerp;
        game.step();
    }
    return h.player_combat == 1 ? h.player_enemy.get() : nullptr;
}

TEST_P(FightInALevel, GoesInTurnsUntilTheSlimeFalls) {
    const LevelCase& c = GetParam();
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(c.scene));
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->shows_class_picture());
    ProgressionGlobals& g = progression_globals();
    g.player_attack = 2;  // a few blows fell the slime before it fells him
    const double a = hero_attack();

    Entity* e = meet_a_slime(game, *h, 3000);
    ASSERT_NE(e, nullptr) << "the hero met no slime";
    auto* slime = foes::as_opponent(e);
    ASSERT_NE(slime, nullptr);
    const Ref<Entity> alive(e);
    EXPECT_EQ(slime->energy, c.slime_energy);
    EXPECT_EQ(slime->max_energy, c.slime_energy);
    const double experience_before = g.experience, worth = slime->experience, its_attack = slime->attack;
    const double hero_start = g.energy;

    // Every blow starts a 30-frame pause: who struck is whose turn it was just before.
    struct Blow {
        double by_hero, frame, foe_energy, hero_energy;
    };
    std::vector<Blow> blows;
    double turn = h->combat_player_attack;
    int frame = 0;
    for (; frame < 1500 && alive && h->player_combat == 1; ++frame) {
        turn = h->combat_player_attack;
        game.step();
        if (alive && h->timer(0) == 30) blows.push_back({turn, static_cast<double>(frame), slime->energy, g.energy});
    }
    ASSERT_FALSE(alive) << "the fight stood still: " << blows.size() << " blows in " << frame << " frames";
    EXPECT_EQ(h->player_combat, 0);
    EXPECT_GT(g.energy, 0);
    ASSERT_GE(blows.size(), 2u) << "the hero's and the slime's turns";
    EXPECT_EQ(blows[0].by_hero, c.hero_first) << "the first blow";
    EXPECT_EQ(g.experience, experience_before + worth) << "a slime of his own level gives its experience whole";

    // The blows before the last (which felled it) each did what a blow does.
    double foe_energy = c.slime_energy, hero_energy = hero_start;
    for (std::size_t i = 0; i < blows.size(); ++i) {
        SCOPED_TRACE(i);
        const Blow& b = blows[i];
        if (i > 0) {
            EXPECT_NE(b.by_hero, blows[i - 1].by_hero) << "the turns alternate";
            EXPECT_GE(b.frame - blows[i - 1].frame, 49) << "a pause and a swing or wind-up lie between blows";
        }
        if (b.by_hero == 1) {
            const double loss = foe_energy - b.foe_energy;
            EXPECT_TRUE(loss == a || loss == std::ceil(1.5 * a)) << "a blow of his attack, or a critical";
            EXPECT_EQ(b.hero_energy, hero_energy);
        } else {
            EXPECT_EQ(b.foe_energy, foe_energy);
            EXPECT_LE(hero_energy - b.hero_energy, its_attack) << "at most the slime's attack";
        }
        foe_energy = b.foe_energy;
        hero_energy = b.hero_energy;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FightInALevel,
                         ::testing::Values(
                             // The run's own table, row 4 (stage level 1, difficulty 3): agility 6.
                             LevelCase{"endless_run", scene::level_arcade, 15, 0},
                             // The slime's story row: agility 2.
                             LevelCase{"meadow", scene::level_meadow, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelg::combat::test
