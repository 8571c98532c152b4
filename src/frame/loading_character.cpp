/*
 * Runs the pause between two scenes. Creation picks a figure, a waiting time and a hint from the
 * target scene, and loads that scene's first pictures. From then on `alpha` and `fade` carry the
 * state: each step raises alpha until timer 0 sets fade, then lowers it, and the scene changes
 * once alpha is back at zero. Drawing reads this state and does not alter it.
 */
#include "frame/loading_character.hpp"

#include <algorithm>
#include <array>

#include "state/frame_globals.hpp"
#include "frame/scene_change.hpp"
#include "frame/text.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
// The constant exists for its initialiser, which registers the kind and its named fields during
// static initialisation.
const bool registered = register_kind<LoadingCharacter, Entity>(
    {.fields = {field("alpha", &LoadingCharacter::alpha), field("fade", &LoadingCharacter::fade),
                field("hint_text", &LoadingCharacter::hint_text)}});

// The three walking figures.
constexpr std::array<const char*, 3> figures = {"spr_loading_prince", "spr_loading_princess", "spr_loading_dog"};

// Each target's own hint.
const char* own_hint(int target) {
    switch (target) {
    case 15:
        return "MI_hintmeadow";
    case 16:
        return "MI_hintforest";
    case 18:
        return "MI_hintcave";
    case 19:
        return "MI_hintdarkforest";
    case 20:
        return "MI_hintruins";
    case 22:
        return "MI_hintgraveyard";
    case 23:
        return "MI_hintswamp";
    case 24:
        return "MI_hintsea";
    case 26:
        return "MI_hintdesert";
    case 27:
        return "MI_hintsnowfield";
    case 28:
        return "MI_hinttemple";
    case 31:
        return "MI_hinttower";
    case 32:
        return "MI_hinthorde";
    // Not reached from loading_hint_key: it settles 9, 14 and the scenes without a figure
    // beforehand, and the other long scenes each have a case above.
    default:
        return "";
    }
}

// The pictures a target shows first, loaded while the screen is dark.
std::vector<const char*> first_pictures(int target) {
    std::vector<const char*> out;
    switch (target) {
    case 2:
        out = {"spr_big_orb"};
        break;
    case 7:
        out = {"spr_select_prince"};
        break;
    case 11:
        out = {"spr_world_map_marker"};
        break;
    case 13:
    case 15:
        out = {"spr_enemy_slime", "spr_prince"};
        break;
    case 16:
        out = {"spr_enemy_wolf", "spr_prince"};
        break;
    case 18:
        out = {"spr_enemy_bat", "spr_prince"};
        break;
    case 19:
        out = {"spr_enemy_toad", "spr_prince"};
        break;
    default:
        break;
    }
    // Added after the switch because its cases assign the whole list; this way each target gets
    // both.
    out.push_back("spr_cursor");
    out.push_back("spr_character_shine");
    return out;
}
}  // namespace

bool loading_shows_figure(int target) {
    static constexpr std::array<int, 15> long_scenes = {9, 14, 15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 31, 32};
    return std::find(long_scenes.begin(), long_scenes.end(), target) != long_scenes.end();
}

std::string loading_hint_key(int target, int roll) {
    // Target 9 shows a figure but no hint.
    if (target == 9 || !loading_shows_figure(target)) return "";
    if (target == 14) return "MI_hint00";
    if (roll <= 13) {
        // Rolls up to 13 pick a shared hint: 0 gives "MI_hint01", 9 gives "MI_hint10" and 13 gives
        // "MI_hint14". A negative roll counts as 0, and 14 or more falls through to the target's
        // own hint.
        const int n = roll < 0 ? 1 : roll + 1;
        return std::string("MI_hint") + (n < 10 ? "0" : "") + std::to_string(n);
    }
    return own_hint(target);
}

void LoadingCharacter::on_create() {
    sprite_index = sprites().get(figures[static_cast<std::size_t>(rng().whole(0, 2))]);
    image_speed = 0.1;
    alpha = 0;
    fade = false;
    const int target = next_room_to_enter();
    if (loading_shows_figure(target)) {
        // At 0.01 a step, 70 to 90 frames bring alpha to roughly 0.7 to 0.9, so the fade out
        // starts before full opacity.
        set_timer(0, static_cast<double>(rng().whole(70, 90)));
        visible = true;
    } else {
        // Twelve frames bring alpha to about 0.12, and five steps of 0.025 take it back to zero,
        // which makes about 17 frames. The ramp still runs while invisible because on_step waits
        // for it before changing scene.
        set_timer(0, 12);
        visible = false;
    }
    rt().each<Fade>([](Fade& f) { f.fade_out = false; });
    bool stop_music = false;
    // One Fade with `music_stop` set is enough to fade the music out.
    rt().each<Fade>([&](Fade& f) { stop_music = stop_music || f.music_stop; });
    if (frame_globals().music != -1 && stop_music) mixer().fade(audio::voice_of(frame_globals().music), 0, 3000);
    const std::string key = loading_hint_key(target, static_cast<int>(rng().whole(0, 17)));
    hint_text = key.empty() ? "" : text_get(key);
    // Load the target's first pictures now, while the screen is dark.
    gfx::draw_texture_flush();
    for (const char* name : first_pictures(target)) gfx::sprite_prefetch(sprites().get(name));
}

void LoadingCharacter::on_timer(int n) {
    if (n == 0) fade = true;
}

void LoadingCharacter::on_step() {
    if (!fade) alpha = std::min(1.0, alpha + 0.01);
    else alpha = std::max(0.0, alpha - 0.025);
    // The small tolerance accepts a rounding remainder left by the repeated subtraction. Testing
    // `fade` as well matters, since alpha also starts at zero.
    if (fade && alpha <= 1e-9) rt().goto_scene(next_room_to_enter());
    // Set again each step, so the figure keeps its distance from the bottom if the view height
    // changes.
    y = rt().view().h - 128;
}

void LoadingCharacter::on_draw() {
    if (sprite_index == no_sprite) return;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white, alpha);
    if (!hint_text.empty()) {
        // The alignment is shared drawing state, so the old value is put back after the hint.
        const auto h = gfx::draw_get_halign();
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text_ext_colour(384, rt().view().h / 2, hint_text, -1, 680, gfx::c_white, alpha);
        gfx::draw_set_halign(h);
    }
}

}  // namespace pelg
