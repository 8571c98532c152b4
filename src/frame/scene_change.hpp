#pragma once
// Scene changes: every change goes through `load_new_room`, which makes a fade. The fade
// holds input off in every frame while it exists, darkens the screen, switches to the
// loading scene and clears in the target scene. The boss fade opens the three boss
// scenes from full black and builds the arena while the screen is dark.
#include <functional>

#include "frame/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

inline constexpr int scene_startup = 0;
inline constexpr int scene_loading = 1;
inline constexpr int scene_main_menu = 2;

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

// The boss arena set-up that the boss fade runs once, in its first frame.
std::function<void()>& prepare_boss_fight_hook();

// The black layer over the whole view.
void draw_fade_layer(double alpha);

}  // namespace pelg
