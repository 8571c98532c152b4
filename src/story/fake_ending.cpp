/*
 * Plays the meeting with the parents as a chain of numbered phases on top of ParentsTalk. enter()
 * does the work of a phase and either sets the phase timer or calls next_phase() at once. From
 * phase 7 to 24, odd phases show a line and even ones wait for a press, as waits() reports. The
 * walk needs both walking_up_ and a running walk_timer, so farewell_phase sets the two together.
 */
#include "story/fake_ending.hpp"

#include <algorithm>
#include <cmath>

#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/worldmap_globals.hpp"
#include "story/parents_cast.hpp"

namespace pelg::story {

namespace {

const bool registered = register_kind<EndingPlayer, Entity>({
    .fields =
        {
            field("phase", &EndingPlayer::phase),
            field("shake", &EndingPlayer::shake),
            field("msg_box", &EndingPlayer::msg_box),
        },
});

// Who speaks each line, 1 to 9.
constexpr bool queen_speaks[] = {true, false, false, true, true, false, true, false, true};

}  // namespace

std::string shard_judgement(double shards) {
    if (shards <= 3) return "bad";
    if (shards <= 6) return "normal";
    return "good";
}

std::string fake_ending_line(int line, bool princess, double shards) {
    const std::string gendered = princess ? "f" : "m";
    switch (line) {
    case 1:
        return "EN_fakeending01" + gendered;
    case 4:
        return "EN_fakeending04" + shard_judgement(shards);
    case 5:
        return "EN_fakeending05" + shard_judgement(shards);
    case 8:
        return "EN_fakeending08" + gendered;
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
        return "EN_fakeending0" + std::to_string(line);
    default:
        return {};
    }
}

// True for the nine even phases 8, 10 and so on up to 24, one after each line.
bool EndingPlayer::waits(int p) const { return p >= first_line_phase + 1 && p <= last_wait_phase && p % 2 == 0; }

void EndingPlayer::on_step() {
    ParentsTalk::on_step();
    // From zero the fade takes 100 steps, which fits within the 120 of phase 1, before he first
    // turns.
    if (phase >= 1) image_alpha = std::min(1.0, image_alpha + fade_in);
}

void EndingPlayer::on_timer(int n) {
    // Handled here and not passed on. The floor leaves him on a whole frame: about 40 steps of
    // 0.07 from 7.7 come to roughly 10.5, which becomes 10.
    if (n == walk_timer) {
        walking_up_ = false;  // his animation stops
        image_index = std::floor(image_index);
        return;
    }
    ParentsTalk::on_timer(n);
}

void EndingPlayer::walk() {
    if (walking_up_ && timer(walk_timer) > 0) {
        y -= walk_up_speed;
        depth = -y;
        image_index += walk_up_step;
    }
    // Tested with >= because map_phase moves on to the next phase at once, and he must keep
    // walking after that.
    if (phase >= map_phase) walk_down();
}

void EndingPlayer::enter(int p) {
    // line must be 1 to 9, since it indexes queen_speaks without a check.
    const auto line_at = [&](int line) {
        show_line(fake_ending_line(line, princess(), shards_found()),
                  queen_speaks[line - 1] ? Speaker::queen : Speaker::king);
    };
    switch (p) {
    case 1:
        set_timer(phase_timer, 120);
        break;
    case 2:
        image_index = face_right;
        set_timer(phase_timer, 30);
        break;
    case 3:
        image_index = face_left;
        set_timer(phase_timer, 30);
        break;
    case 4:
        image_index = face_down;
        set_timer(phase_timer, 90);
        break;
    case 5:
        image_index = face_up;
        make_parents();
        next_phase();
        break;
    case 6:
        set_timer(phase_timer, 90);
        break;
    case farewell_phase:
        close_dialogue();
        rt().each(kind::ending_horde_boss, [](Entity& e) { e.set_field("show_boss", Value(0.0)); });
        image_index = walk_up_frame;
        walking_up_ = true;
        set_timer(walk_timer, 40);
        // The phase moves on at once, but 26 has no work of its own in this switch, so the timer
        // set here covers that pause.
        set_timer(phase_timer, 180);
        next_phase();
        break;
    case 27:
        shake = 0;
        // The sound was started as a loop at horde_line, so it has to be stopped by name.
        mixer().stop("sfx_earthquake");
        image_index = face_down;
        walking_up_ = false;
        set_timer(walk_timer, 120);
        set_timer(phase_timer, 60);
        next_phase();
        break;
    case map_phase:
        worldmap_globals().newgameplus = 1;
        load_new_room(scene::world_map);
        next_phase();
        break;
    default:
        if (p >= first_line_phase && p <= 23 && p % 2 == 1) {
            const int line = (p - first_line_phase) / 2 + 1;
            line_at(line);
            if (line == horde_line) {
                rt().create(kind::ending_horde_boss, 384, 0.5 * rt().view().h);
                shake = 1;
                mixer().play("sfx_earthquake", earthquake_priority, true);
                play_haptic(earthquake_haptic);
            }
            next_phase();  // to the wait for its press
        }
        break;
    }
}

namespace {

// The hall: its floor, the ring of shards round the parents, and the hero, who runs it.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story_fake_ending";
    // The shards' height depends on the view, so it is set by a function when they are placed and
    // not as a constant here.
    part.layout = {
        Placement{kind::ending_background, 0, 0, 0, {}},
        Placement{kind::ending_crystal_shards, 384, 0, 0,
                  [](Entity& e) { e.y = ParentsTalk::parents_height_share * rt().view().h; }},
        Placement{EndingPlayer::kind_number, 384, 0, 0, {}},
    };
    scenes().add_part(scene::story_fake_ending, std::move(part));
    return true;
}();

}  // namespace

}  // namespace pelg::story
