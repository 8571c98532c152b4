/*
 * Runs the black fades that cover a change of scene and the opening of a boss arena, and keeps the
 * table of arena set-ups. A request stores `next_room` and creates a `Fade`, which darkens, enters
 * the loading scene and clears once that scene is left. `BossFade` starts black, runs the set-up
 * registered for its scene and then clears. Both share the global `control`: they hold it at 0
 * while they live and set it to 1 just before they destroy themselves.
 */
#include "frame/scene_change.hpp"

#include <cmath>
#include <map>

#include "frame/frame_globals.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
const bool registered =
    register_kind<Fade, Entity>({.fields = {field("fade_alpha", &Fade::fade_alpha), field("fade_out", &Fade::fade_out),
                                            field("music_stop", &Fade::music_stop)}}) &&
    register_kind<BossFade, Entity>(
        {.fields = {field("fade_alpha", &BossFade::fade_alpha), field("fade_out", &BossFade::fade_out)}});
constexpr double fade_step = 0.05;
}  // namespace

namespace {
std::map<int, ArenaSetUp>& arenas() {
    // Built on first use, so an arena can be added during static initialisation, whatever order
    // the source files start in.
    static std::map<int, ArenaSetUp> table;
    return table;
}
}  // namespace

bool add_boss_arena(int scene_number, ArenaSetUp set_up) {
    // A second arena for a scene stops here, before the placement, so the scene does not get two
    // boss fades.
    if (!arenas().emplace(scene_number, std::move(set_up)).second) return false;
    ScenePart fade;
    fade.owner = "boss_arena";
    fade.rank = scene::part_boss_arena;
    fade.layout.push_back(Placement{kind::boss_fade, 0, 0, 0, {}});
    scenes().add_part(scene_number, std::move(fade));
    return true;
}

ArenaSetUp* boss_arena(int scene_number) {
    auto it = arenas().find(scene_number);
    return it == arenas().end() ? nullptr : &it->second;
}

bool scene_can_be_requested(double scene) {
    // These tests come before the cast, because converting a NaN, an infinity or a number too
    // large for an int is undefined.
    if (!std::isfinite(scene) || scene != std::floor(scene) || scene < 0 || scene > 1e6) return false;
    const int n = static_cast<int>(scene);
    return n != scene::loading && scenes().find(n) != nullptr;
}

int next_room_to_enter() {
    return scene_can_be_requested(frame_globals().next_room) ? static_cast<int>(frame_globals().next_room)
                                                             : scene::main_menu;
}

bool fade_exists() { return rt().count(kind::fade) > 0; }

bool scene_change_under_way() { return rt().count(kind::fade) > 0 || rt().count(kind::boss_fade) > 0; }

bool input_held_by_fades() {
    if (!scene_change_under_way()) return false;
    // Whatever a new scene's set-up did to the lock, nothing acts while the screen is dark.
    frame_globals().control = 0;
    return true;
}

void load_new_room(int scene, bool music_stop) {
    // This also keeps `next_room` at the first request's scene while its fade runs.
    if (fade_exists()) return;
    auto* f = rt().create<Fade>(0, 0);
    f->music_stop = music_stop;
    frame_globals().next_room = scene;
}

void draw_fade_layer(double alpha) {
    if (alpha <= 0) return;
    const gfx::Colour c = gfx::draw_get_colour();
    const double a = gfx::draw_get_alpha();
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_set_alpha(alpha);
    const View& v = rt().view();
    gfx::draw_rectangle(0, 0, v.w, v.h, false);
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(a);
}

void Fade::on_create() {
    // The same fade has to survive two scene switches, into the loading scene and out of it.
    persistent = true;
    depth = -1000000;  // over the rest of the overlay
    frame_globals().control = 0;
}

void Fade::on_step() {
    const bool loading = rt().scene() == scene::loading;
    if (fade_out) fade_alpha = std::min(1.0, fade_alpha + fade_step);
    // Clearing takes twenty steps of 0.05. The first one in the target scene lowers the alpha to
    // 0.95 before the test for full black below, so the fade does not go back to the loading
    // scene.
    if (!fade_out && !loading) fade_alpha = std::max(0.0, fade_alpha - fade_step);
    frame_globals().control = 0;
    if (real_ge(fade_alpha, 1) && !loading) {
        fade_alpha = 1;
        rt().goto_scene(scene::loading);
    }
    if (!fade_out && real_le(fade_alpha, 0)) {
        fade_alpha = 0;
        frame_globals().control = 1;
        destroy();
    }
}

void Fade::on_draw_overlay() {
    if (rt().scene() != scene::loading) draw_fade_layer(fade_alpha);
}

void BossFade::on_create() {
    depth = -1000000;
    frame_globals().control = 0;
    // Past the plan's last line, so nothing more comes into the arena (the board's global, set
    // by its name: the fade does not depend on the board).
    globals().set("progress", Value(9999.0));
}

void BossFade::on_step() {
    if (fade_out && real_ge(fade_alpha, 1)) {
        // Cleared before the set-up runs, so it is called once per darkening. The alpha is still 1
        // in this step; clearing starts with the next one.
        fade_out = false;
        if (ArenaSetUp* a = boss_arena(rt().scene()); a && *a) (*a)();
    } else if (fade_out) {
        fade_alpha = std::min(1.0, fade_alpha + fade_step);
    } else {
        fade_alpha = std::max(0.0, fade_alpha - fade_step);
    }
    frame_globals().control = 0;
    if (!fade_out && real_le(fade_alpha, 0)) {
        fade_alpha = 0;
        frame_globals().control = 1;
        destroy();
    }
}

void BossFade::on_draw_overlay() { draw_fade_layer(fade_alpha); }

}  // namespace pelg
