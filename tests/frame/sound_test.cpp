/*
 * Checks the rules for playing sounds against the mixer itself: random pitch, volumes, which
 * voices new music stops, and priorities. The fixture first fills every missing effect and track
 * with silence, so that each play call yields a real voice. The play functions return voice ids as
 * doubles, which are cast back to VoiceId to ask the mixer about them, while the mixer's log shows
 * the last play.
 */
#include <gtest/gtest.h>

#include <set>

#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "platform/audio/wav.hpp"
#include "platform/runtime/platform.hpp"
#include "support/harness.hpp"

namespace pelg::test {
namespace {

// The rules, not the bank: every effect and track gets a second of quiet sound of its
// own where the build has none yet.
class Sound : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the mixer below is fetched with the
    // Game already in place.
    Game game;
    audio::Mixer& m = mixer();
    void SetUp() override {
        audio::Pcm quiet;
        quiet.samples.assign(48000, 0);
        for (std::string_view n : sound_effect_names())
            if (!m.has_sound(n)) m.add_sound(n, quiet);
        // The effects were added without a loop; the tracks that follow loop over their whole
        // length.
        quiet.has_loop = true;
        quiet.loop_end = quiet.samples.size();
        for (int t = 0; t < music_track_count; ++t)
            if (!m.has_sound(audio::Mixer::track_name(t))) m.add_sound(audio::Mixer::track_name(t), quiet);
    }
};

TEST_F(Sound, EveryEffectHasItsOwnName) {
    const auto& names = sound_effect_names();
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), 121u);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    for (std::string_view n : names) EXPECT_EQ(n.rfind("sfx_", 0), 0u) << n;
}

TEST_F(Sound, PitchedPlaysVaryWithinTheirRangeAndThePitchStays) {
    std::set<double> pitches;
    for (int i = 0; i < 20; ++i) {
        audio_play_pitch("sfx_hit");
        const double p = m.pitch("sfx_hit");
        EXPECT_GE(p, 0.8);
        EXPECT_LT(p, 1.2);
        pitches.insert(p);
    }
    // Guards against a pitch that stays in range but hardly changes; a few chance repeats among
    // the 20 are allowed.
    EXPECT_GT(pitches.size(), 10u);
    const double last = m.pitch("sfx_hit");
    audio_play("sfx_hit");
    EXPECT_EQ(m.log().back().pitch, last);  // a plain play keeps the last random pitch
    EXPECT_EQ(m.log().back().priority, effect_priority);
}

TEST_F(Sound, NewMusicStopsEverythingUnlessAskedNotToAndStartsAtTheMusicGain) {
    settings_globals().music_gain = 0.3;
    // The effect is started first so that there is something for the new music to stop.
    const double effect = audio_play("sfx_collect_jewel");
    const double first = audio_play_music_new(2, true);
    EXPECT_FALSE(m.is_playing(static_cast<audio::VoiceId>(effect)));
    EXPECT_EQ(frame_globals().music, first);
    EXPECT_DOUBLE_EQ(m.voice_gain(static_cast<audio::VoiceId>(first)), 0.3);
    const double second = audio_play_music_new(12, false, false);
    EXPECT_TRUE(m.is_playing(static_cast<audio::VoiceId>(first)));  // the stop flag 0 leaves it
    EXPECT_EQ(frame_globals().music, second);
    EXPECT_EQ(m.log().back().priority, music_priority);
}

TEST_F(Sound, TheEffectVolumeReachesEveryEffectAndNotTheMusic) {
    settings_globals().sound_gain = 0.4;
    set_sfx_gain();
    // The volume is held per sound name, so it is checked without playing any effect.
    for (std::string_view n : sound_effect_names()) EXPECT_DOUBLE_EQ(m.gain(n), 0.4) << n;
    settings_globals().music_gain = 1;
    const double music = audio_play_music_new(0, true);
    EXPECT_DOUBLE_EQ(m.voice_gain(static_cast<audio::VoiceId>(music)), 1);
}

TEST_F(Sound, HapticsPlayOnlyWhenAllowed) {
    auto& haptics = *platform_services().haptics;
    const std::size_t before = haptics.played().size();
    play_haptic(1);
    settings_globals().haptics = 0;
    play_haptic(99);
    // Exactly one more than before: effect 1 was played without touching the setting, so haptics
    // start out allowed, and 99 was dropped.
    ASSERT_EQ(haptics.played().size(), before + 1);
    EXPECT_EQ(haptics.played().back().effect, 1);
}

}  // namespace
}  // namespace pelg::test
