#pragma once
// Bee Attack, challenge 02 (`challenge02`, scene 40, after the forest boss): bee hives drop
// onto a fixed road of paths and each one that lands lets out a swarm that chases the
// hero. No swaps: the player steers him at the road's junctions and stops or turns him.
// Three stings end it as a loss; surviving the clock wins 70 jewels.
//
//   - `challenge_bee_hive`: falls from 64 pixels (gravity 0.05 a frame, landing on its
//     52nd frame) and on the ground breaks into a swarm; the forest's hive is its base.
//   - `challenge_bee_swarm`: chases the nearer of the hero and the nearest enemy for at
//     most 300 frames, stings its own target once (a heart of the controller's) and goes;
//     its buzz loops while any swarm lives.
//   - `challenge_bee`: one of a swarm's six; the forest's bee is its base, drawn without a
//     shadow.
#include "challenges/common/challenge.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/forest/forest_bees.hpp"

namespace pelg::challenges {

class BeeAttack : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge02;
    static constexpr const char* kind_name = "challenge02";
    static constexpr double hearts = 3;
    static constexpr double prize = 70;

    double bees_avoided = 0;  // swarms released so far

    BeeAttack();

    void on_create() override;

protected:
    bool won() const override { return energy > 0; }
    double reward() const override { return prize; }
    double result_number() const override { return bees_avoided - (hearts - energy); }
    void removals() override;
    void spawn() override;
    void own_step() override;
};

class ChallengeBeeHive : public worlds::BeeHive {
public:
    static constexpr KindNumber kind_number = kind::challenge_bee_hive;
    static constexpr const char* kind_name = "challenge_bee_hive";
    void on_step() override;
    void on_draw() override;
};

class ChallengeBeeSwarm : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_bee_swarm;
    static constexpr const char* kind_name = "challenge_bee_swarm";
    static constexpr int life_timer = 0;
    static constexpr int life = 300;
    static constexpr int bees = 6;

    Ref<Entity> target;

    ChallengeBeeSwarm();

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;
    void on_scene_end() override;
};

class ChallengeBee : public worlds::Bee {
public:
    static constexpr KindNumber kind_number = kind::challenge_bee;
    static constexpr const char* kind_name = "challenge_bee";
    void on_create() override;
    void on_draw() override;
};

const ChallengeRules& bee_attack_rules();

}  // namespace pelg::challenges
