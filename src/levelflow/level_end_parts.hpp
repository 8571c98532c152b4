#pragma once
// The small kinds that serve the level start and the level end: the big fly-in letters
// of CONGRATULATIONS (`level_end_congratulations`) and of QUESTS (`quest_text`), and the
// reward jewel (`reward_jewel`) that flies from a quest row into the shown purse.
//
// A letter follows the one fly-in path from its creation point at 20 pixels a frame: a
// gentle arc 384 pixels right and 144 pixels down, so a word whose letters are made
// centred on x 0, 144 pixels above its line, lands centred on the screen on that line
// with its spacing kept. At the path's end it plays haptic effect 24. It draws itself in
// the overlay layer at its alpha and then raises the alpha by 0.2, up to 1. It comes out
// from under the status band: the rows of it over the band are not drawn, so the band
// stays clear while a word flies in.
#include "ids/levelflow_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

class FlyInLetter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::level_end_congratulations;
    static constexpr const char* kind_name = "level_end_congratulations";
    static constexpr double path_speed = 20;
    static constexpr double path_dx = 384, path_dy = 144;
    static constexpr int landing_haptic = 24;

    double travelled = 0;  // pixels along the path so far
    bool landed = false;

    // The point of the path `distance` pixels from its start, relative to it; the
    // path's length.
    static void path_point(double distance, double& dx, double& dy);
    static double path_length();

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;

protected:
    // The letter picture of the kind.
    virtual SpriteId letters() const;
};

// C 0, O 1, N 2, G 3, R 4, A 5, T 6, U 7, L 8, I 9, S 10.
SpriteId congratulation_letters();
// Q 0, U 1, E 2, S 3, T 4.
SpriteId quest_letters();

class QuestLetter : public FlyInLetter {
public:
    static constexpr KindNumber kind_number = kind::quest_text;
    static constexpr const char* kind_name = "quest_text";

protected:
    SpriteId letters() const override;
};

// A reward jewel: starts at speed 6 in a random whole direction from 0 to 235 degrees and
// is pulled toward the shown purse at (512, the level end's figures line) by 1.5 + `add`, `add` growing by a
// fifth every frame. Above the purse's line it adds 1 to the level end's shown purse
// (below 999), plays its sound and goes.
class RewardJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::reward_jewel;
    static constexpr const char* kind_name = "reward_jewel";

    double add = 0.01;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace pelg::levelflow
