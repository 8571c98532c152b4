/*
 * Drives a talk as a numbered run of phases, with the hero's own figure as the controller. A timer
 * or an accepted screen press calls next_phase, which raises `phase` and hands it to the scene's
 * enter(); that script in turn uses the helpers here to bring in the parents, show lines and close
 * the talk. The parents, floor and shard ring are found by kind each time instead of being held,
 * and only the message box is kept in a reference. The view's tilt and the smoke outlast a single
 * phase, so leaving the scene has to undo them.
 */
#include "story/parents_talk.hpp"

#include <algorithm>
#include <vector>

#include "frame/message_box.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/hero_index.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "story/parents_cast.hpp"

namespace pelg::story {

namespace {

// An empty picture name falls back to a fixed sheet, so the hero is not left without one. The 28
// frames are four facings of 7.
SpriteId hero_picture() {
    const std::string_view name = progression::hero_picture_name(progression_globals().player);
    return sprites().get(name.empty() ? "spr_noble_male" : name, 64, 64, 28);
}

// Gathers the entities before calling f, so f does not run while the runtime is still going
// through the kind.
template <class F>
void each_of(KindNumber k, F&& f) {
    std::vector<Entity*> found;
    rt().each(k, [&](Entity& e) { found.push_back(&e); });
    for (Entity* e : found) f(*e);
}

constexpr double walk_down_speed = 3, walk_down_frame = 21.8, walk_down_step = 0.17, walk_down_last = 28;

}  // namespace

double ParentsTalk::shards_found() { return static_cast<double>(worldmap_globals().erinnerung.size()); }

bool ParentsTalk::princess() const { return progression_globals().gender == 1; }

void ParentsTalk::on_create() {
    // 1.
    frame_globals().current_room = scene::level_horde;
    // 2. The smoke over the whole view, one puff at a time instead of the preset's stream.
    smoke = particle_horde(*this);
    smoke.set_depth(smoke_depth);
    smoke.set_region(0, rt().scene_state().width, 0, rt().view().h, gfx::EmitterShape::rectangle,
                     gfx::EmitterDistribution::even);
    // Stops the preset's own stream; on_step asks for the puffs instead.
    smoke.stream(0);
    // 3.
    audio_play_music_new(music_track, true);
    // 4. The hero looks up, still.
    sprite_index = hero_picture();
    image_index = face_up;
    image_speed = 0;
    image_alpha = starts_visible() ? 1 : 0;
    phase = 0;
    shake = 0;
    // The hero's height depends on the view, so he is placed when this timer fires and not here;
    // opening_frames then leads into phase 1.
    set_timer(place_timer, 1);
    set_timer(phase_timer, opening_frames);
}

void ParentsTalk::on_timer(int n) {
    if (n == place_timer) {
        y = hero_height_share * rt().view().h;
        depth = -y;
    } else if (n == phase_timer) {
        next_phase();
    }
}

void ParentsTalk::next_phase() {
    // Raised before enter() runs, so a script that calls next_phase from inside enter() goes on
    // from the right number.
    phase += 1;
    enter(static_cast<int>(phase));
}

void ParentsTalk::on_step() {
    if (phase <= last_smoke_phase() && smoke.exists()) smoke.burst(-5);
    // Written every step, so the view stands straight again one step after `shake` leaves 1.
    rt().view().angle = shake == 1 ? static_cast<double>(rng().whole(-2, 2)) : 0;
    walk();
}

void ParentsTalk::on_screen_pressed(const TouchEvent&) {
    if (!waits(static_cast<int>(phase))) return;
    // The mouths stop before the phase moves on, since enter() may start the next speaker, whom
    // the reverse order would silence.
    stop_parents_talking();
    next_phase();
}

void ParentsTalk::stop_parents_talking() {
    each_of(kind::ending_king, [](Entity& e) { static_cast<ParentFigure&>(e).stop_talking(); });
    each_of(kind::ending_queen, [](Entity& e) { static_cast<ParentFigure&>(e).stop_talking(); });
}

void ParentsTalk::make_parents() {
    const double py = parents_height_share * rt().view().h;
    rt().create(kind::ending_king, king_x, py);
    rt().create(kind::ending_queen, queen_x, py);
}

void ParentsTalk::show_line(const std::string& key, Speaker who) {
    auto* box = static_cast<MessageBox*>(msg_box.get());
    // The box is made for the first line and reused after that; the reference is empty again once
    // close_dialogue has run. If no box can be made, nobody starts talking.
    if (!box) {
        box = rt().create<MessageBox>(box_x, box_height_share * rt().view().h);
        if (!box) return;
        box->width = box_width;
        box->height = box_height;
        msg_box = Ref<Entity>(box);
    }
    box->text = convert_string(text_get(key));
    if (Entity* speaker = rt().first(who == Speaker::king ? kind::ending_king : kind::ending_queen))
        static_cast<ParentFigure*>(speaker)->start_talking();
}

void ParentsTalk::close_dialogue() {
    // Setting the field by name lets one function serve four kinds with no common class for
    // `fade`. The Horde's face is left out because it follows `show_boss`.
    const auto fade = [](Entity& e) { e.set_field("fade", Value(1.0)); };
    each_of(kind::ending_king, fade);
    each_of(kind::ending_queen, fade);
    each_of(kind::ending_background, fade);
    each_of(kind::ending_crystal_shards, fade);
    if (Entity* box = msg_box.get()) box->destroy();
    msg_box.reset();
}

void ParentsTalk::walk_down() {
    if (timer(walk_timer) <= 0) return;
    y += walk_down_speed;
    depth = -y;
    // A hero still in another facing, such as frame 7, jumps to the start of the walk; one already
    // walking is past this limit. A round from 21.8 to 28 takes 37 steps.
    if (image_index < walk_down_frame - 0.5) image_index = walk_down_frame;
    image_index += walk_down_step;
    if (image_index >= walk_down_last) image_index = walk_down_frame;
}

void ParentsTalk::on_scene_end() {
    rt().view().angle = 0;
    smoke.free();
    // A scene left while the ground still shakes takes its rumble along.
    if (shake == 1) mixer().stop("sfx_earthquake");
}

// Freed here as well as at the scene's end, so a controller destroyed in mid-scene gives its smoke
// up too.
void ParentsTalk::on_destroy() { smoke.free(); }

}  // namespace pelg::story
