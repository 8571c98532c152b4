#pragma once
// The tower's floor change: the fade that carries the hero up from the exit stairs to the
// next floor, keeps the checkpoints (floor indexes 4 and 9) in the save, shows the new
// floor's number, and after the last floor calls the results screen. Also the tower
// scene's own layout: the field of 34 tiles and the two stairs, and the fade.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

inline constexpr int tower_last_floor = 13;
inline constexpr int tower_fade_frames = 20;  // frames from clear to black, and back

class TowerFade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_fade;
    static constexpr const char* kind_name = "tower_fade";

    double fade_alpha = 0;   // the black cover, 0 to 1
    double fade_out = 0;     // 1 darkens, 0 clears
    double floor_alpha = 0;  // the floor number's box; above 1 draws fully opaque
    // The cover in whole frames, 0 to 20: the cover's opacity is a twentieth of it, so the
    // first frame of darkening and the last of clearing are told apart exactly.
    int fade_step = 0;

    TowerFade();
    void on_create() override;
    void on_step() override;
    void on_draw_overlay() override;
};

// Whether a floor index is a checkpoint the floor select offers (4 and 9).
bool tower_checkpoint(int floor_index);

}  // namespace pelg::worlds
