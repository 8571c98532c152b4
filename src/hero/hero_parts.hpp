#pragma once
// The hero's own small kinds and the helpers his files share.
#include "hero/hero.hpp"

namespace pelg::hero {

// `arrow_effect`: the fading arrow that confirms a new heading. It grows from scale 1 to
// nearly 2 while its alpha falls by 0.075 a frame, and is gone after 14 frames.
class ArrowEffect : public Entity {
public:
    static const KindNumber kind_number;  // kind::arrow_effect, given in the .cpp
    static constexpr const char* kind_name = "arrow_effect";
    void on_create() override;
    void on_step() override;
};

// `player_speed`: an after-image of the hero (Speed Boost, the Charge, the dash): his
// picture, frame, tint and height, just behind him, fading by 0.1 a frame for 10 frames.
class PlayerSpeed : public Entity {
public:
    static const KindNumber kind_number;  // kind::player_speed, given in the .cpp
    static constexpr const char* kind_name = "player_speed";
    double player_height = 0;
    void on_step() override;
    void on_draw() override;
};

bool register_parts();
// His walking speed now (`get_player_speed` on the globals).
double hero_speed();
// The status ticks while no status part is installed: the slowness recovers by 0.05 a
// frame, and a pose ends when its `status_slow` count runs out.
void default_status_ticks(Hero& h);
void make_after_image(const Hero& h);
void draw_status_looks(Hero& h);
gfx::Colour mix_colour(gfx::Colour a, gfx::Colour b, double t);
// An arrow at `distance` from his feet toward a heading.
void confirm_arrow(const Hero& h, double heading, double distance = 80);

// Steps an animation clock by a fraction a frame and wraps it to 0 once it reaches
// `wrap`. A sum of fractions (0.2 five times) misses the whole number it ought to reach
// by a hair, and a frame index is shown floored, so the clock is put on the whole number
// whenever it lies within the tolerance of one: a clock of 0.2 a frame shows 2 on its
// tenth frame, not 1.
void advance_clock(double& clock, double rate, double wrap);

}  // namespace pelg::hero

namespace pelg::hero {
// The Jump ability's start on a press, when everything allows it. Whether he jumped.
bool try_jump(Hero& h, double px, double py);
// The ability number of the Jump and the level from which it is a dash.
inline constexpr int jump_ability = 7;
inline constexpr double dash_level = 7;
}  // namespace pelg::hero
