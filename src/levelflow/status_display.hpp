#pragma once
// The status display: the hero's overlay draw, once a frame in every scene with the hero.
// It draws the status band across the top 128 pixels of the view with the hearts, the
// experience bar, the worn weapon and armor, the attack and maximum-health figures and the
// purse (the score in the endless scene); in most story levels a progress marker that
// travels toward a goal picture along one edge; the taken crystal shard above the hero for
// a moment; and after an endless game over the result card over everything.
//
// It only reads, except for the hero's three marker fields (`progress`, which only grows,
// `progress_alpha`), the card's walking frame `move_id` and the cap on the card's score.
#include <string>

namespace pelg::hero {
class Hero;
}

namespace pelg::levelflow {

// What the display asks of parts built later. Empty: no endless game over has run.
struct StatusDisplayHooks {
    bool (*endless_game_over_ran)(const hero::Hero& h) = nullptr;
};
StatusDisplayHooks& status_display_hooks();

void status_display(hero::Hero& h);

// The pieces, in their order (public for the tests).
// The heart of slot `s` for health c of maximum m: 2 full, 1 half, 0 an empty slot.
int heart_state(double c, double m, int s);
// How many heart slots a maximum m gets (one per two points, an odd maximum one more),
// after both numbers are brought to 32 or less.
int heart_count(double m);
// A figure of the status band: 0 and the value below 10, else its first two digits.
std::string two_digits(double value);
// Moves the marker's place and alpha on by one frame (the marker is shown this frame).
void marker_step(hero::Hero& h, double view_h);
// Whether the marker shows this frame.
bool marker_shown();

}  // namespace pelg::levelflow
