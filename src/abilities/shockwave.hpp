#pragma once
// `shockwave`, the blast of Shout: made by the skill button 24 pixels above the hero, it
// shakes the view, throws sparks round its ring, and in the frame of its creation acts on
// everything inside its disc (radius 32 x its scale, the scale 4 x E1(Shout) / 100): foes
// lose a third of their full health (at most 99), the bosses that can be hit lose 50,
// chests burst open, breakables take taps as though the player had tapped them. It is
// gone after 30 frames.
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

// What a foe of that full health loses to the blast: the smaller of 99 and 0.33 of it.
double shout_loss(double max_energy);
// The blast's scale at a Shout value 1 (percent): 4 x value / 100.
double shout_scale(double value1);
// Whether a disc touches an entity's shape (its point when it has none).
bool disc_touches(double cx, double cy, double r, const Entity& e);
// How many taps the blast gives an entity of that kind (0: none).
int shout_taps(KindNumber kind);

class Shockwave : public Entity {
public:
    static constexpr KindNumber kind_number = kind::shockwave;
    static constexpr const char* kind_name = "shockwave";
    static constexpr int life = 30;
    static constexpr int first_sparks = 30;
    double scale = 4;  // s: the disc's radius is 32 s
    // 1 once it has acted: it acts in its first step, the frame of its creation.
    double blasted = 0;

    double reach() const { return 32 * scale; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

private:
    void blast();
    void spark(double dx, double dy);
};

}  // namespace pelg::abilities
