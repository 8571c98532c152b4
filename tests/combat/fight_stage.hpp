#pragma once
// A stage for the fight's tests: the hero on a column of straights facing up, a stand-in
// opponent on the tile ahead of him (an enemy or a boss, by the kinds the combat check is
// pointed at), and the sounds and haptic effects since the last `clear_logs`.
#include <string>
#include <vector>

#include "combat/combat.hpp"
#include "foes/opponent.hpp"
#include "frame/frame_globals.hpp"
#include "hero/hero_stage.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/services.hpp"
#include "progression/progression_globals.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::combat::test {

// An opponent that stands still and takes blows: no defeat, no drops.
class StandInFoe : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = 9197;
    static constexpr const char* kind_name = "combat_test_foe";
    StandInFoe();
};
class StandInBoss : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = 9198;
    static constexpr const char* kind_name = "combat_test_boss";
    StandInBoss();
};

using ScopedCombatPeers = ::pelg::test::Scoped<combat_peers>;

class FightStage {
public:
    FightStage();

    hero::test::HeroStage& stage() { return stage_; }
    Runtime& rt() { return stage_.rt(); }
    void step(int n = 1) { stage_.step(n); }

    // The opponent on the tile above the hero's (column 2, row 4), made before him so that
    // his first step choice finds it. `boss` makes the stand-in boss.
    foes::Opponent* foe(bool boss = false);
    // The hero on column 2, row 5 (facing up, toward the opponent).
    hero::Hero* hero();

    void clear_logs();
    int sounds(const std::string& name) const;
    std::vector<int> haptics() const;

private:
    hero::test::HeroStage stage_;
    ScopedCombatPeers peers_;
    board::ScopedBoardPeers board_peers_;
    std::size_t haptic_mark_ = 0;
};

}  // namespace pelg::combat::test
