// The built sound bank: every effect and every music track the game plays is there, decodes from
// its Ogg Vorbis file, stays under full scale, and loops (or ends) without a click. The figures are
// those of the rendered sound, loosened only where lossy coding moves them (said where).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/vorbis.hpp"

namespace pelg::audio::test {
namespace {

namespace fs = std::filesystem;

// ---- What the bank holds ------------------------------------------------------------------------
// The game's 121 effects in the order of the effect list (the order set_sfx_gain walks), and its 28
// music tracks by number. An effect the game plays looping is a seamless cycle; a few must stay
// short because the game plays them again before a longer sound would have ended.

enum class Kind { once, looped };

struct Effect {
    std::string_view name;
    Kind kind = Kind::once;
    double max_seconds = 0.0;  // 0: no limit beyond the synthesiser's
};

struct Track {
    int number;
    Kind kind;
    double min_loop_seconds;  // a world's tune runs at least a minute before it repeats
    std::string_view use;
};

constexpr double kWorld = 60.0;
constexpr auto L = Kind::looped;
constexpr auto O = Kind::once;

const Effect kEffects[] = {
    {"sfx_hit"},
    {"sfx_hit_hard"},
    {"sfx_evade_hit"},
    {"sfx_prince_damage"},
    {"sfx_princess_damage"},
    {"sfx_open_chest"},
    {"sfx_touch_chain"},
    {"sfx_break_chain"},
    {"sfx_break_stone"},
    {"sfx_swing_weapon_01"},
    {"sfx_swing_weapon_02"},
    {"sfx_collect_jewel"},
    {"sfx_collect_heart"},
    {"sfx_level_up"},
    {"sfx_equip_sword"},
    {"sfx_equip_armor"},
    {"sfx_pay_npc", O, 0.15},  // ticks again and again while a total rolls up
    {"sfx_npc_disappear"},
    {"sfx_leaves"},
    {"sfx_enemy_death"},
    {"sfx_water_splash"},
    {"sfx_bee_hive", L},
    {"sfx_close_trap"},
    {"sfx_ring_appears"},
    {"sfx_ring_move"},
    {"sfx_ring_stick"},
    {"sfx_menu_accept"},
    {"sfx_menu_back"},
    {"sfx_quest_complete"},
    {"sfx_quest_failed"},
    {"sfx_minigame_end"},
    {"sfx_create_jewel", O, 0.15},  // one for every jewel spilled, thirty in a row
    {"sfx_jump"},
    {"sfx_bad_status"},
    {"sfx_bad_status_enemy"},
    {"sfx_block_attack"},
    {"sfx_boss_land"},
    {"sfx_explosion"},
    {"sfx_spit_bomb"},
    {"sfx_spit_goo"},
    {"sfx_bug_scream"},
    {"sfx_bug_hurt"},
    {"sfx_boss_explode"},
    {"sfx_boss_roar"},
    {"sfx_boss_charge"},
    {"sfx_boss_flamethrow", L},
    {"sfx_hellhound_scream"},
    {"sfx_boss_kraken_scream"},
    {"sfx_boss_kraken_hurt"},
    {"sfx_water_splash_big"},
    {"sfx_boss_kraken_hurt_deny"},
    {"sfx_low_health", O, 0.3},  // the warning beats as often as every 10 frames
    {"sfx_lightning_strike"},
    {"sfx_ghost_laugh"},
    {"sfx_zombie_groan"},
    {"sfx_seagull"},
    {"sfx_bat_scream"},
    {"sfx_vampire_scream"},
    {"sfx_crystal_hit"},
    {"sfx_crystal_shatter"},
    {"sfx_demon_eye_appear"},
    {"sfx_dog_bark"},
    {"sfx_lit_fire"},
    {"sfx_fireball_cast"},
    {"sfx_icelance_cast"},
    {"sfx_salvation_cast"},
    {"sfx_horde_whoosh"},
    {"sfx_ice_crack"},
    {"sfx_last_boss_groan"},
    {"sfx_last_boss_hurt"},
    {"sfx_mud_splash"},
    {"sfx_place_bridge"},
    {"sfx_raven_scream"},
    {"sfx_siren_sing"},
    {"sfx_sparrow_tree"},
    {"sfx_spit_pearl"},
    {"sfx_vine_grow"},
    {"sfx_vulture_scream"},
    {"sfx_water_drop"},
    {"sfx_willowisp_warp"},
    {"sfx_wing_flap"},
    {"sfx_ice_breath"},
    {"sfx_metal_clong"},
    {"sfx_arrow_shot"},
    {"sfx_statue_shot"},
    {"sfx_turn_lever"},
    {"sfx_mask_break"},
    {"sfx_mask_shatter"},
    {"sfx_knight_rise"},
    {"sfx_knight_land"},
    {"sfx_climb_stairs"},
    {"sfx_mirror_spawn"},
    {"sfx_electro_ball"},
    {"sfx_yeti_roar"},
    {"sfx_sandworm_jump"},
    {"sfx_sword_sheathe"},
    {"sfx_sword_cling"},
    {"sfx_stone_stairs"},
    {"sfx_earthquake", L},
    {"sfx_sword_beam"},
    {"sfx_last_boss_bolt", L},
    {"sfx_last_boss_fist"},
    {"sfx_menu_deny"},
    {"sfx_menu_shift", O, 0.1},  // a tick per step of a value
    {"sfx_menu_buy"},
    {"sfx_shout_male"},
    {"sfx_shout_female"},
    {"sfx_bush_ground"},
    {"sfx_stone_button"},
    {"sfx_spike_toggle"},
    {"sfx_drink_water"},
    {"sfx_cooldown"},
    {"sfx_death"},
    {"sfx_regeneration"},
    {"sfx_main_shatter"},
    {"sfx_main_swoosh"},
    {"sfx_arcanyme_appear"},
    {"sfx_arcanyme_impact"},
    {"sfx_last_boss_death"},
    {"sfx_arcanyme_complete"},
    {"sfx_arcanyme_crack"},
};

const Track kTracks[] = {
    {0, L, 0, "main menu"},
    {1, L, 0, "intro"},
    {2, L, 0, "world map"},
    {3, L, 0, "tutorial"},
    {4, L, 0, "challenge play"},
    {5, O, 0, "challenge lost"},
    {6, O, 0, "fanfare"},
    {7, L, 0, "boss fights"},
    {8, L, 0, "caravan"},
    {9, L, 0, "hero choice"},
    {10, L, 0, "fake ending and boss denial"},
    {11, O, 0, "ending with credits"},
    {12, O, 0, "the sky tower rising"},
    {13, O, 0, "the tower's closing scene"},
    {14, L, kWorld, "meadows"},
    {15, L, kWorld, "forest"},
    {16, L, kWorld, "cave"},
    {17, L, kWorld, "dark forest"},
    {18, L, kWorld, "ruins"},
    {19, L, kWorld, "graveyard"},
    {20, L, kWorld, "swamp"},
    {21, L, kWorld, "sea"},
    {22, L, kWorld, "desert"},
    {23, L, kWorld, "snowfield"},
    {24, L, kWorld, "temple"},
    {25, L, kWorld, "tower floors"},
    {26, O, 0, "the Horde's opening"},
    {27, L, kWorld, "the Horde"},
};

// ---- Helpers ------------------------------------------------------------------------------------

const fs::path kBank = PELG_BINARY_DIR "/assets/audio/";
constexpr int kFullScale = 32767;
// Music sits below the effects: a tune peaks at most here (its `volume` at most 0.75). The coding
// noise rides on the peaks: up to 0.6 dB over (5 % measured at the bank's quality).
constexpr double kMusicPeak = 0.75 * kCeiling;
constexpr double kCodingPeakRoom = 1.072;
// The rates the bank is encoded at (assets/audio/CMakeLists.txt): effects at the synthesiser's,
// music at half of it.
constexpr int kEffectRate = kSynthRate;
constexpr int kMusicRate = kSynthRate / 2;

std::string track_name(int n) { return "music_" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

fs::path file_of(const std::string& name) { return kBank / (name + ".ogg"); }

// Each file is decoded once for the whole suite.
const Pcm& sound(const std::string& name) {
    static std::map<std::string, Pcm> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        VorbisRead read = read_vorbis(file_of(name));
        EXPECT_EQ(read.error, "") << name;
        it = cache.emplace(name, std::move(read.pcm)).first;
    }
    return it->second;
}

int peak_of(const Pcm& pcm) {
    int top = 0;
    for (std::int16_t s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
    return top;
}

int step(const Pcm& pcm, std::size_t a, std::size_t b) {
    return std::abs(static_cast<int>(pcm.samples[a]) - static_cast<int>(pcm.samples[b]));
}

// The largest step between neighbouring samples within `span` samples after `from`.
int largest_step(const Pcm& pcm, std::size_t from, std::size_t span) {
    int top = 0;
    for (std::size_t i = from; i + 1 < std::min(pcm.samples.size(), from + span); ++i) {
        top = std::max(top, step(pcm, i, i + 1));
    }
    return top;
}

// The step where playback jumps from the sample before `end` back to `start` is no bigger than the
// steps the sound makes on its own around both ends (with a little room): a click would stand out
// far above them. For effects, whose cycle is the whole file.
void expect_joins(const Pcm& pcm, std::size_t start, std::size_t end, const std::string& name) {
    ASSERT_LT(start + 1, end) << name;
    ASSERT_LE(end, pcm.samples.size()) << name;
    constexpr std::size_t kAround = 96;  // 2 ms
    const int around =
        std::max(largest_step(pcm, end - std::min(end, kAround), kAround), largest_step(pcm, start, kAround));
    EXPECT_LE(step(pcm, end - 1, start), around * 3 / 2 + 8) << name << ": the loop clicks";
}

// A track's loop is seamless when the music just before the loop's end is the music just before
// its start: jumping back then sounds exactly as the first pass did on reaching the loop start.
// Rendered, the two differ by 1 % of full scale at most (the last of the tails of the previous
// pass); coded, each pass carries its own coding noise, so they may differ by 3 % (2.2 % measured).
// Then the jump itself: no bigger a step than the music makes on its own around the join.
void expect_track_joins(const Pcm& pcm, const std::string& name) {
    ASSERT_GT(pcm.loop_start, 0u) << name << ": no room before the loop start to compare";
    ASSERT_LE(pcm.loop_end, pcm.samples.size());
    const std::size_t n = std::min<std::size_t>(pcm.loop_start, static_cast<std::size_t>(pcm.rate / 500));  // 2 ms
    int worst = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        worst = std::max(worst, step(pcm, pcm.loop_end - k, pcm.loop_start - k));
    }
    EXPECT_LE(worst, kFullScale * 3 / 100) << name << ": the end does not run on into the loop start";
    const int around = std::max(largest_step(pcm, pcm.loop_end - n, n), largest_step(pcm, pcm.loop_start, n));
    EXPECT_LE(step(pcm, pcm.loop_end - 1, pcm.loop_start), around * 3 / 2 + 8) << name << ": the loop clicks";
}

int largest_near(const Pcm& pcm, std::size_t from, std::size_t count) {
    int top = 0;
    for (std::size_t i = from; i < std::min(pcm.samples.size(), from + count); ++i) {
        top = std::max(top, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return top;
}

// Every "sfx_..." string literal in a source text (the bare prefix "sfx_" alone is no name).
std::vector<std::string> quoted_effect_names(std::string_view text) {
    const auto is_name_char = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
    std::vector<std::string> out;
    constexpr std::string_view kOpen = "\"sfx_";
    for (auto at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, at + 1)) {
        std::size_t end = at + kOpen.size();
        while (end < text.size() && is_name_char(text[end])) ++end;
        if (end > at + kOpen.size() && end < text.size() && text[end] == '"') {
            out.emplace_back(text.substr(at + 1, end - at - 1));
        }
    }
    return out;
}

// ---- The tests ----------------------------------------------------------------------------------

TEST(AudioBank, TheListsAreWhole) {
    EXPECT_EQ(std::size(kEffects), 121u);
    std::set<std::string_view> names;
    for (const Effect& e : kEffects) EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    ASSERT_EQ(std::size(kTracks), 28u);
    for (std::size_t i = 0; i < std::size(kTracks); ++i) EXPECT_EQ(kTracks[i].number, static_cast<int>(i));
}

TEST(AudioBank, HoldsEveryEffectAndTrackAndNothingElse) {
    ASSERT_TRUE(fs::is_directory(kBank)) << kBank << " is not built (target pelgarune_audio)";
    std::set<std::string> expected;
    for (const Effect& e : kEffects) expected.emplace(e.name);
    for (const Track& t : kTracks) expected.insert(track_name(t.number));
    std::set<std::string> found;
    std::set<std::string> other_files;
    for (const auto& entry : fs::directory_iterator(kBank)) {
        if (entry.path().extension() == ".ogg") {
            found.insert(entry.path().stem().string());
        } else if (entry.is_regular_file()) {
            other_files.insert(entry.path().filename().string());
        }
    }
    for (const std::string& name : expected) {
        EXPECT_TRUE(found.count(name)) << name << ".ogg is missing";
    }
    for (const std::string& name : found) {
        EXPECT_TRUE(expected.count(name)) << name << ".ogg is not a sound the game plays";
    }
    // The renders the files are encoded from stay in the build, out of the game's folder.
    for (const std::string& file : other_files) {
        EXPECT_NE(fs::path(file).extension(), ".wav") << file << " is shipped with the game";
    }
    for (const std::string& name : expected) {
        if (!found.count(name)) continue;
        const Pcm& pcm = sound(name);
        EXPECT_EQ(pcm.rate, Mixer::bus_of(name) == Bus::music ? kMusicRate : kEffectRate) << name;
        EXPECT_GT(pcm.samples.size(), std::size_t(pcm.rate / 50)) << name << " is all but empty";
        EXPECT_LT(peak_of(pcm), kFullScale) << name << " clips";
        EXPECT_GT(peak_of(pcm), kFullScale / 20) << name << " is all but silent";
    }
}

TEST(AudioBank, EveryEffectNamedInTheSourcesIsInTheBank) {
    EXPECT_EQ(quoted_effect_names(R"(play("sfx_hit"); starts_with(n, "sfx_"); "sfx_Odd" "sfx_a_2")"),
              (std::vector<std::string>{"sfx_hit", "sfx_a_2"}));
    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(PELG_SOURCE_DIR "/src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const std::string& name : quoted_effect_names(text)) named.insert(name);
    }
    for (const std::string& name : named) {
        EXPECT_TRUE(fs::exists(file_of(name))) << name << " is played but has no sound";
    }
}

TEST(AudioBank, EffectsStartAndEndWithoutAClickAndKeepTheirLength) {
    constexpr std::size_t kEdge = kEffectRate / 1000;  // the first and last millisecond
    for (const Effect& e : kEffects) {
        const std::string name(e.name);
        if (!fs::exists(file_of(name))) continue;  // reported above
        const Pcm& pcm = sound(name);
        if (pcm.samples.size() < 2 * kEdge) continue;
        EXPECT_FALSE(pcm.has_loop) << name;  // a looping effect is its cycle, the whole file
        if (e.kind == Kind::looped) {
            EXPECT_GE(pcm.seconds(), 1.0) << name << ": so short a cycle is heard repeating";
            expect_joins(pcm, 0, pcm.samples.size(), name);
            EXPECT_LT(std::abs(pcm.samples.front()), kFullScale / 50) << name << " starts with a step";
        } else {
            // Onsets may be sharp, but from silence: the first millisecond rises from near zero.
            EXPECT_LT(std::abs(pcm.samples.front()), kFullScale / 50) << name;
            EXPECT_LT(largest_near(pcm, pcm.samples.size() - kEdge, kEdge), kFullScale / 100)
                << name << " is cut off instead of dying away";
        }
        if (e.max_seconds > 0.0) {
            EXPECT_LE(pcm.seconds(), e.max_seconds) << name;
        }
    }
}

TEST(AudioBank, TracksLoopWithoutAStepOrEndInSilence) {
    for (const Track& t : kTracks) {
        const std::string name = track_name(t.number);
        SCOPED_TRACE(name + " (" + std::string(t.use) + ")");
        if (!fs::exists(file_of(name))) continue;
        const Pcm& pcm = sound(name);
        ASSERT_FALSE(pcm.samples.empty());
        EXPECT_LE(peak_of(pcm), static_cast<int>(kMusicPeak * kCodingPeakRoom * 32768.0) + 1)
            << "music is louder than it should sit";
        if (t.kind == Kind::looped) {
            ASSERT_TRUE(pcm.has_loop) << "a looping track without its loop";
            EXPECT_EQ(pcm.loop_end, pcm.samples.size());
            expect_track_joins(pcm, name);
            const double body = static_cast<double>(pcm.loop_end - pcm.loop_start) / pcm.rate;
            EXPECT_GE(body, t.min_loop_seconds) << "repeats after " << body << " s";
            EXPECT_GE(body, 2.0);
        } else {
            EXPECT_FALSE(pcm.has_loop) << "a track played once carries a loop";
            const std::size_t tail = static_cast<std::size_t>(pcm.rate / 200);  // its last 5 ms
            EXPECT_LT(largest_near(pcm, pcm.samples.size() - std::min(tail, pcm.samples.size()), tail),
                      kFullScale / 200)
                << "does not end in silence";
        }
        EXPECT_LT(std::abs(pcm.samples.front()), kFullScale / 50) << "starts with a step";
    }
}

}  // namespace
}  // namespace pelg::audio::test
