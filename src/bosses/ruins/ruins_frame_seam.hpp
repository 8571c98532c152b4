#pragma once
// The seam between the ruins boss and the boss fight frame, which is built beside it: the
// frame's rules that every boss shares, one hook each, named after them. Every hook is
// empty until the frame fills it from its `install()`; the boss then does without that rule
// (no knock-back, no hearts, no scream, and a defeat that only stops the fight).
namespace pelg::bosses {

class Boss;

struct RuinsFrameHooks {
    // The hero touches the grounded boss: the frame's contact knock-back (its own 30-frame
    // cooldown on timer 4) with this damage.
    void (*contact_knock_back)(Boss& b, double damage) = nullptr;
    // The heart gifts, tested each frame of the vulnerable state: whether a share of the
    // health was crossed and its hearts given (the frame raises `phase`).
    bool (*heart_gifts)(Boss& b) = nullptr;
    // The first frame on the ground: the scream, once.
    void (*first_scream)(Boss& b, const char* sound) = nullptr;
    // User event 1: the defeat sequence with the boss's jewels and achievement.
    void (*defeat_sequence)(Boss& b, int jewels, int achievement) = nullptr;
    // Timers 5 and 6 of the defeat (the explosions, the flash, the end).
    void (*defeat_timer)(Boss& b, int timer) = nullptr;
    // The glowing copy while the defeat runs (timer 6).
    void (*draw_defeat_glow)(Boss& b) = nullptr;
};
RuinsFrameHooks& ruins_frame_hooks();

}  // namespace pelg::bosses
