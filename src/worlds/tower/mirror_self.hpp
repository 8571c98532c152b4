#pragma once
// The tower's mirrors and the hero's mirror self:
//   - `tower_mirror` (294): a mirror on a crossing; the hero walking over it (on the ground,
//     input on, within 32 pixels of its centre) makes his mirror self, one at a time, until
//     the floor's buttons all go down (`mirror_end`): then it stays lit and makes no more;
//   - `tower_mirror_player`: the mirror self, a see-through cyan walker that sets off
//     opposite to the hero and walks the paths by the walkers' shared rules with its own
//     table of differences: its leg speed is the hero's, copied once; its exit rule never
//     moves the hero's marker nor starts a fight, and walled in it vanishes instead of
//     being thrown; it takes every press, whatever the input lock; a pick at a junction
//     tests its exits as last built and a tile swapped under the finger does not steer
//     it; no bump test after a redirect. It vanishes on a block at a tile centre, walled
//     in, and, once its 40-frame grace is over, touched by an enemy or by the hero (which
//     raises `stat_mirrored_self_touched`); the hero's energy at 0 removes it at once;
//   - `tower_mirror_vanish`: its flickering, stretching vanishing.
#include "board/walker.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class TowerMirror : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_mirror;
    static constexpr const char* kind_name = "tower_mirror";
    static constexpr double reach = 32;

    Ref<Entity> mirror_inst;
    double mirror_alpha = 0;
    double mirror_end = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class TowerMirrorPlayer : public board::Walker {
public:
    static constexpr KindNumber kind_number = kind::tower_mirror_player;
    static constexpr const char* kind_name = "tower_mirror_player";
    static constexpr int grace_frames = 40;

    double arrow_image = 0;
    double player_image = 0;

    TowerMirrorPlayer();
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Its exit rule: the walkers' step choice, then the vanishing when walled in.
    void find_path() override;
    // It never fights.
    void check_for_events() override {}
    // Whether its grace is over (timer 0 run out or stopped).
    bool grace_over() const { return timer(0) <= 0; }
    // Leaves a vanishing effect and goes; `with_looks`: the effect takes its picture,
    // frame and drawing order.
    void vanish(bool with_looks);
};

class TowerMirrorVanish : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_mirror_vanish;
    static constexpr const char* kind_name = "tower_mirror_vanish";

    double phaser = 0.1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The floor's buttons are all down: every mirror self vanishes and every mirror stays lit.
void end_mirror_selves();

}  // namespace pelg::worlds
