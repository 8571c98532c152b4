#pragma once
// The hero, kind `player` (42): the one figure the player guides through a level. He
// walks by himself from tile centre to tile centre (the walker's step choice), obeys taps
// and swipes (the walker's tap rules under `board::hero_taps`; hero_touch.cpp), flies when thrown, bumped or jumping (hero_flight.cpp),
// and carries the level's purse and the crystal-shard flag.
//
// The picture he shows doubles as state: his class picture (`class_picture`) while he
// walks and fights, a pose picture while a pose lasts, the tombstone once he has fallen.
// Use `shows_class_picture` and `lies_down` rather than comparing pictures.
//
// What later parts of the game do with him (the fight's turns, status effects, the fall,
// companions, the weapon picture, the status display) comes in through `hero_hooks()`
// (hero/hero_hooks.hpp); an empty hook leaves that part out.
#include <string>

#include "board/walker.hpp"
#include "hero/hero_hooks.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/particle_presets.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::hero {

class Hero : public board::Walker {
public:
    static const KindNumber kind_number;  // kind::player, given in the .cpp
    static constexpr const char* kind_name = "player";
    static constexpr double purse_cap = 999;
    static constexpr int purse_achievement = 18;
    // His body's centre stands this far above his feet; a press this close to it is on him.
    static constexpr double body_lift = board::hero_taps.chest_lift;
    static constexpr double body_reach = board::hero_taps.press_reach;

    Hero();

    // --- fight ---
    double combat_player_attack = 0;
    double paralysis_check = 0, ability_counter_attack = 0;
    double combat_flee = 0, combat_flee_dir = -1;
    double slash_direction = 0;
    SpriteId weapon_sprite = no_sprite, weapon_effect = no_sprite;
    double weapon_ani[3][4] = {};
    double weapon_lerp_a = 0, weapon_lerp_b = 0, weapon_x_lerp = -1, weapon_y_lerp = -1, weapon_a_lerp = 0;
    // The swing's pose places the hand from his middle, but his picture stands on his feet:
    // the weapon is drawn this much higher so that its grip lies in his hand (8 art pixels).
    static constexpr double weapon_hand_lift = 32;

    // --- walking looks ---
    double player_image = 0;  // position in the four-frame cycle, 0 up to 3.9999
    double arrow_image = 0, flee_arrow_image = 0;

    // --- status ---
    double status_poison = 0, status_poison_show = 0, status_paralysis = 0, status_paralysis_index = 0;
    double status_confusion = 0, status_confusion_index = 0, status_blindness = 0, status_blindness_index = 0;
    double status_slow = 0, status_regena = 0, status_regena_show = 0, status_immunity = 0;
    double tint_red = 0;
    double health_shift = 0;
    gfx::Colour low_health_color = 0;
    double ability_holy_shield_alpha = 0;

    // --- purse and shard ---
    double tmp_jewels = 0;
    double started_with_zero = 0, got_max_jewels = 0;
    double tmp_crystal = 0, crystal_id = 0;

    // --- status display and fall ---
    double progress = 0, progress_alpha = 1, progress_face = 0;
    double death_alarm = 30;
    double level_up = 0;

    // --- the endless record ---
    std::string class_text;
    double record_level = 0, record_points = 0, record_playtime = 0, record_attack = 0, record_weapon_attack = 0;
    double record_energy = 0, record_armor = 0, record_max_energy = 0, start_class = 0, end_class = 0, move_id = 0;
    std::string button_text;  // the caption the leaderboard button hands over

    ParticleEffect hit_sparks;
    ParticleEffect shard_sparkle;
    ColourRamp ramp;

    // --- the picture as state ---
    // His class picture: the one the hero index names.
    static SpriteId class_picture();
    bool shows_class_picture() const { return sprite_index == class_picture(); }
    bool lies_down() const;
    // Shows the class picture again (the end of a pose).
    void show_class_picture() { sprite_index = class_picture(); }
    // The standing and walking frames of a facing (7 frames a facing).
    static double facing_block(double heading);

    // The hero's full health: `max_energy` + `armor_strength`.
    static double max_health();
    // The top of his outline (where damage numbers show).
    double outline_top() const;

    // --- shared operations with the hero's side ---
    void check_for_events() override;
    void cancel_fight() override;
    // Carries out a pending flight request, or drops it.
    void flee();

    // --- handlers ---
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_view_boundary() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_draw() override;
    void on_draw_overlay() override;

    // --- blocks of the step, in their order (public for the tests) ---
    void energy_upkeep();
    void purse();
    void choice_at_centre();
    void walk();
    void re_path();
    void ice_sheet_test();
    void waiting();
    void flee_pose();
    void walk_animation();
    void tint_and_pulse();
    void flights();
    void after_images();
    void ice_block();
    void top_band_catch();
    void fall();

protected:
    // The taps (the walker's rules under `board::hero_taps`): a recorded press may start
    // his jump, and a swipe in a fight asks for a flight.
    void press_recorded() override;
    void request_flight(double heading) override;
};

}  // namespace pelg::hero
