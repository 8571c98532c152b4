/*
 * Passes the game's sound and touch requests to the mixer and the haptics service, applying the
 * player's settings on the way. Effects are addressed by name, and their pitch and gain are set on
 * the name, while a music track is addressed by the voice its start returns. That voice is kept in
 * the global `music`, so other code can reach the track that was started last. `set_sfx_gain` has
 * to run again after `sound_gain` changes, since playing an effect does not read that setting.
 */
#include "frame/sound.hpp"

#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"

namespace pelg {

// `set_sfx_gain` walks this list, so an effect left out of it would not follow the sound volume.
// The array size must match the list: too many names do not compile, and too few leave empty names
// at the end.
const std::array<std::string_view, 121>& sound_effect_names() {
    static constexpr std::array<std::string_view, 121> names = {
        "sfx_hit",
        "sfx_hit_hard",
        "sfx_evade_hit",
        "sfx_prince_damage",
        "sfx_princess_damage",
        "sfx_open_chest",
        "sfx_touch_chain",
        "sfx_break_chain",
        "sfx_break_stone",
        "sfx_swing_weapon_01",
        "sfx_swing_weapon_02",
        "sfx_collect_jewel",
        "sfx_collect_heart",
        "sfx_level_up",
        "sfx_equip_sword",
        "sfx_equip_armor",
        "sfx_pay_npc",
        "sfx_npc_disappear",
        "sfx_leaves",
        "sfx_enemy_death",
        "sfx_water_splash",
        "sfx_bee_hive",
        "sfx_close_trap",
        "sfx_ring_appears",
        "sfx_ring_move",
        "sfx_ring_stick",
        "sfx_menu_accept",
        "sfx_menu_back",
        "sfx_quest_complete",
        "sfx_quest_failed",
        "sfx_minigame_end",
        "sfx_create_jewel",
        "sfx_jump",
        "sfx_bad_status",
        "sfx_bad_status_enemy",
        "sfx_block_attack",
        "sfx_boss_land",
        "sfx_explosion",
        "sfx_spit_bomb",
        "sfx_spit_goo",
        "sfx_bug_scream",
        "sfx_bug_hurt",
        "sfx_boss_explode",
        "sfx_boss_roar",
        "sfx_boss_charge",
        "sfx_boss_flamethrow",
        "sfx_hellhound_scream",
        "sfx_boss_kraken_scream",
        "sfx_boss_kraken_hurt",
        "sfx_water_splash_big",
        "sfx_boss_kraken_hurt_deny",
        "sfx_low_health",
        "sfx_lightning_strike",
        "sfx_ghost_laugh",
        "sfx_zombie_groan",
        "sfx_seagull",
        "sfx_bat_scream",
        "sfx_vampire_scream",
        "sfx_crystal_hit",
        "sfx_crystal_shatter",
        "sfx_demon_eye_appear",
        "sfx_dog_bark",
        "sfx_lit_fire",
        "sfx_fireball_cast",
        "sfx_icelance_cast",
        "sfx_salvation_cast",
        "sfx_horde_whoosh",
        "sfx_ice_crack",
        "sfx_last_boss_groan",
        "sfx_last_boss_hurt",
        "sfx_mud_splash",
        "sfx_place_bridge",
        "sfx_raven_scream",
        "sfx_siren_sing",
        "sfx_sparrow_tree",
        "sfx_spit_pearl",
        "sfx_vine_grow",
        "sfx_vulture_scream",
        "sfx_water_drop",
        "sfx_willowisp_warp",
        "sfx_wing_flap",
        "sfx_ice_breath",
        "sfx_metal_clong",
        "sfx_arrow_shot",
        "sfx_statue_shot",
        "sfx_turn_lever",
        "sfx_mask_break",
        "sfx_mask_shatter",
        "sfx_knight_rise",
        "sfx_knight_land",
        "sfx_climb_stairs",
        "sfx_mirror_spawn",
        "sfx_electro_ball",
        "sfx_yeti_roar",
        "sfx_sandworm_jump",
        "sfx_sword_sheathe",
        "sfx_sword_cling",
        "sfx_stone_stairs",
        "sfx_earthquake",
        "sfx_sword_beam",
        "sfx_last_boss_bolt",
        "sfx_last_boss_fist",
        "sfx_menu_deny",
        "sfx_menu_shift",
        "sfx_menu_buy",
        "sfx_shout_male",
        "sfx_shout_female",
        "sfx_bush_ground",
        "sfx_stone_button",
        "sfx_spike_toggle",
        "sfx_drink_water",
        "sfx_cooldown",
        "sfx_death",
        "sfx_regeneration",
        "sfx_main_shatter",
        "sfx_main_swoosh",
        "sfx_arcanyme_appear",
        "sfx_arcanyme_impact",
        "sfx_last_boss_death",
        "sfx_arcanyme_complete",
        "sfx_arcanyme_crack",
    };
    return names;
}

void audio_play_pitch(std::string_view sound) {
    // The pitch is set before the start so that this very playback has it. It stays on the name:
    // after a draw of 1.1, a later `audio_play` of the same effect also sounds at 1.1.
    mixer().set_pitch(sound, rng().real_range(0.8, 1.2));
    mixer().play(sound, effect_priority);
}

double audio_play(std::string_view sound, double priority) { return mixer().play(sound, priority); }

double audio_play_music_new(int track, bool loop, bool stop) {
    // This has to come before the new track starts, or it would silence that track too. It ends
    // running effects as well as music. Without `stop` an older track plays on, but the global
    // `music` no longer holds its handle.
    if (stop) mixer().stop_all();
    const audio::VoiceId v = mixer().play_music(track, music_priority, loop);
    frame_globals().music = v;
    // A fade of length 0 puts the gain in place at once, so the track does not start at another
    // volume.
    mixer().fade(v, settings_globals().music_gain, 0);
    return v;
}

void set_sfx_gain() {
    for (std::string_view name : sound_effect_names()) mixer().set_gain(name, settings_globals().sound_gain);
}

void play_haptic(int effect) {
    // The setting is read at each call, so a change takes effect with the next haptic effect.
    if (settings_globals().haptics == 1) platform_services().haptics->play(effect);
}

void stop_haptic() { platform_services().haptics->stop(); }

}  // namespace pelg
