#pragma once
// The text button: a captioned button of 96-pixel pieces drawn in the overlay layer. A
// press on it arms it (only while input is on, unless it is on the top layer, and only
// once it is nearly opaque); a release on it while armed acts, then plays the accept
// sound and haptic effect 1. A release elsewhere leaves it armed.
//
// A screen creates it at (x, y) and in the same step sets `width`, `text`, `action`,
// `action_param` and, where it must work while input is locked, `top_layer`. x is a
// scene coordinate (a button at 768 n + x shows on screen n of a sideways sliding
// scene), y an overlay coordinate. It is drawn at its width at once; its touch area
// takes the width one frame after creation.
//
// Actions:
//   0  restart: wakes every deactivated entity, saves the adventure slot and starts the
//      scene again. The endless scene starts its run over instead of saving, and the
//      tower floors go back to the floor select (see restart_hooks()).
//   1  go to the scene `action_param` (after waking every deactivated entity).
//   2  hand the caption to the entity `action_param`: its `button_text` becomes the
//      caption and its user event 10 runs; then the button removes itself. A target
//      that shows several buttons compares `button_text` with their captions fetched
//      again through `text_get`, so that the comparison holds in every language.
#include <functional>
#include <string>

#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// What a restart does where the adventure is not simply saved and started again. The
// endless mode and the tower wire these in; the defaults are what the game does before.
struct RestartHooks {
    // Starts the endless run over (in the endless scene, in place of saving). Default: nothing.
    std::function<void()> restart_arcade;
    // The scene a restart goes to from a scene. Default: the tower floors go to the floor
    // select, every other scene to itself.
    std::function<int(int scene)> restart_scene;
};
RestartHooks& restart_hooks();
// Puts the hooks back to their defaults.
void reset_restart_hooks();

// A target of action 2 can carry its caption field this way; any other entity that has
// a text field named `button_text` in its kind's field table works too.
struct ButtonTarget {
    virtual ~ButtonTarget() = default;
    std::string button_text;
};

class TextButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::text_button;
    static constexpr const char* kind_name = "text_button";
    static constexpr double cell = 96;

    double width = 3;  // cells
    std::string text;  // the caption
    double action = 0;
    double action_param = -1;  // action 1: the scene; action 2: the target entity's id
    double top_layer = 0;      // 1: works while input is locked
    double fade = 0;           // 1: starts invisible and fades in
    double pressed = 0;        // 1 while armed

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent&) override;
    void on_released(const TouchEvent&) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    void act();
    bool faded_in_ = false;  // timer 0 has set the fade's start
};

// Hands a caption to a target as action 2 does: sets its `button_text` and runs its user
// event 10. Nothing when the target is gone.
void give_button_text(Id target, const std::string& caption);

}  // namespace pelg
