#pragma once
// The Horde face's mask and the legendary sword behind it. Each corpse that strikes the
// masked face breaks a piece off (`horde_boss_mask_piece`, which falls and bursts into
// `horde_boss_mask_part` debris); the third frees the sword (`horde_boss_mask_sword`),
// which flies down the board, turns, waits at (384, 672) and homes in on a hero who comes
// near: it becomes his weapon 10 for the rest of the fight, kept after a victory. Its
// shine (`horde_boss_mask_sword_shine`) flares every 10 frames.
#include "ids/bosses_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::bosses::horde {

inline constexpr int mask_pictures = 8;  // the mask's broken-off parts

class HordeBossMaskPiece : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_mask_piece;
    static constexpr const char* kind_name = "horde_boss_mask_piece";

    void on_create() override;
    void on_timer(int n) override;
};

class HordeBossMaskSword : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_mask_sword;
    static constexpr const char* kind_name = "horde_boss_mask_sword";
    static constexpr double path_speed = 6, follow_speed = 4, follow_reach = 128;
    double wave = 0;
    double height = 0;
    double follow = 0;
    double path_x[4] = {}, path_y[4] = {};
    double travelled = 0;  // pixels along its path
    double path_length = 0;

    // The share of its path done, 0 to 1.
    double path_done() const;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class HordeBossMaskSwordShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_mask_sword_shine;
    static constexpr const char* kind_name = "horde_boss_mask_sword_shine";

    void on_create() override;
    void on_step() override;
};

}  // namespace pelg::bosses::horde
