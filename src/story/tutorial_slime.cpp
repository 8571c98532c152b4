/*
 * Registers the slime and equips it at creation: the base set-up runs first, then this kind's
 * picture, loot and strength go over it. Attack and energy come from a table searched by the hero
 * index.
 */
#include "story/tutorial_slime.hpp"

#include "ids/loot_kinds.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg::story {

namespace {

const bool registered = register_kind<EnemyTutorialSlime, foes::Enemy>();

struct Row {
    double player;
    TutorialSlimeStats stats;
};
// By hero index: the noble, rogue, fighter, acolyte and trickster lines, prince then princess.
constexpr Row rows[] = {
    {0, {2, 20}},  {3, {2, 30}},  {6, {1, 18}},  {9, {2, 20}},  {12, {2, 30}},
    {15, {3, 30}}, {18, {2, 16}}, {21, {2, 20}}, {24, {1, 15}}, {27, {1, 24}},
};

constexpr double jewel_drops = 3;

}  // namespace

TutorialSlimeStats tutorial_slime_stats(double player) {
    for (const Row& r : rows)
        if (real_eq(r.player, player)) return r.stats;
    return {1, 1};
}

void EnemyTutorialSlime::on_create() {
    Enemy::on_create();
    sprite_index = sprites().get("spr_enemy_tutorial_slime", 32, 32, 5);
    image_speed = 0.1;
    level = 1;
    agility = 1;
    experience = 1;
    item[0] = kind::jewel;
    item_no[0] = jewel_drops;
    // The hero index is read once, here, so a later change of it leaves this slime as it is. Index
    // 15 gives attack 3 and energy 30.
    const TutorialSlimeStats s = tutorial_slime_stats(progression_globals().player);
    attack = s.attack;
    energy = s.energy;
    max_energy = energy;
}

}  // namespace pelg::story
