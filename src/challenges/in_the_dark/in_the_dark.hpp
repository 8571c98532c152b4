#pragma once
// In the Dark, challenge 03 (`challenge03`, scene 41, beside the cave): the board lies in
// darkness but for a wide light round the hero and a faint glow round each treasure chest.
// Chests appear one by one at random tiles away from the hero (at most four at a time);
// walking into one opens it, and it bursts into jewels that fly to him. 80 jewels within the
// fixed 40 seconds win, and the reward is every jewel collected.
//
//   - `challenge_chest`: opens when the hero touches it on the ground, and at the end of its
//     opening bursts into 41, 31, 21 or 16 magnetic jewels by difficulty.
//   - `challenge_magnetic_jewel` (460): thrown up as a pickup is, pulled toward the hero from
//     20 frames after its creation, worth 1 point; the chests of other challenges burst into
//     it too.
#include "challenges/common/challenge.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"

namespace pelg::challenges {

class InTheDark : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge03;
    static constexpr const char* kind_name = "challenge03";
    static constexpr double target = 80;
    static constexpr int surface_w = 256, surface_h = 512;
    static constexpr int spawn_period = 120, reopen_delay = 60;
    static constexpr int max_chests = 4;
    static constexpr double chest_distance = 256;
    // The chest's place is drawn among the tiles at most this often; then the board is
    // searched in order, and without a free tile there no chest comes this time.
    static constexpr int place_tries = 200;

    gfx::SurfaceId darkness = gfx::no_surface;

    InTheDark();

    void on_create() override;
    void on_step() override;
    void on_scene_end() override;

    // A tile centre for a new chest: more than 256 pixels from the hero, no chest on it.
    // False when the board has none.
    static bool chest_place(double& x, double& y);

protected:
    bool won() const override { return points >= target; }
    void spawn() override;
    double spawn_gap() const override { return spawn_period; }
    void own_overlay() override;

private:
    void sparkle() const;
};

class ChallengeChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_chest;
    static constexpr const char* kind_name = "challenge_chest";

    double active = 0;  // 1 once it has begun to open
    double jewels = 0;  // one less than the jewels it bursts into

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_animation_end() override;

    // `jewels` by difficulty: 40 easy, 30 normal, 20 hard, 15 harder.
    static double jewels_for(double difficulty);
};

class ChallengeMagneticJewel : public loot::Item {
public:
    static constexpr KindNumber kind_number = kind::challenge_magnetic_jewel;
    static constexpr const char* kind_name = "challenge_magnetic_jewel";
    static constexpr int pull_timer = 1, pull_after = 20;
    static constexpr double reach_height = 32;

    double sparkle_x = 0, sparkle_y = 0;
    double sparkle_img = 3;  // 3 or more: no sparkle

    ChallengeMagneticJewel();

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

const ChallengeRules& in_the_dark_rules();

}  // namespace pelg::challenges
