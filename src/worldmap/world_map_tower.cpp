/*
 * Plays the tower's appearance in two halves on two scenes. On the map, start_tower_eruption
 * raises the flags and starts the sound; WorldMapTower then shakes the view and throws sparks
 * until its timer loads the rise. There TowerRiseCutscene sets world_map_tower, scrolls the view
 * for a fixed time and goes back to the map, where a new WorldMapTower reads that flag and shows
 * itself.
 */
#include "worldmap/world_map_tower.hpp"

#include "frame/achievement_banner.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/world_map_camera.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = [] {
    bool ok = register_kind<WorldMapTower, Entity>(
        {.fields = {field("erupt", &WorldMapTower::erupt), field("fade", &WorldMapTower::fade)}});
    ok = register_kind<TowerRiseCutscene, Entity>() && ok;
    return ok;
}();

constexpr int music_tower = 12;
constexpr int haptic_eruption = 37;
constexpr double earthquake_priority = 0.6;

void shake_view() { rt().view().angle = static_cast<double>(rng().whole(-2, 2)); }

// Sparks of rock thrown up out of the ground, falling back.
void set_up_sparks(ParticleEffect& e, double size_lo, double size_hi, double speed_lo, double speed_hi,
                   double gravity) {
    const gfx::ParticleKind* now = gfx::particles().kind(e.kind);
    if (!now) return;
    // Works on a copy and hands it back, so only the settings changed below differ from the
    // Horde's cloud. Directions of 60 to 120 spread round straight up at 90, and gravity pulls
    // towards 270, straight down.
    gfx::ParticleKind k = *now;
    k.set_picture(sprites().get("spr_world_map_tower_particle", 8, 8, 2), false, false, true)
        .set_size(size_lo, size_hi, 0, 0)
        .set_speed(speed_lo, speed_hi, 0, 0)
        .set_direction(60, 120, 0, 0)
        .set_gravity(gravity, 270);
    gfx::particles().set_kind(e.kind, k);
}
}  // namespace

WorldMapTower* the_map_tower() {
    return has_runtime() ? static_cast<WorldMapTower*>(rt().first(WorldMapTower::kind_number)) : nullptr;
}

void start_tower_eruption(double icon_map_id) {
    InputGlobals& f = input_globals();
    FrameGlobals& frame = frame_globals();
    f.control = 0;
    // The remembered id lets a later story entry of the map put the figure back on this icon.
    frame.world_map_id = icon_map_id;
    if (WorldMapTower* t = the_map_tower()) t->erupt = 1;
    if (WorldMapCamera* c = the_camera()) c->goto_tower = 1;
    mixer().play("sfx_earthquake", earthquake_priority, true);
    if (audio::VoiceId m = audio::voice_of(frame.music); frame.music >= 0) mixer().fade(m, 0, 1000);
    audio_play_music_new(music_tower, false, false);
    play_haptic(haptic_eruption);
}

void WorldMapTower::on_create() {
    sprite_index = sprites().get("spr_world_map_tower", 48, 80, 2);
    image_speed = 0;
    depth = -4;
    visible = frame_globals().world_map_tower == 1 || worldmap_globals().newgameplus == 1;
    particles_ = particle_horde_world_map(*this);
    set_up_sparks(particles_, 0.4, 0.8, 3, 6, 0.3);
    particles_.set_region(x - 64, x + 64, y - 64, y + 64, gfx::EmitterShape::rectangle,
                          gfx::EmitterDistribution::centre);
}

void WorldMapTower::shake_and_burst(int n) {
    shake_view();
    particles_.burst(n);
}

void WorldMapTower::on_step() {
    if (erupt == 1) {
        // The countdown is set once; setting it again in each step would keep it from running out.
        if (!started_) {
            started_ = true;
            set_timer(0, erupt_frames);
        }
        const double left = timer(0) > 0 ? timer(0) : 0;
        // The burst grows as time runs out: 135 frames left give 0, 90 give 1, 45 give 2 and none
        // gives 3.
        shake_and_burst(static_cast<int>(3 - left / 45));
    }
    if (fade == 1) shake_and_burst(2);
}

void WorldMapTower::on_timer(int n) {
    if (n != 0) return;
    // From here on_step takes the fade branch, so the shaking goes on after the countdown has
    // ended.
    fade = 1;
    erupt = 0;
    load_new_room(scene::story_tower_rise, false);
}

// --- the rise

void TowerRiseCutscene::on_create() {
    frame_globals().world_map_tower = 1;
    set_timer(0, rise_frames);
    particles_ = particle_horde_world_map(*this);
    set_up_sparks(particles_, 1, 2, 5, 8, 0.6);
    sprite_index = sprites().get("spr_world_map_tower", 48, 80, 2);
    image_index = 1;
    image_speed = 0;
    depth = -10;
}

void TowerRiseCutscene::on_step() {
    View& v = rt().view();
    v.y += 24;
    v.x = 128 + static_cast<double>(rng().whole(-5, 5)) - 128;
    // Drives both the colour and the tower's height: with 100 frames left the tower is 200 below
    // its final place at 55 percent of the view's height, and it gains 2 on the screen with each
    // frame.
    const double left = timer(0) > 0 ? timer(0) : 0;
    const double cyan_share = left / rise_frames;
    const gfx::Colour navy = 8388608, cyan = 16776960;
    rt().scene_state().colour = merge_colour(navy, cyan, cyan_share);
    particles_.set_region(0, 768, v.y + v.h, v.y + v.h + 8, gfx::EmitterShape::rectangle,
                          gfx::EmitterDistribution::even);
    particles_.burst(2);
    // The tower climbs with the view, a little slower, so it rises on the screen.
    y = v.y + v.h * 0.55 + left * 2;
    x = 384;
}

// The clouds are drawn after the tower and so cover it; their y is counted from the view, so they
// keep their height on the screen.
void TowerRiseCutscene::on_draw() {
    const View& v = rt().view();
    const SpriteId clouds = sprites().get("spr_world_map_big_clouds", 64, 32, 2);
    draw_self();
    gfx::draw_sprite(clouds, 0, 384, v.y + 384);
    gfx::draw_sprite(clouds, 1, 640, v.y + 128);
}

void TowerRiseCutscene::on_timer(int n) {
    if (n == 0) load_new_room(scene::world_map);
}

}  // namespace pelg::worldmap
