#include "combat/fight_stage.hpp"

#include "state/settings_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::combat::test {

namespace {
void body(Entity& e) {
    e.mask.shape = Mask::Shape::rectangle;
    e.mask.left = -24;
    e.mask.right = 24;
    e.mask.top = -48;
    e.mask.bottom = 0;
}
// The second call stands before && so that both kinds are registered even if the first fails.
const bool registered = [] {
    bool ok = register_kind<StandInFoe, Entity>();
    return register_kind<StandInBoss, Entity>() && ok;
}();
}  // namespace

StandInFoe::StandInFoe() { body(*this); }
StandInBoss::StandInBoss() { body(*this); }

FightStage::FightStage()
    : peers_(CombatPeers{.enemy = StandInFoe::kind_number, .boss = StandInBoss::kind_number, .obstacle = no_kind}),
      board_peers_([] {
          // Begins with the peers already set, so the board kinds not replaced here keep their
          // values.
          board::BoardPeers p = board::board_peers();
          p.enemy = StandInFoe::kind_number;
          p.boss = StandInBoss::kind_number;
          return p;
      }()) {
    stage_.lay_all("S90");
    settings_globals().haptics = 1;
    ProgressionGlobals& g = progression_globals();
    g.energy = g.max_energy = 20;
    g.armor_strength = 0;
    g.player_attack = 2;
    g.weapon_attack = 5;
    g.player_agility = 1;
    g.player_luck = -1000;  // no criticals, no dodges unless a test asks
    g.ability_slot_one = g.ability_slot_two = g.ability_slot_three = 0;
    g.weapon_effects = {0, 0, 0, 0, 0};
    clear_logs();
}

foes::Opponent* FightStage::foe(bool boss) {
    const double x = hero::test::HeroStage::cx(2), y = hero::test::HeroStage::cy(4);
    foes::Opponent* o = boss ? static_cast<foes::Opponent*>(rt().create<StandInBoss>(x, y))
                             : static_cast<foes::Opponent*>(rt().create<StandInFoe>(x, y));
    if (o) {
        o->energy = o->max_energy = 1000;
        o->attack = 0;
        o->agility = 0;
        o->image_speed = 0.1;
    }
    return o;
}

hero::Hero* FightStage::hero() {
    hero::Hero* h = stage_.hero_at(2, 5);
    if (h) h->move_speed = 0;
    return h;
}

void FightStage::clear_logs() {
    mixer().clear_log();
    // The played list is not emptied, only marked: with 3 effects already in it, haptics() starts
    // at index 3.
    haptic_mark_ = platform_services().haptics->played().size();
}

int FightStage::sounds(const std::string& name) const {
    int n = 0;
    for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
    return n;
}

std::vector<int> FightStage::haptics() const {
    const auto& all = platform_services().haptics->played();
    std::vector<int> out;
    for (std::size_t i = haptic_mark_; i < all.size(); ++i) out.push_back(all[i].effect);
    return out;
}

}  // namespace pelg::combat::test
