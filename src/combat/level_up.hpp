#pragma once
// The level-up check, run as the hero right after experience was added to the global
// `experience`: full hundreds become levels, the stats are recomputed, the message bar
// tells the gains, the health fills, and a class change or the level-up effect follows.
#include <string>

#include "ids/combat_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "progression/hero_stats.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::combat {

void check_level_up();

// The seams toward the parts the check starts that are built later. Empty slots do
// nothing (no class change starts, no companion is told).
struct LevelUpHooks {
    // Starts the class change at the hero (`class_change_arcade` in the endless scene,
    // `class_change_character` elsewhere).
    void (*class_change)(hero::Hero& h, bool endless) = nullptr;
    // The dog's user event 8: its carry slots for the new level.
    void (*dog_new_level)() = nullptr;
};
LevelUpHooks& level_up_hooks();

// The head of the message: "LVL 10, LIFE+2, ATK+2, SPD+3, LCK+2" for the gains of each
// base stat that rose.
std::string level_up_gains(double level, const progression::HeroStats& before, const progression::HeroStats& after);

// The ability levels of the endless run at a hero level: the level, the level - 8 and the
// level - 16, each held within 1 to 10.
struct EndlessAbilityLevels {
    double one, two, three;
};
EndlessAbilityLevels endless_ability_levels(double level);

// `level_up_effect`: the burst at the hero, then the caption above him; it follows him
// and is gone 30 frames after the caption's last frame.
class LevelUpEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::level_up_effect;
    static constexpr const char* kind_name = "level_up_effect";
    static constexpr double caption_lift = 48;
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_timer(int n) override;
};

}  // namespace pelg::combat
