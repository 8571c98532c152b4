#include "board/walker.hpp"

#include "board/board_peers.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

std::vector<FieldAccess> walker_fields() {
    return {field("old_x", &Walker::old_x),
            field("old_y", &Walker::old_y),
            field("goal_x", &Walker::goal_x),
            field("goal_y", &Walker::goal_y),
            field("move_lerp", &Walker::move_lerp),
            field("new_direction", &Walker::new_direction),
            field("old_direction", &Walker::old_direction),
            field("player_walk", &Walker::player_walk),
            field("player_wait", &Walker::player_wait),
            field("player_kick", &Walker::player_kick),
            field("player_bump", &Walker::player_bump),
            field("player_jump", &Walker::player_jump),
            field("player_height", &Walker::player_height),
            field("z_speed", &Walker::z_speed),
            field("player_old_x", &Walker::player_old_x),
            field("player_old_y", &Walker::player_old_y),
            field("player_land_x", &Walker::player_land_x),
            field("player_land_y", &Walker::player_land_y)};
}

void bump_back(KindNumber who) {
    if (!has_runtime()) return;
    rt().each(who, [](Entity& e) {
        auto* w = dynamic_cast<Walker*>(&e);
        if (!w || w->player_bump != 0) return;
        w->player_land_x = w->old_x;
        w->player_land_y = w->old_y;
        w->player_old_x = w->x;
        w->player_old_y = w->y;
        w->player_bump = 1;
        w->z_speed = 2;
        w->player_wait = 0;
        w->cancel_fight();
        w->set_timer(0, -1);
        w->set_timer(1, -1);
    });
}

void bump_back() { bump_back(board_peers().hero); }

Walker* first_walker(KindNumber who) {
    if (!has_runtime()) return nullptr;
    Walker* found = nullptr;
    rt().each(who, [&](Entity& e) {
        found = dynamic_cast<Walker*>(&e);
        return found == nullptr;
    });
    return found;
}

Walker* hero() { return first_walker(board_peers().hero); }

}  // namespace pelg::board
