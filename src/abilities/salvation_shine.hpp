#pragma once
// `salvation_shine`, the light of Salvation. The tap puts one on the enemy and one on the
// hero. Each fades in over about 80 frames, standing on its target; then the hero's
// heals him by `energy_plus` (while he lives) and the enemy's releases the foe: his fight
// with it ends and it goes in a death burst without experience, drops or counters, its
// image rising and fading out of the light. The shine then fades out.
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

class SalvationShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::salvation_shine;
    static constexpr const char* kind_name = "salvation_shine";
    static constexpr double full = 8;  // the alpha at which the shine acts
    Ref<Entity> target;
    double energy_plus = 0;
    double rising = 1;
    double released = 0;  // 1 once it has released an enemy
    double t = 0;         // the released foe's image: 0 to 1 as it rises and fades
    SpriteId foe_sprite = no_sprite;
    double foe_xscale = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    void act();
};

// Salvation on a foe: its `salvation` tint, a shine on it and one on the hero that will
// give him `energy` x percent / 100.
void start_salvation(Entity& foe, Entity& hero, double percent);

}  // namespace pelg::abilities
