// The sea boss's arena in scene 25: the boss fade runs the shared set-up of a boss scene
// in the dark, then the kraken waits parked off the scene while its travel object brings
// it in from above the view.
#include "bosses/boss_frame_arena.hpp"
#include "bosses/sea/sea_boss.hpp"
#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::bosses::sea {

namespace {

void set_up_sea_arena() {
    prepare_boss_fight();
    rt().create<SeaBoss>(parked, parked);
    rt().create<SeaBossUnderwater>(384, -128);  // its goal is (384, 384) from its creation
}

const bool registered = add_boss_arena(scene::level_sea_boss, set_up_sea_arena);

}  // namespace

}  // namespace pelg::bosses::sea
