#pragma once
// The tutorial level's first foe (`enemy_tutorial_slime`, 440): a slime from the castle that the Horde drove out, whose blow and health are
// matched to the chosen hero so that the first fight can be lost only by waiting, and
// which drops three jewels.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::story {

// Its blow and health for a hero index (the first rank of each line and gender; any other
// index gives 1 and 1).
struct TutorialSlimeStats {
    double attack;
    double energy;
};
TutorialSlimeStats tutorial_slime_stats(double player);

class EnemyTutorialSlime : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_tutorial_slime;
    static constexpr const char* kind_name = "enemy_tutorial_slime";
    void on_create() override;
};

}  // namespace pelg::story
