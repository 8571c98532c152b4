#pragma once
// Scene changes: every change goes through `load_new_room`, which makes a fade. The fade
// holds input off in every frame while it exists, darkens the screen, switches to the
// loading scene and clears in the target scene. The boss fade opens the boss arenas from
// full black and builds the arena while the screen is dark.
#include <functional>

#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// Whether a scene change may ask for this scene: a whole number naming a declared scene,
// other than the loading scene, which only the fade enters.
bool scene_can_be_requested(double scene);
// The scene the loading scene goes on to: `next_room`, or the main menu when it names no
// scene that can be asked for.
int next_room_to_enter();

// Asks for a change to `scene`. Dropped while a fade exists.
void load_new_room(int scene, bool music_stop = false);
// Whether a scene change is under way.
bool fade_exists();
// Whether a scene-change fade or a boss fade exists: the screen is dark or clearing.
bool scene_change_under_way();
// The runtime's input hold: true (and `control` 0) while a fade or a boss fade exists, so
// that no press or drag acts in a frame in which one does.
bool input_held_by_fades();

class Fade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::fade;
    static constexpr const char* kind_name = "fade";
    double fade_alpha = 0;  // darkness of the black layer
    bool fade_out = true;   // darkening (or clearing)
    bool music_stop = false;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class BossFade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::boss_fade;
    static constexpr const char* kind_name = "boss_fade";
    double fade_alpha = 1;
    bool fade_out = true;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// The boss arenas by scene: the scenes the boss fade opens from full black, each with the
// set-up the fade runs once, in its first frame, while the screen is dark. Whoever builds
// an arena adds it once, which places the boss fade in its scene after the board's part.
using ArenaSetUp = std::function<void()>;
// False (and nothing changes) if the scene has an arena already.
bool add_boss_arena(int scene, ArenaSetUp set_up = {});
// The set-up of a scene's arena (empty while its boss builds nothing), or nothing for a
// scene that is no arena.
ArenaSetUp* boss_arena(int scene);

// The black layer over the whole view.
void draw_fade_layer(double alpha);

}  // namespace pelg
