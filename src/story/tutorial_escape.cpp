#include "story/tutorial_escape.hpp"

#include <algorithm>
#include <vector>

#include "board/cursor.hpp"
#include "board/walker.hpp"
#include "frame/draw_utils.hpp"
#include "frame/hint_hand.hpp"
#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/fixed_layouts.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/board_globals.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "story/tutorial_cast.hpp"

namespace pelg::story {

namespace {

const bool registered = register_kind<TutorialController, Entity>({
    .fields =
        {
            field("phase", &TutorialController::phase),
            field("msg_box", &TutorialController::msg_box),
            field("wait_for_input", &TutorialController::wait_for_input),
            field("shade_alpha", &TutorialController::shade_alpha),
            field("world_speed", &TutorialController::world_speed),
            field("speed_bonus", &TutorialController::speed_bonus),
            field("change_direction", &TutorialController::change_direction),
            field("tile_moved", &TutorialController::tile_moved),
            field("tile_pos", &TutorialController::tile_pos),
            field("new_xy", &TutorialController::new_xy),
            field("bg_pos", &TutorialController::bg_pos),
        },
});

constexpr int music_track = 3;
constexpr double wall_particles = 3;  // burst from the Horde wall every frame
constexpr double box_x = 256, box_y = 864, box_width = 8, box_height = 3;
constexpr double drag_hand_x = 576, drag_hand_y = 576, drag_goal_x = 448, drag_goal_y = 704;
constexpr double lesson_wait = 5;
constexpr double pause_x = 688, pause_y = 80;
// The spotlight's window round the hero's outline, moved down to take in his feet.
constexpr double window_margin = 28, window_drop = 16;
constexpr double shade_rise = 0.02, shade_fall = 0.01;
// The castle walls along the scene's sides, over the ground.
constexpr double edge_width = 24, edge_right_shift = 64;

bool princess() { return progression_globals().gender == 1; }

board::Walker* hero() { return dynamic_cast<board::Walker*>(rt().first(kind::player)); }

void remove_all(KindNumber k) {
    std::vector<Entity*> found;
    rt().each(k, [&](Entity& e) { found.push_back(&e); });
    for (Entity* e : found) e->destroy();
}

SpriteId edge_picture(bool right) {
    return sprites().get(right ? "spr_tutorial_wall_right" : "spr_tutorial_wall_left", 6, 16, 1);
}

}  // namespace

TutorialController* tutorial_controller() {
    return static_cast<TutorialController*>(rt().first(TutorialController::kind_number));
}

void TutorialController::on_create() {
    // 1. A fresh stream for the escape, drawn from the run's own so a seeded run replays.
    rng().seed_with(rng().next_u64());
    // 2. The Horde's wall across the courtyard, between the hero's start and the king.
    horde_wall = particle_horde_barrier(*this);
    // 3. Nothing scrolls; input waits for the king's first line; no quests.
    BoardGlobals& b = board_globals();
    b.world_direction = -1;
    b.progress = 0;
    input_globals().control = 0;
    frame_globals().current_room = scene::tutorial;
    levelflow_globals().quest_list.clear();
    // 5. The board, the hero and the king.
    plans::prepare_tutorial();
    // 6. The castle's alarm.
    audio_play_music_new(music_track, true);
    // 7. The pause button and the Horde round the castle.
    rt().create(kind::pause_button, pause_x, pause_y);
    rt().create(kind::tutorial_horde, 0, 0);
    // 8.
    phase = 0;
    msg_box.reset();
    wait_for_input = 0;
    shade_alpha = 0;
    frames_run = 0;
    lesson_said = 0;
    depth = drawing_depth;
}

void TutorialController::on_timer(int n) {
    if (n == shake_timer) {
        rt().view().angle = 0;
    } else if (n == speed_timer) {
        world_speed = 0.5;
    } else if (n == lesson_timer && phase == 10) {
        phase = 11;
        run_phases();
    }
}

void TutorialController::on_step() {
    if (timer(shake_timer) > 0) rt().view().angle = rng().real_range(-1, 1);
    if (horde_wall.exists()) horde_wall.burst(static_cast<int>(wall_particles));
    frames_run += 1;
    run_phases();
}

void TutorialController::run_phases() {
    for (int guard = 0; guard < 32 && phase_step(); ++guard) {}
}

void TutorialController::say(const char* key, bool expanded) {
    MessageBox* box = static_cast<MessageBox*>(msg_box.get());
    if (!box) return;
    box->text = expanded ? convert_string(text_get(key)) : text_get(key);
    if (Entity* king = rt().first(kind::father_tutorial)) king->set_timer(FatherTutorial::talk_timer, 60);
}

void TutorialController::set_swap_input(bool on) {
    if (on) {
        rt().activate_kind(board::Cursor::kind_number);
        return;
    }
    // Off: it forgets a pick under the finger, acts on nothing and draws nothing.
    rt().each<board::Cursor>([](board::Cursor& c) { c.clear_pick(); });
    rt().deactivate_kind(board::Cursor::kind_number);
}

bool TutorialController::phase_step() {
    board::Walker* h = hero();
    switch (static_cast<int>(phase)) {
    case 0:
        input_globals().control = 0;
        if (frames_run < opening_frames) return false;
        phase = 1;
        return true;
    case 1: {
        auto* box = rt().create<MessageBox>(box_x, box_y);
        if (box) {
            box->width = box_width;
            box->height = box_height;
        }
        msg_box = Ref<Entity>(box);
        say(princess() ? "TU_king01f" : "TU_king01m", true);
        phase = 2;
        return true;
    }
    case 2:
    case 5:
        wait_for_input = 1;
        phase += 1;
        return true;
    case 3:
    case 6:
        return false;  // a press moves on
    case 4:
        say("TU_king02", false);
        phase = 5;
        return true;
    case 7:
        say("TU_king03", false);
        input_globals().control = 1;
        if (auto* hand = rt().create<TutorialFinger>(drag_hand_x, drag_hand_y)) {
            hand->mode = TutorialFinger::drag;
            hand->goal_x = drag_goal_x;
            hand->goal_y = drag_goal_y;
        }
        phase = 8;
        return true;
    case 8:
        if (!h || !(h->move_lerp > 0 && h->move_lerp < 1)) return false;
        remove_all(TutorialFinger::kind_number);
        phase = 9;
        return true;
    case 9:
        say("TU_king04", true);
        if (h) {
            if (auto* hand = rt().create<TutorialFinger>(h->x, h->y - TutorialFinger::kFollowHeight)) {
                hand->mode = TutorialFinger::follow;
                hand->follow_id = h->id();
            }
        }
        set_swap_input(false);
        phase = 10;
        return true;
    case 10:
        if (lesson_said == 0 && rt().count(TutorialFinger::kind_number) == 0) {
            say("TU_king05", true);
            lesson_said = 1;
            set_timer(lesson_timer, lesson_wait);
        }
        return false;  // timer 2 moves on
    case 11:
        if (!h || h->player_walk != 1) return false;
        set_swap_input(true);
        phase = 12;
        return true;
    case 12:
        say("TU_king06", true);
        remove_all(kind::tutorial_stone);
        phase = 13;
        return true;
    case 13:
        if (!h || !(h->y < left_line)) return false;
        phase = 14;
        return true;
    case 14:
        say(princess() ? "TU_king07f" : "TU_king07m", true);
        phase = 15;
        return true;
    case 15:
    case 17:
    case 19:
        wait_for_input = 1;
        return false;
    case 16:
        say("TU_king08", true);
        phase = 17;
        return true;
    case 18:
        say("TU_king09", true);
        phase = 19;
        return true;
    case 20:
        load_new_room(scene::level_tutorial);  // repeats are dropped while the fade runs
        return false;
    default:
        return false;
    }
}

void TutorialController::on_end_step() {
    // The hero stops at the top edge once he has left by the exit, and the farewell plays
    // with input closed.
    board::Walker* h = hero();
    if (h && h->y <= top_edge) {
        h->y = top_edge;
        input_globals().control = 0;
    }
}

void TutorialController::on_screen_pressed(const TouchEvent&) {
    // Whatever the input lock: the king's lines advance while it is closed.
    if (wait_for_input != 1) return;
    phase += 1;
    wait_for_input = 0;
}

void TutorialController::on_draw() {
    const double h = rt().scene_state().height;
    // 1. The castle walls along both sides.
    draw_background_tiled_area(edge_picture(false), 0, 0, 0, 0, edge_width - 1, h, 0, 0);
    draw_background_tiled_area(edge_picture(true), 768 - edge_width, 0, 768 - edge_width, 0, 767, h, 0,
                               edge_right_shift);
    // 2. The spotlight on the hero while he learns to stop and turn.
    const board::Walker* hero_now = hero();
    if (phase == 10 || phase == 11) {
        if (hero_now) {
            const Bounds b = hero_now->bounds();
            const double left = b.left - window_margin, right = b.right + window_margin;
            const double top = b.top - window_margin + window_drop, bottom = b.bottom + window_margin + window_drop;
            const double w = rt().scene_state().width;
            gfx::draw_set_colour(gfx::c_black);
            gfx::draw_set_alpha(shade_alpha);
            gfx::draw_rectangle(0, 0, w, top, false);
            gfx::draw_rectangle(0, bottom, w, h, false);
            gfx::draw_rectangle(0, top, left, bottom, false);
            gfx::draw_rectangle(right, top, w, bottom, false);
            gfx::draw_set_alpha(1);
            gfx::draw_set_colour(gfx::c_white);
            gfx::draw_sprite(sprites().get("spr_cursor", 32, 32, 2), 0, hero_now->x, hero_now->y);
        }
        shade_alpha = std::min(shade_top, shade_alpha + shade_rise);
    } else {
        shade_alpha = std::max(0.0, shade_alpha - shade_fall);
    }
}

void TutorialController::on_scene_end() {
    horde_wall.free();
    rt().view().angle = 0;
    board::Walker* h = hero();
    if (const auto v = h ? h->get_field("tmp_jewels") : std::nullopt; v && v->is_number())
        caravan_globals().jewels = std::clamp(v->number(), 0.0, 999.0);
}

void TutorialController::on_destroy() { horde_wall.free(); }

namespace {

// The escape's layout: the controller lays the board; the swap input off the board; the
// rubble on the exit column's first cell above the courtyard, in sight; the chest on the
// puzzle's straight below the exit (so the puzzle keeps its pieces), which the hero meets
// soon after his first steps and whose jewels so reach him inside the courtyard (pickups
// stay below the status band, where he stops at the end).
constexpr double exit_x = 448, stone_y = 192, chest_y = 576;

const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story_tutorial_escape";
    part.layout = {
        Placement{TutorialController::kind_number, 0, 0, 0, {}},
        Placement{board::Cursor::kind_number, -128, -128, 0, {}},
        Placement{kind::tutorial_stone, exit_x, stone_y, 0, {}},
        Placement{kind::tutorial_chest, exit_x, chest_y, 0, {}},
    };
    scenes().add_part(scene::tutorial, std::move(part));
    return true;
}();

}  // namespace

}  // namespace pelg::story
