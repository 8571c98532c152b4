#pragma once
// The hero's death and the game over. When his energy runs out in a level scene the
// hero's step hands over to `death_handling` every frame: on the first frame down the
// Last Wish ghost rises if it can take over (player_ghost.hpp); otherwise he lies 30
// frames under his tombstone (the death sound on the first) and the game over comes on
// the 31st. The game over is the hero's user event 9: in a story level two buttons and
// the pocket lost; in the endless scene the GAME OVER title, three buttons, the result
// card (drawn by the status display) and the run reset. User event 10 is the target of
// the endless game over's leaderboard button.
//
// `death_alarm` tells the state: 30 while he stands or while a ghost walks for him, below
// 0 once the game over has come (after the fall, or after the ghost's failed walk).
#include <string_view>

#include "platform/services/os.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::death {

// Last Wish, the noble line's slot-three ability that raises the ghost.
inline constexpr int last_wish_ability = 4;
// The frames of the fall under the tombstone.
inline constexpr double fall_frames = 30;
// The haptic effect of the fall.
inline constexpr int fall_haptic = 27;

// Whether Last Wish can take over: the ability is in slot three, and what the ghost
// would drain is above 0: the purse in a story level, the score in the endless scene.
bool last_wish_can_take_over(const hero::Hero& h);

// The hero's death handling of one frame with energy 0 or less (after his own reset of
// the vertical scale and his test for a level end): the ghost's rise or the fall, and on
// the first frame down the scroll's stop and the haptic effect.
void death_handling(hero::Hero& h);

// User event 9: the game over of the running scene.
void game_over(hero::Hero& h);
// User event 10: the game service's leaderboard screen, and the button back in its place.
void leaderboard(hero::Hero& h);
// Whether the endless game over has run for this hero (the status display then shows
// the result card while no ghost walks).
bool endless_game_over_ran(const hero::Hero& h);

// The caption key of the leaderboard button on a system.
std::string_view leaderboard_caption_key(services::Os os);

// The game over's buttons: 3 cells wide, centred, one below the other, their middles
// from `button_top` of the view's height on, `button_gap` apart.
inline constexpr double button_left = 240;
inline constexpr double button_gap = 112;
double story_button_y(double view_h, int index);
double endless_button_y(double view_h, int index);

// Fills the hero's death hooks and the status display's question; run by the game at boot.
void install();

}  // namespace pelg::death
