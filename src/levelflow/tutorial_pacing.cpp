#include "levelflow/tutorial_pacing.hpp"

#include <string_view>

#include "board/board_globals.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {
const bool registered = board::register_scene_life(board::Ambience::tutorial, [] {
    return std::unique_ptr<board::SceneLife>(new TutorialPacing);
});
}  // namespace

LessonKinds& lesson_kinds() {
    static LessonKinds k;
    return k;
}

namespace {
int count_of(KindNumber k) { return rt().count(k); }

// Whether an entity of the kind exists whose field reads the given truth.
bool any_with(KindNumber k, std::string_view field_name, bool value) {
    bool found = false;
    rt().each(k, [&](Entity& e) {
        const auto v = e.get_field(field_name);
        const bool truth = v && v->is_number() && v->number() != 0;
        if (truth == value) found = true;
        return !found;
    });
    return found;
}

// The lesson objects of the tutorial level.
bool lesson_on_board() {
    const LessonKinds& k = lesson_kinds();
    return count_of(k.chest) > 0 || count_of(k.chest_dark_locked) > 0 || count_of(k.enemy) > 0 ||
           count_of(k.block_stone) > 0 || any_with(k.block_bush, "locked", false);
}
bool dark_chest_on_board() {
    const LessonKinds& k = lesson_kinds();
    return count_of(k.chest_dark_locked) > 0 || count_of(k.chest_dark) > 0;
}
}  // namespace

void pace_tutorial_at_line_change(board::Controller& c) {
    BoardGlobals& g = board_globals();
    // (a) A lesson on the board: the board comes to the hero at a steady pace.
    if (lesson_on_board() && real_eq(g.world_speed_start, 0)) {
        g.world_speed_start = g.world_speed_end = 1;
        c.static_speed = 1;
    }
    // (b) Its stop line reached with the lesson still open: the board waits.
    const LessonKinds& k = lesson_kinds();
    const double p = g.progress;
    const bool wait = (real_eq(p, 4) && count_of(k.chest) > 0) || (real_eq(p, 8) && dark_chest_on_board()) ||
                      (real_eq(p, 12) && count_of(k.enemy) > 0) || (real_eq(p, 16) && count_of(k.block_stone) > 0) ||
                      (real_eq(p, 20) && any_with(k.block_bush, "locked", false) &&
                       any_with(k.block_water, "magic", true));
    if (wait) {
        g.world_speed_start = g.world_speed_end = 0;
        c.static_speed = 1;
    }
}

void pace_tutorial_every_frame(board::Controller& c) {
    // (c) The lesson done: the hero drives the scroll again.
    const LessonKinds& k = lesson_kinds();
    const double p = board_globals().progress;
    const bool done = (real_eq(p, 4) && count_of(k.chest) == 0) || (real_eq(p, 8) && !dark_chest_on_board()) ||
                      (real_eq(p, 12) && count_of(k.enemy) == 0) || (real_eq(p, 16) && count_of(k.block_stone) == 0) ||
                      (real_eq(p, 20) && any_with(k.block_bush, "locked", true) &&
                       any_with(k.block_water, "magic", false));
    if (done) {
        board_globals().world_speed_start = board_globals().world_speed_end = 0;
        c.static_speed = 0;
    }
}

}  // namespace pelg::levelflow
