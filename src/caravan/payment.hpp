#pragma once
// What the money sites share beyond the caravan frame's paying rule and discount
// (caravan_rules.hpp): telling the counter and the trainer that the funds changed, the
// counter's goal for the funds now, and a keeper drawn behind the counter of her or his stall.
namespace pelg::caravan {

// The jewel counter rolls toward `goal` and the trainer's pay buttons judge their state
// again; `roll_now` has no further effect (the counter rolls whenever its goal moves).
void funds_changed(double goal, bool roll_now = false);

// The value the jewel counter shows for the funds now: the pocket, or the deposit when the
// pocket is empty.
double counter_goal();

// A site's keeper behind the counter of her or his stall: the keeper's feet at (x, y), the
// stall's front over the lower half. `site` is 0 the enchantress, 1 the bank, 2 the jeweler.
void draw_keeper(int site, double x, double y);

}  // namespace pelg::caravan
