#pragma once
// The summary card of an endless run, as the resume screen shows the saved run and as the
// result cards picture a finished one: the hero's name, class and level on a banner, the
// hero in a portrait frame, the status window with the maximum health as hearts, attack
// and health as two digits each, the score as eight digits and the run time.
#include <string>

#include "platform/runtime/sprites.hpp"

namespace pelg::menus {

struct RunCard {
    double gender = 0;  // 0 prince, 1 princess
    std::string class_name;
    double level = 1;
    double points = 0;
    double playtime = 0;  // frames
    double player_attack = 0, weapon_attack = 0;
    double max_energy = 0, armor_strength = 0;
    double end_class = 0;  // the hero index, which also picks the picture
};

// The card of the run the globals hold now (class name in the current language).
RunCard run_card_from_globals();

// A two-digit field: a value below 10 as 0 and the value, otherwise the first two digits of
// the whole part (123 reads 12); negative or not a number reads 00.
std::string two_digit_field(double value);
// The score as eight digits with leading zeros, capped at 99999999.
std::string score_field(double points);
// The run time in frames (30 a second) as hh:mm, hours with a leading 0 below 10; the two
// hour digits show at most 99:59.
std::string run_time_field(double frames);

// The hearts of a maximum health: while above 32 it is reduced by 32, then one heart per
// two points, the last a half heart when the total is odd.
struct RunCardHearts {
    int count = 0;  // hearts drawn, the half one included
    bool last_half = false;
};
RunCardHearts run_card_hearts(double max_health);

// How the card is drawn: `top` is the banner's line, `mid` the line the portrait and the
// status window are placed from. Outlined texts have a black outline 4 px around (the result
// card's ground is busy); else the texts are plain white.
struct RunCardStyle {
    double top = 0;
    double mid = 0;
    bool outlined = false;
    double walk = 0;  // added to the hero's first walking frame (0 to 3)
};
void draw_run_card(const RunCard& card, const RunCardStyle& style);

// The card's pieces, for a page that shows the hero in a frame of its own (the character
// sheet); each sets the alignment it needs and leaves it so.
// The banner on line `top`: the name left, the class on the plates, the level right.
void draw_run_card_banner(const RunCard& card, double top, bool outlined);
// The portrait frame placed from `mid`, with the hero's walking frame 21 + `walk` (0 to 3).
void draw_run_card_portrait(const RunCard& card, double mid, double walk);
// The hearts in two rows of eight in the status window placed from `mid`, in `heart`'s
// frames 0 (whole) and 1 (half).
void draw_run_card_hearts(const RunCardHearts& hearts, double mid, SpriteId heart);
// The run time: its label at (212, `label_y`), its digits on the line mid + 24, with the
// colon between hours and minutes when `colon`.
void draw_run_card_time(double frames, double mid, double label_y, bool colon, bool outlined);

}  // namespace pelg::menus
