#pragma once
// The secret challenge, "Wilbur the Ghost" (`secret_challenge`, scene 50): the story hero
// with his own class, gear and abilities walks a short scrolling level of 30 rows on
// graveyard tiles, the Horde at the bottom edge, while a friendly ghost hovers at the top
// and strikes lightning onto the burn marks as they scroll in. The board moves only as the
// hero climbs (the level controller's catch-up bonus). He must reach the goal line before
// the clock runs out; time chests add ten seconds each. The slower the hero walks, the more
// time he has: 60 + (2.35 - his speed) x 40 seconds. A win pays the access amount into the
// bank once and marks the challenge as won for good.
//
// The controller follows the challenge frame for its intro, begin button, clock and end,
// with the differences of its own: no challenge hero, no score, the clock lower on the
// screen, and nothing added to `challenge_list`. The run has two endings, the clock (or
// the goal) and the hero's death; whichever comes first is the one shown.
//
//   - `time_chest` (505): opens on contact or by Lockpick; at the end of its opening a
//     `time_bonus` rises and 300 frames are added to the running clock.
//   - `challenge_lightning_burn` (507): a burn mark, invisible until struck.
//   - `friendly_ghost`: the ghost that laughs and casts when a burn row scrolls in.
//   - `challenge_lightning`: the bolt from the top of the screen down to a burn mark; it
//     hurts no one.
#include "challenges/common/challenge.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/random.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::challenges {

class SecretChallenge : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::secret_challenge;
    static constexpr const char* kind_name = "secret_challenge";
    // What the road in asks the bank to hold, and what a win adds to it.
    static constexpr double access_amount = secret_access_amount;
    static constexpr double win_payment = 6420;
    static constexpr double activate_below = 144;  // a burn mark below this y has scrolled in

    double success = 0;  // 1 once the hero has touched the goal line
    double taps = 0;

    SecretChallenge();

    void on_create() override;
    void on_step() override;

    // The time limit in frames for a hero walking at v pixels a frame.
    static double limit_for_speed(double v);

protected:
    bool won() const override { return success == 1; }
    double reward() const override { return 0; }
    double result_number() const override { return win_payment; }
    void before_intro() override;
    void own_intro() override;
    void own_start() override;
    void own_end() override;
    void own_win() override;
    bool shows_end_window() const override;
};

class FriendlyGhost : public Entity {
public:
    static constexpr KindNumber kind_number = kind::friendly_ghost;
    static constexpr const char* kind_name = "friendly_ghost";
    static constexpr double strike_frame = 3, last_frame = 6;
    static constexpr double place_x = 192, place_y = 192;

    double cast = 0;
    double ghost_image = 0;  // the casting frame counter
    double phase = 0;        // the bob

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Every active burn mark still unseen gets its lightning and shows; true if any did.
    static bool strike();
};

class ChallengeLightning : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_lightning;
    static constexpr const char* kind_name = "challenge_lightning";

    double length = 1;
    double bolt_alpha = 1, flash_alpha = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    Random looks_;  // the bolt's mirrorings, drawn anew each frame
};

class ChallengeLightningBurn : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_lightning_burn;
    static constexpr const char* kind_name = "challenge_lightning_burn";

    double active = 0;

    void on_create() override;
};

class TimeChest : public loot::ChestBase {
public:
    static constexpr KindNumber kind_number = kind::time_chest;
    static constexpr const char* kind_name = "time_chest";
    static constexpr double reach_height = 48;
    static constexpr int bonus_frames = 300;

    bool opens_at_height(double h) const override { return h <= reach_height; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override;

protected:
    bool dark() const override { return false; }
    bool haptic_on_lockpick() const override { return true; }
};

class TimeBonus : public Entity {
public:
    static constexpr KindNumber kind_number = kind::time_bonus;
    static constexpr const char* kind_name = "time_bonus";
    static constexpr gfx::Colour colour = 65280;  // green

    double points = 10;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

const ChallengeRules& secret_challenge_rules();

}  // namespace pelg::challenges
