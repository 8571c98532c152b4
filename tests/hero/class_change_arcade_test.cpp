// The endless scene's class change as the player meets it: the run freezes at the
// level-up, the figure rises to its new rank at the endless pace, Accept, the choice of
// two skills by their panels' buttons, Accept again, and the run wakes where it stood;
// a stage end due with the same level-up waits for it. On the screen the run's Horde sleeps
// with the rest, its smoke standing still and unseen until the run wakes.
#include "hero/class_change_arcade.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art_support.hpp"
#include "board/board_geometry.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "frame/achievements.hpp"
#include "frame/message_box.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "hero/level_up.hpp"
#include "ids/combat_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/levelflow_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/hero_index.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::hero::test {
namespace {

class EndlessClassChange : public ::testing::Test {
protected:
    EndlessClassChange() : game(options()) {}
    Options options() {
        Options o;
        o.data_dir = dir.path().string();
        return o;
    }
    void SetUp() override {
        // From the main menu into the endless scene, through its first stage start.
        ASSERT_TRUE(game.step_until(
            [&] { return game.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800));
        game.script(std::to_string(game.frame() + 1) + " goto " + std::to_string(scene::level_arcade) + "\n");
        ASSERT_TRUE(game.step_until(
            [&] {
                Entity* s = game.rt().first(kind::arcade_stage_start);
                return game.rt().scene() == scene::level_arcade && game.rt().count(kind::fade) == 0 && s &&
                       s->get_field("phase")->number() == 1;
            },
            600));
        tap(384, 500);
        tap(384, 500);
        ASSERT_EQ(game.rt().count(kind::arcade_stage_start), 0);
        game.step(30);
        ASSERT_NE(board::controller(), nullptr);
        ASSERT_GT(board::controller()->world_speed, 0) << "the stage runs";
    }
    void tap(double x, double y) {
        game.tap_now(x, y);
        game.step(3);
    }
    void tap_entity(const Entity& e) {
        const Bounds b = e.bounds();
        tap((b.left + b.right) / 2 - game.rt().view().x, (b.top + b.bottom) / 2 - game.rt().view().y);
    }
    ClassChangeArcade* ceremony() {
        return static_cast<ClassChangeArcade*>(game.rt().first(ClassChangeArcade::kind_number));
    }
    // The hero of an index at a level, about to gain `experience`; the level-up follows.
    void level_up(double player, double level, double experience) {
        ProgressionGlobals& g = progression_globals();
        g.player = player;
        g.gender = progression::gender_of(static_cast<int>(player));
        g.level = level;
        g.experience = experience;
        g.ability_slot_two = 0;
        g.ability_slot_three = 0;
        check_level_up();
    }
    pelg::test::TempDir dir;
    pelg::test::Game game;
};

struct ChangeCase {
    const char* name;
    double player, level, experience;
    bool second_then_first;  // Learn pressed on the second, then on the first; else the second alone
    double new_player, slot_two, slot_three;
    int achievement;
};

class EndlessClassChangeRuns : public EndlessClassChange, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EndlessClassChangeRuns, FreezesTheRunOffersTwoSkillsAndWakesIt) {
    const ChangeCase& c = GetParam();
    get_language_english();
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    Entity* tile = game.rt().first(board::Tile::kind_number);
    ASSERT_NE(tile, nullptr);
    const double hero_x = h->x, hero_y = h->y;
    board::Controller* ctl = board::controller();  // asleep, the search no longer finds it
    ASSERT_NE(ctl, nullptr);
    auto* horde = static_cast<board::EvilHorde*>(game.rt().first(board::EvilHorde::kind_number));
    ASSERT_NE(horde, nullptr);
    const gfx::ParticleSystemId smoke = horde->smoke().system;
    ASSERT_TRUE(gfx::particles().exists(smoke));
    level_up(c.player, c.level, c.experience);
    ClassChangeArcade* cc = ceremony();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(game.rt().count(kind::class_change_character), 0) << "not the story's ceremony";
    EXPECT_FALSE(ctl->active());
    EXPECT_FALSE(tile->active());
    EXPECT_TRUE(h->active());
    EXPECT_FALSE(h->visible);
    EXPECT_TRUE(gfx::particles().held(smoke)) << "the Horde's smoke sleeps with the Horde";
    const double view_h = game.rt().view().h;

    // The glide in: ten frames, then 18 sparks; the run stands still.
    game.step(9);
    EXPECT_EQ(cc->phase, 0);
    game.step(1);
    EXPECT_EQ(cc->phase, 1);
    EXPECT_EQ(game.rt().count(ClassChangeEffectArcade::kind_number), 18);
    EXPECT_EQ(game.rt().count(ClassChangeEffect::kind_number), 0);
    EXPECT_DOUBLE_EQ(cc->figure_x, 384);
    EXPECT_DOUBLE_EQ(cc->figure_y, view_h / 2);
    EXPECT_EQ(ctl->world_speed, 0);
    EXPECT_EQ(input_globals().control, 0);

    // The sparks fly 7.5 a frame from half the view's height + 128 to the middle.
    int frames = 0;
    while (cc->phase < 2 && frames < 200) {
        game.step();
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil((view_h / 2 + 128) / 7.5)));
    ASSERT_TRUE(game.step_until([&] { return cc->phase >= 3; }, 2));
    EXPECT_EQ(progression_globals().player, c.new_player);
    EXPECT_EQ(cc->class2, progression::class_name(c.new_player, text_lookup()));
    // The glow is gone in 31 frames, then the figure rises 16 a frame.
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 4; }, 40));
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 6; }, 40));
    EXPECT_DOUBLE_EQ(cc->figure_y, 0.36 * view_h);
    EXPECT_EQ(game.rt().count(MessageBox::kind_number), 2);
    EXPECT_EQ(h->x, hero_x) << "the hero stands where the run froze";
    EXPECT_EQ(h->y, hero_y);

    // Accept: 15 frames later the choice, two skill panels with a Learn button each.
    TextButton* accept = static_cast<TextButton*>(game.rt().first(TextButton::kind_number));
    ASSERT_NE(accept, nullptr);
    tap_entity(*accept);
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 8; }, 30));
    EXPECT_EQ(game.rt().count(TextButton::kind_number), 0);
    ASSERT_EQ(game.rt().count(ClassChangeButtonArcade::kind_number), 2);
    auto learn = [&](int which) {
        Entity* found = nullptr;
        game.rt().each(ClassChangeButtonArcade::kind_number, [&](Entity& b) {
            if (static_cast<ClassChangeButton&>(b).which == which) found = &b;
        });
        ASSERT_NE(found, nullptr);
        tap_entity(*found);
    };
    learn(1);
    if (c.second_then_first) learn(0);
    EXPECT_EQ(game.rt().count(TextButton::kind_number), 1) << "one Accept, however often the choice moves";
    accept = static_cast<TextButton*>(game.rt().first(TextButton::kind_number));
    ASSERT_NE(accept, nullptr);
    tap_entity(*accept);
    EXPECT_EQ(progression_globals().ability_slot_two, c.slot_two);
    EXPECT_EQ(progression_globals().ability_slot_three, c.slot_three);

    // The glide back: 15 frames after Accept, 20 frames; then the run goes on.
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 9; }, 20));
    EXPECT_EQ(ctl->world_speed, 0);
    ASSERT_TRUE(game.step_until([&] { return ceremony() == nullptr; }, 21));
    EXPECT_TRUE(ctl->active());
    EXPECT_TRUE(tile->active());
    EXPECT_TRUE(h->visible);
    EXPECT_FALSE(gfx::particles().held(smoke)) << "and drifts on when the run wakes";
    EXPECT_GT(ctl->world_speed, 0) << "the scroll runs again";
    EXPECT_EQ(input_globals().control, 1);
    game.step(2);
    EXPECT_TRUE(achievement_earned(c.achievement));
}

INSTANTIATE_TEST_SUITE_P(
    Endless, EndlessClassChangeRuns,
    ::testing::Values(ChangeCase{"NobleAtEightLearnsExpelAfterChangingHisMind", 0, 7, 100, true, 1, 3, 0, 19},
                      ChangeCase{"FighterAtSixteenLearnsAdrenaline", 13, 15, 100, false, 14, 0, 13, 20},
                      ChangeCase{"RogueAtEightLearnsLockpick", 6, 7, 100, false, 7, 8, 0, 19}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(EndlessClassChange, OnlyARankZeroHeroAtEightOrARankOneAtSixteenChanges) {
    struct Case {
        double player, level;
        bool changes;
    };
    for (const Case c : {Case{0, 7, true}, Case{0, 6, false}, Case{1, 14, false}, Case{1, 15, true}, Case{2, 20, false},
                         Case{26, 30, false}}) {
        SCOPED_TRACE(std::to_string(c.player) + " at " + std::to_string(c.level));
        level_up(c.player, c.level, 100);
        EXPECT_EQ(ceremony() != nullptr, c.changes);
        game.rt().each(ClassChangeArcade::kind_number, [](Entity& e) { e.destroy(); });
        game.rt().activate_all();
        game.step();
    }
}

TEST_F(EndlessClassChange, ANoblesSecondChangeOffersTheRoyalTreasuryWithItsEndlessText) {
    get_language_english();
    level_up(1, 15, 100);
    ClassChangeArcade* cc = ceremony();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->ability[0], 2);
    EXPECT_EQ(cc->ability[1], 4);
    EXPECT_EQ(cc->ability_name[0], text_get("AB_royaldiscountarcade"));
    EXPECT_EQ(cc->ability_desc[0], convert_string(text_get("AB_royaldiscountdescarcade")));
    EXPECT_EQ(cc->ability_desc[0], "You have a higher chance of getting special items.");
    EXPECT_EQ(cc->ability_desc[1], "Unite your ghost and your body before you run out of points.");
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 6; }, 300));
    EXPECT_EQ(game.rt().count(kind::level_up_effect), 0) << "the ceremony stands in for the level-up effect";
}

TEST_F(EndlessClassChange, WithoutTheColourShaderTheHuesStandStill) {
    settings_globals().shader_enabled = 0;
    level_up(0, 7, 100);
    ClassChangeArcade* cc = ceremony();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 6; }, 300));
    EXPECT_EQ(cc->color, 0) << "the backdrop stays at hue 128";
    settings_globals().shader_enabled = 1;
    game.step(10);
    EXPECT_EQ(cc->color, 20) << "with the shader the hue turns by 2 a frame";
}

TEST_F(EndlessClassChange, ASummonChosenAtTheSecondChangeComesWhenTheRunWakes) {
    level_up(25, 15, 100);  // a trickster of rank 1
    ClassChangeArcade* cc = ceremony();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 6; }, 300));
    tap_entity(*game.rt().first(TextButton::kind_number));
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 8; }, 30));
    Entity* summon_button = nullptr;
    game.rt().each(ClassChangeButtonArcade::kind_number, [&](Entity& b) {
        if (static_cast<ClassChangeButton&>(b).which == 1) summon_button = &b;
    });
    ASSERT_NE(summon_button, nullptr);
    tap_entity(*summon_button);
    tap_entity(*game.rt().first(TextButton::kind_number));
    EXPECT_EQ(progression_globals().ability_slot_three, 25);
    EXPECT_EQ(count_named("summon"), 0);
    ASSERT_TRUE(game.step_until([&] { return ceremony() == nullptr; }, 60));
    EXPECT_EQ(count_named("summon"), 1);
}

TEST_F(EndlessClassChange, AStageEndDueWithTheSameLevelUpOpensRightAfterIt) {
    level_up(0, 7, 200);  // 7 to 9: the class change at 8, the stage end at 9
    ClassChangeArcade* cc = ceremony();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 6; }, 300));
    EXPECT_EQ(game.rt().count(kind::arcade_stage_end), 0);
    tap_entity(*game.rt().first(TextButton::kind_number));
    ASSERT_TRUE(game.step_until([&] { return cc->phase == 8; }, 30));
    game.step(100);
    EXPECT_EQ(game.rt().count(kind::arcade_stage_end), 0) << "held back while the choice waits";
    Entity* first = nullptr;
    game.rt().each(ClassChangeButtonArcade::kind_number, [&](Entity& b) {
        if (static_cast<ClassChangeButton&>(b).which == 0) first = &b;
    });
    ASSERT_NE(first, nullptr);
    tap_entity(*first);
    tap_entity(*game.rt().first(TextButton::kind_number));
    ASSERT_TRUE(game.step_until([&] { return ceremony() == nullptr; }, 60));
    EXPECT_EQ(game.rt().count(kind::arcade_stage_end), 0);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(kind::arcade_stage_end) == 1; }, 3));
}

// The ceremony as the screen shows it, drawn through the offscreen GL path, reached as a
// player reaches it: a hero one point short of level 8 beats a foe of the run.
class EndlessClassChangeOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        ASSERT_TRUE(game->goto_from_menu(scene::level_arcade));
    }
    ClassChangeArcade* ceremony() {
        return static_cast<ClassChangeArcade*>(game->rt().first(ClassChangeArcade::kind_number));
    }
    art_test::Picture shot(const char* name) {
        art_test::Picture p;
        const std::string file = dir.file(std::string(name) + ".png");
        EXPECT_TRUE(gfx::screen_save(file));
        EXPECT_TRUE(art_test::read_png(file, p));
        return p;
    }
    pelg::test::TempDir dir;
    std::unique_ptr<pelg::test::Game> game;
};

TEST_F(EndlessClassChangeOnScreen, TheHordesSmokeStandsStillAndUnseenWhileTheCeremonyShows) {
    // The Horde stands at its flow edge, its smoke streaming along it.
    auto* horde = static_cast<board::EvilHorde*>(game->rt().first(board::EvilHorde::kind_number));
    ASSERT_NE(horde, nullptr);
    const gfx::ParticleSystemId smoke = horde->smoke().system;
    ASSERT_TRUE(game->step_until(
        [&] { return horde->edge_direction >= 0 && gfx::particles().particle_count(smoke) >= 8; }, 400));

    // The hero, one point short of level 8, beats a slime of the run: its defeat gives him
    // the point, and the level-up check makes the ceremony.
    ProgressionGlobals& g = progression_globals();
    g.player = 0;
    g.level = 7;
    g.experience = 99;
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    const board::Tile* t = board::tile_at(h->x, h->y - 2 * board::cell_size);
    ASSERT_NE(t, nullptr);
    Entity* slime = game->rt().create(kind::enemy_slime, t->x, t->y);
    ASSERT_NE(slime, nullptr);
    game->step(2);  // its endless row is in
    ASSERT_GT(slime->get_field("experience")->number(), 0);
    slime->set_field("energy", Value(0.0));  // struck down
    ASSERT_TRUE(game->step_until([&] { return ceremony() != nullptr; }, 3));
    EXPECT_EQ(g.level, 8);
    ClassChangeArcade* cc = ceremony();
    ASSERT_TRUE(game->step_until([&] { return cc->phase == 6; }, 300));

    // Asleep, the smoke neither drifts nor streams.
    struct Puff {
        double x, y;
        int age;
    };
    auto puffs = [&] {
        std::vector<Puff> out;
        for (const gfx::Particle& p : gfx::particles().particles(smoke)) out.push_back({p.x, p.y, p.age});
        return out;
    };
    const std::vector<Puff> held = puffs();
    ASSERT_FALSE(held.empty());
    game->step(20);
    const std::vector<Puff> later = puffs();
    ASSERT_EQ(later.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(later[i].x, held[i].x);
        EXPECT_EQ(later[i].y, held[i].y);
        EXPECT_EQ(later[i].age, held[i].age);
    }

    // And it is not drawn: along the Horde's edge the screen is what it is with no smoke at
    // all. (A puff is drawn 128 pixels wide and drifts up to 60 from its band.)
    const art_test::Picture with_smoke = shot("with_smoke");
    gfx::particles().destroy_system(smoke);
    game->step();
    const art_test::Picture without = shot("without_smoke");
    ASSERT_EQ(with_smoke.width, without.width);
    ASSERT_EQ(with_smoke.height, without.height);
    board::HordeEdge e;
    ASSERT_TRUE(board::horde_edge(horde->edge_direction, e));
    const double reach = 64 + 60;
    const int x1 = std::max(0, static_cast<int>(e.band_x1 - reach - game->rt().view().x));
    const int x2 = std::min(with_smoke.width, static_cast<int>(e.band_x2 + reach - game->rt().view().x));
    const int y1 = std::max(0, static_cast<int>(e.band_y1 - reach - game->rt().view().y));
    const int y2 = std::min(with_smoke.height, static_cast<int>(e.band_y2 + reach - game->rt().view().y));
    ASSERT_LT(x1, x2);
    ASSERT_LT(y1, y2);
    int differ = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) differ += with_smoke.at(x, y) == without.at(x, y) ? 0 : 1;
    EXPECT_EQ(differ, 0) << "pixels of smoke over the ceremony, in x " << x1 << " to " << x2 << ", y " << y1 << " to "
                         << y2;
}

}  // namespace
}  // namespace pelg::hero::test
