// The boss arenas the story's bosses fight in: the forest's and the ruins' boss scenes open
// from full black through the boss fade. Their bosses do not build anything in the dark
// yet; each fills its own set-up here when it comes. The sea boss's arena is in its folder.
#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"

namespace pelg::plans {

namespace {
const bool registered = [] {
    bool ok = add_boss_arena(scene::level_forest_boss);
    ok = add_boss_arena(scene::level_ruins_boss) && ok;
    return ok;
}();
}  // namespace

}  // namespace pelg::plans
