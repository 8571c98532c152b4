#pragma once
// The tutorials' chests and their jewels:
//   tutorial_chest        the escape's chest: opens once when the hero on the ground walks
//                         into it (counts `stat_treasure_opened`), throws 5 tutorial jewels
//                         at its animation's frame 2 and goes at its end
//   tutorial_jewel        a jewel worth one for the hero's purse, magnetic after 20 frames;
//                         it raises no counter and gives no points
//   tutorial_heart_chest  the tutorial level's help for a fleeing hero with 2 energy or
//                         less: it grows out of a burst, opens 30 frames later and gives
//                         8 hearts that fly to the hero
#include "ids/story_kinds.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::story {

class TutorialChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_chest;
    static constexpr const char* kind_name = "tutorial_chest";
    static constexpr int tile_timer = 0;
    static constexpr int jewels = 5;
    static constexpr double spill_frame = 2;

    double active = 0;  // 1 once opened
    double spilled = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_animation_end() override;
    void on_draw() override;
};

class TutorialJewel : public loot::SparklingJewel {
public:
    static constexpr KindNumber kind_number = kind::tutorial_jewel;
    static constexpr const char* kind_name = "tutorial_jewel";
    static constexpr int magnet_timer = 1;
    static constexpr int magnet_frames = 20;
    static constexpr double taken_below = 32;

    void on_create() override;
    void on_timer(int n) override;

protected:
    const char* picture_name() const override { return "spr_jewel"; }
    void touched(hero::Hero& h) override;
};

class TutorialHeartChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_heart_chest;
    static constexpr const char* kind_name = "tutorial_heart_chest";
    static constexpr int open_timer = 0;
    static constexpr int open_frames = 30;
    static constexpr int hearts = 8;

    double active = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw() override;
};

}  // namespace pelg::story
