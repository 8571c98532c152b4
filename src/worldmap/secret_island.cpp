/*
 * Runs the map's secrets: an island raised by a code and an isle tied to the deposit. A button
 * passes its symbol to the island's `enter`, which keeps the latest symbols and checks them
 * through user event 0. A match takes control from the player, sends the camera over and starts
 * the rise; `on_step` then brings up `image_alpha` until `risen` gives control back and places the
 * boss icon. `secret_boss` records the progress and decides what is created on the next visit.
 */
#include "worldmap/secret_island.hpp"

#include <algorithm>
#include <cmath>

#include "state/caravan_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/map_layout.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_progress.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = [] {
    bool ok = register_kind<WorldMapSecretIsland, Entity>(
        {.fields = {field("code", &WorldMapSecretIsland::code),
                    field("rise_island", &WorldMapSecretIsland::rise_island),
                    field("color", &WorldMapSecretIsland::color)}});
    ok = register_kind<WorldMapIslandButtonLeft, Entity>() && ok;
    ok = register_kind<WorldMapIslandButtonRight, Entity>() && ok;
    ok = register_kind<WorldMapSecretChallengeIsle, Entity>(
             {.fields = {field("active", &WorldMapSecretChallengeIsle::active)}}) &&
         ok;
    return ok;
}();
constexpr double earthquake_priority = 0.6;
constexpr int haptic_button = 4;
constexpr double secret_deposit = secret_access_amount;

// A colour of a hue (0 to 255) at full saturation and the given value (0 to 255).
gfx::Colour hue_colour(double hue, double value) {
    // The hue circle is cut into six sectors, with `f` the way through the current one. Hue 100
    // gives h of about 2.35, so sector 2 and f of about 0.35; at value 255 the colour is (0, 255,
    // 90). Hue 255 wraps to 0.
    const double h = std::fmod(hue, 255) / 255 * 6;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double v = value, p = 0, q = value * (1 - f), t = value * f;
    double r = v, g = t, b = p;
    switch (sector % 6) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return gfx::make_colour_rgb(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
                                static_cast<int>(std::lround(b)));
}
}  // namespace

bool code_matches(const std::string& entered, const std::string& secret_code) {
    // The length test on `entered` also protects the subtraction below, which is unsigned and
    // would wrap round for fewer than twelve symbols.
    if (secret_code.size() != secret_code_length || entered.size() < secret_code_length) return false;
    return entered.compare(entered.size() - secret_code_length, secret_code_length, secret_code) == 0;
}

std::string code_after(const std::string& entered, char symbol) {
    // The window slides by one symbol, so a wrong tap needs no reset: the player simply goes on
    // until the last twelve are right.
    std::string s = entered + symbol;
    if (s.size() > secret_code_length) s.erase(0, s.size() - secret_code_length);
    return s;
}

WorldMapSecretIsland* the_secret_island() {
    return has_runtime() ? static_cast<WorldMapSecretIsland*>(rt().first(WorldMapSecretIsland::kind_number)) : nullptr;
}

void WorldMapSecretIsland::on_create() {
    sprite_index = sprites().get("spr_world_map_secret_island", 64, 48, 2);
    image_speed = 0;
    depth = -2;
    const double state = worldmap_globals().secret_boss;
    if (state == 2) {
        destroy();
        return;
    }
    // Starting at -2 gives the rise its hidden part: at 0.01 a step, 200 steps pass before alpha
    // reaches 0 and 100 more take it to 1. An island already raised starts fully visible.
    image_alpha = state == 1 ? 1 : -2;
    particles_ = particle_horde_world_map(*this);
    // The preset's particle kind is copied, changed and stored back under the same number, so the
    // emitter made by the preset uses the new look.
    if (const gfx::ParticleKind* now = gfx::particles().kind(particles_.kind)) {
        gfx::ParticleKind k = *now;
        k.set_picture(sprites().get("spr_world_map_tower_particle", 8, 8, 2), true, true, true)
            .set_size(0.4, 0.8, 0, 0)
            .set_speed(3, 6, 0, 0)
            .set_direction(60, 120, 0, 0)
            .set_gravity(0.3, 270);
        gfx::particles().set_kind(particles_.kind, k);
    }
    particles_.set_region(x - 64, x + 64, y - 64, y + 64, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::centre);
    shader_color_setup(ramp_, hue_colour(0, 180), hue_colour(0, 255));
}

void WorldMapSecretIsland::enter(char symbol) {
    code = code_after(code, symbol);
    event_user(0);
}

void WorldMapSecretIsland::on_user(int n) {
    // During the rise further symbols change nothing, so the rise cannot be started twice.
    if (n != 0 || rise_island == 1) return;
    WorldMapGlobals& w = worldmap_globals();
    if (!code_matches(code, w.secret_code)) return;
    w.secret_boss = 1;
    rise_island = 1;
    // The camera glides to the island only while `control` is 0 and `goto_island` is 1, so both
    // are needed; `risen` undoes them together.
    input_globals().control = 0;
    if (WorldMapCamera* c = the_camera()) c->goto_island = 1;
    rt().each(WorldMapIslandButtonLeft::kind_number, [](Entity& e) { e.destroy(); });
    rt().each(WorldMapIslandButtonRight::kind_number, [](Entity& e) { e.destroy(); });
    mixer().play("sfx_earthquake", earthquake_priority, true);
    save_with_symbol();
}

void WorldMapSecretIsland::risen() {
    input_globals().control = 1;
    if (WorldMapCamera* c = the_camera()) c->goto_island = 0;
    rise_island = 0;
    // The rise shakes the view by a random angle each step, so the last one has to be taken back
    // or the map would stay tilted.
    rt().view().angle = 0;
    if (auto* icon = static_cast<WorldMapIcon*>(rt().create(WorldMapIcon::kind_number, x, y))) {
        icon->set_up(-1, scene::level_secret_boss, "WM_levelsecretboss", 4);
        icon->visible = scene_built(scene::level_secret_boss);  // not offered before its fight is built
    }
    mixer().stop("sfx_earthquake");
}

bool WorldMapSecretIsland::in_view() const {
    const View& v = rt().view();
    return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
}

void WorldMapSecretIsland::on_step() {
    if (rise_island == 1) {
        rt().view().angle = static_cast<double>(rng().whole(-2, 2));
        // The hidden part of the rise runs while the camera glides; the island shows itself
        // only once it stands in the view, so the player sees it come up wherever the code
        // was entered.
        image_alpha = in_view() ? image_alpha + 0.01 : std::min(0.0, image_alpha + 0.01);
        particles_.burst(2);
        // Many additions of 0.01 leave a rounding error, so the end is tested with a small
        // tolerance and alpha is then set to exactly 1.
        if (image_alpha >= 1 - 0.00001) {
            image_alpha = 1;
            risen();
        }
    }
    // The hue goes once round in 1275 steps (255 / 0.2), and taking off 255 keeps it in range.
    // Both ends of the ramp share the hue and differ only in value, 180 and 255.
    color += 0.2;
    if (color >= 255) color -= 255;
    shader_change_color_range(ramp_, hue_colour(color, 180), hue_colour(color, 255));
}

void WorldMapSecretIsland::on_draw() {
    // Alpha is below 0 during the hidden part of the rise and must not reach the drawing calls.
    if (image_alpha <= 0) return;
    draw_self();
    if (settings_globals().shader_enabled == 1) {
        shader_ramp_select(ramp_, image_alpha, image_alpha, 4000);
        gfx::draw_sprite_ext(sprite_index, 1, x, y, 1, 1, 0, gfx::c_white, image_alpha);
        gfx::shader_reset();
    }
}

// --- the code buttons

void WorldMapIslandButton::on_create() {
    sprite_index = sprites().get("spr_world_map_island_button", 16, 16, 2);
    image_speed = 0;
    image_index = symbol() == '0' ? 0 : 1;
    depth = -3;
    // Covers both the raised island (1) and the state in which the island itself is removed (2),
    // since no code is needed in either.
    if (worldmap_globals().secret_boss > 0) destroy();
}

void WorldMapIslandButton::on_pressed(const TouchEvent&) {
    // Effect, sound and haptic come before the check, so the buttons answer a tap in the story
    // too, but a symbol is entered only in new game plus and while the player has control.
    worlds::hit_effect_at(x, y);
    audio_play(symbol() == '0' ? "sfx_npc_disappear" : "sfx_menu_shift");
    play_haptic(haptic_button);
    if (input_globals().control != 1 || worldmap_globals().newgameplus != 1) return;
    if (WorldMapSecretIsland* island = the_secret_island()) island->enter(symbol());
}

// --- the secret challenge isle

void WorldMapSecretChallengeIsle::on_create() {
    sprite_index = sprites().get("spr_world_map_secret_isle", 48, 32, 1);
    image_speed = 0;
    depth = -2;
    if (worldmap_globals().secret_challenge == 1) {
        destroy();
        return;
    }
    // The deposit must equal the amount exactly; a larger one leaves the isle inactive, just as a
    // smaller one does.
    active = caravan_globals().deposit == secret_deposit ? 1 : 0;
    image_alpha = active;
}

void WorldMapSecretChallengeIsle::on_step() {
    if (active == 1) return;
    const View& v = rt().view();
    const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
    if (inside) {
        // The vision gains 0.1 a step out of view, up to 0.8, and loses 0.05 a step in view, so a
        // full one lasts about 16 steps. If its place is in view on the very first step, it is
        // destroyed before it has shown.
        image_alpha -= 0.05;
        if (image_alpha <= 0.00001) destroy();
    } else {
        image_alpha = std::min(0.8, image_alpha + 0.1);
    }
}

}  // namespace pelg::worldmap
