#pragma once
// Puts another value into one of the game's tables of hooks or peers for as long as the
// guard lives, and the old one back afterwards: how a test points the game at stand-ins.
#include <type_traits>

#include "board/board_peers.hpp"
#include "board/horde.hpp"
#include "board/level_hooks.hpp"
#include "hero/hero_hooks.hpp"
#include "levelflow/tutorial_pacing.hpp"
#include "plans/fixed_layouts.hpp"
#include "plans/level_plan.hpp"
#include "plans/start_board.hpp"

namespace pelg::test {

// `Table` is the function that gives the table (`board::board_peers`, ...).
template <auto Table>
class Scoped {
public:
    using Value = std::remove_reference_t<decltype(Table())>;
    explicit Scoped(const Value& replacement) : saved_(Table()) { Table() = replacement; }
    ~Scoped() { Table() = saved_; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Value saved_;
};

}  // namespace pelg::test

namespace pelg::board {
using ScopedBoardPeers = ::pelg::test::Scoped<board_peers>;
using ScopedHordeHooks = ::pelg::test::Scoped<horde_hooks>;
using ScopedLevelHooks = ::pelg::test::Scoped<level_hooks>;
}  // namespace pelg::board

namespace pelg::plans {
using ScopedLevelPlanHooks = ::pelg::test::Scoped<level_plan_hooks>;
using ScopedLevelPlanPeers = ::pelg::test::Scoped<level_plan_peers>;
using ScopedStartBoardPeers = ::pelg::test::Scoped<start_board_peers>;
using ScopedFixedBoards = ::pelg::test::Scoped<fixed_boards>;
using ScopedTutorialPeers = ::pelg::test::Scoped<tutorial_peers>;
}  // namespace pelg::plans

namespace pelg::levelflow {
using ScopedLessonKinds = ::pelg::test::Scoped<lesson_kinds>;
}  // namespace pelg::levelflow

namespace pelg::hero {
using ScopedHeroHooks = ::pelg::test::Scoped<hero_hooks>;
}  // namespace pelg::hero
