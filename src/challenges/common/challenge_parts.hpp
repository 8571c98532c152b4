#pragma once
// The small kinds of the challenge frame:
//   - `challenge_purse`: the reward counter of the win window. It shows the pocket before
//     the reward and counts the reward into it one jewel a frame, with the jewel sound,
//     until the reward is counted or the count has reached the pocket's cap of 999. It
//     only shows: the pocket and the bank are credited at once by the controller.
//   - `challenge_drop_jewel`: a jewel that falls onto the board from 128 pixels up, fades
//     in, sparkles now and then and lies where it lands. The hero takes it while it is
//     below 32 pixels: the middle jewel's look is worth 5 points, the big jewel's 20.
#include "ids/challenges_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::challenges {

class ChallengePurse : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_purse;
    static constexpr const char* kind_name = "challenge_purse";
    static constexpr double cap = 999;

    double jewels = 0;  // the count it shows
    double points = 0;  // the jewels still to count

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    // One tick of the count.
    void tick();
};

class ChallengeDropJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_drop_jewel;
    static constexpr const char* kind_name = "challenge_drop_jewel";
    static constexpr double start_height = 128;
    static constexpr double reach_height = 32;  // taken below this height
    static constexpr double middle_worth = 5, big_worth = 20;

    double height = start_height;
    double z_speed = 0;
    double sparkle_x = 0, sparkle_y = 0;
    double sparkle_img = 3;  // 3: no sparkle

    ChallengeDropJewel();

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_draw() override;

    // Gives it the big jewel's look (worth 20).
    void make_big();
    // Its worth by its look.
    double worth() const;
};

}  // namespace pelg::challenges
