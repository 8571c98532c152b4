/*
 * Plays the refusal as a chain of numbered phases on top of ParentsTalk, and registers its kind
 * and its scene during static initialization. Entering a phase sets poses, timers or a dialogue
 * line, and the chain ends by loading the world map.
 */
#include "story/boss_refusal.hpp"

#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::story {

namespace {

// The three fields are inherited, not declared in BossDenyPlayer; the bool exists so that its
// initializer runs the registration.
const bool registered = register_kind<BossDenyPlayer, Entity>({
    .fields =
        {
            field("phase", &BossDenyPlayer::phase),
            field("shake", &BossDenyPlayer::shake),
            field("msg_box", &BossDenyPlayer::msg_box),
        },
});

}  // namespace

std::string boss_refusal_line(int line, bool princess) {
    switch (line) {
    case 1:
    case 2:
    case 3:
        return "EN_bossdeny0" + std::to_string(line);
    case 4:
        return princess ? "EN_bossdeny04f" : "EN_bossdeny04m";
    default:
        return {};
    }
}

// True for 4, 6, 8 and 10, the phases right after the spoken lines.
bool BossDenyPlayer::waits(int p) const { return p >= first_line_phase + 1 && p <= last_wait_phase && p % 2 == 0; }

// Does nothing before phase 15, where the world map is requested.
void BossDenyPlayer::walk() {
    if (phase >= map_phase) walk_down();
}

void BossDenyPlayer::enter(int p) {
    switch (p) {
    case 1:
        image_index = face_up;
        make_parents();
        next_phase();
        break;
    case 2:
        // Unlike phase 1, this one does not call next_phase itself; it only sets the timer.
        set_timer(phase_timer, 90);
        break;
    case farewell_phase:
        close_dialogue();
        set_timer(walk_timer, 40);  // he stands still
        set_timer(phase_timer, 180);
        next_phase();
        break;
    case 13:
        image_index = face_down;
        set_timer(walk_timer, 120);
        set_timer(phase_timer, 60);
        next_phase();
        break;
    case map_phase:
        load_new_room(scene::world_map);
        next_phase();
        break;
    default:
        if (p >= first_line_phase && p <= 9 && p % 2 == 1) {
            const int line = (p - first_line_phase) / 2 + 1;
            // The queen speaks the odd lines, the king the even ones.
            show_line(boss_refusal_line(line, princess()), line % 2 == 1 ? Speaker::queen : Speaker::king);
            next_phase();  // to the wait for its press
        }
        break;
    }
}

namespace {

// The shards' height is set in a callback, so the view's height is read when that runs and not at
// static initialization.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story_boss_refusal";
    part.layout = {
        Placement{kind::ending_background, 0, 0, 0, {}},
        Placement{kind::ending_crystal_shards, 384, 0, 0,
                  [](Entity& e) { e.y = ParentsTalk::parents_height_share * rt().view().h; }},
        Placement{BossDenyPlayer::kind_number, 384, 0, 0, {}},
    };
    scenes().add_part(scene::story_boss_denial, std::move(part));
    return true;
}();

}  // namespace

}  // namespace pelg::story
