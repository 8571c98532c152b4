// What both forms of the Horde's face do alike, met on a closed board by each form in turn:
// the wall row's sweep, which raises one wall on each marked lane of the row and then
// hands over to the next decision, and the poison breath's forty clouds.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "bosses/horde/horde_boss_face.hpp"
#include "bosses/horde/horde_last_boss.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg::bosses::horde::test {
namespace {

using hero::test::HeroStage;

// Each form with its states and the walls it raises.
struct FirstForm {
    using Boss = HordeBossFace;
    static constexpr int wall_state = wall_row, poison_state = poison_breath;
    static constexpr KindNumber cloud = kind::horde_wall, crystal = kind::horde_crystal_wall;
};
struct LastForm {
    using Boss = HordeLastBoss;
    static constexpr int wall_state = last_wall_row, poison_state = last_poison;
    static constexpr KindNumber cloud = kind::horde_last_wall, crystal = kind::horde_last_crystal_wall;
};

template <class Form>
class HordeFaceForms : public ::testing::Test {
protected:
    HordeFaceForms() {
        stage.lay_all("#");
        hero = stage.hero_at(3, 7);
        progression_globals().max_energy = 1000;
        progression_globals().energy = 1000;
        boss = stage.rt().template create<typename Form::Boss>(384, 320);
        boss->set_timer(10, -1);
        boss->set_timer(1, -1);
        stage.step();
    }
    Runtime& rt() { return stage.rt(); }
    int walls() { return rt().count(Form::cloud) + rt().count(Form::crystal); }

    HeroStage stage;
    hero::Hero* hero = nullptr;
    typename Form::Boss* boss = nullptr;
};

using Forms = ::testing::Types<FirstForm, LastForm>;
TYPED_TEST_SUITE(HordeFaceForms, Forms);

TYPED_TEST(HordeFaceForms, TheWallRowRaisesAWallOnEachMarkedLaneThenHandsOverToTheNextDecision) {
    auto* b = this->boss;
    b->enter(TypeParam::wall_state);
    const std::array<double, lanes> marked = b->put_wall;
    int marks = 0;
    for (double m : marked) marks += m == 1 ? 1 : 0;
    ASSERT_GE(marks, 3);
    ASSERT_LE(marks, 4);
    const double row_y = b->wall_y;
    int frames = 0;
    while (b->wall_counter < wall_sweep_end && frames < 400) {
        this->stage.step();
        ++frames;
    }
    EXPECT_EQ(frames, 193) << "4 pixels a frame across the board";
    EXPECT_EQ(this->walls(), marks);
    for (int lane = 0; lane < lanes; ++lane) {
        SCOPED_TRACE(lane);
        const bool has =
            !this->rt()
                 .all_in_rectangle(64 + 128.0 * lane - 8, row_y - 8, 64 + 128.0 * lane + 8, row_y + 8, TypeParam::cloud)
                 .empty() ||
            !this->rt()
                 .all_in_rectangle(64 + 128.0 * lane - 8, row_y - 8, 64 + 128.0 * lane + 8, row_y + 8,
                                   TypeParam::crystal)
                 .empty();
        EXPECT_EQ(has, marked[static_cast<std::size_t>(lane)] == 1);
    }
    for (double m : b->put_wall) EXPECT_EQ(m, 0);
    EXPECT_GT(b->timer(10), 0) << "the sweep's end sets the next decision";
    EXPECT_LE(b->timer(10), 30);
    this->stage.step(40);
    EXPECT_NE(b->state, TypeParam::wall_state) << "and the next decision came";
}

// The breath as a decision starts it, on the frame's timers before the step: the last form
// from phase 3 on repeats the attack it had, so the decision is sure to be the breath.
TEST(HordeFaceBreath, BreathesFortyCloudsInItsFirstFourSecondsAndThenIsQuiet) {
    HeroStage stage;
    stage.lay_all("#");
    stage.hero_at(3, 7);
    progression_globals().max_energy = progression_globals().energy = 1000;
    auto* b = stage.rt().create<HordeLastBoss>(384, last_y);
    b->set_timer(10, -1);
    stage.step();
    b->phase = 3;
    b->state = last_poison;
    b->set_timer(10, 1);
    std::set<std::uint64_t> clouds;
    for (int i = 0; i < 179; ++i) {
        stage.step();
        stage.rt().each(kind::horde_poison_cloud, [&](Entity& c) { clouds.insert(c.id().value()); });
        if (i == 119) {
            EXPECT_EQ(clouds.size(), 40u);
        }
    }
    EXPECT_EQ(clouds.size(), 40u) << "none in the breath's last two seconds";
    EXPECT_EQ(b->state, last_poison);
}

}  // namespace
}  // namespace pelg::bosses::horde::test
