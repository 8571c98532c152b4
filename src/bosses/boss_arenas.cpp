// The boss arenas the story's bosses fight in: the forest's, the ruins' and the sea's
// boss scenes open from full black through the boss fade, which builds each arena in the
// dark with the boss frame's set-up (bosses/boss_frame_arena.hpp). The ruins' and the sea's
// rows are in their bosses' folders: the frame's set-up, then the boss and its props.
#include "bosses/boss_frame_arena.hpp"
#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"

namespace pelg::plans {

namespace {
const bool registered = [] {
    bool ok = add_boss_arena(scene::level_forest_boss, bosses::prepare_boss_fight);
    return ok;
}();
}  // namespace

}  // namespace pelg::plans
