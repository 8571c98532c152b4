#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace pelg::audio::test {
namespace {

// A sound of constant level, so the output shows the gain alone.
Pcm constant(double seconds, std::int16_t level = 16384) {
    Pcm pcm;
    pcm.samples.assign(static_cast<std::size_t>(std::llround(seconds * kMixRate)), level);
    return pcm;
}

// The silent device as a headless run has it, with a few sounds.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(device.open(/*headless=*/true));
        ASSERT_TRUE(device.silent());
        mixer().add_sound("sfx_one_second", constant(1.0));
        mixer().add_sound("sfx_short", constant(0.2));
        Pcm track = constant(1.0);
        track.has_loop = true;
        track.loop_start = kMixRate / 2;  // the second half repeats
        track.loop_end = kMixRate;
        mixer().add_sound(Mixer::track_name(3), track);
    }
    Mixer& mixer() { return device.mixer(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) device.advance_frame();
    }
    AudioDevice device;
};

TEST_F(SilentAudio, PitchAndGainBelongToTheSoundAcrossPlays) {
    mixer().set_pitch("sfx_short", 1.25);
    mixer().set_gain("sfx_short", 0.4);
    mixer().play("sfx_short", 0.5);
    frames(10);
    mixer().play("sfx_short", 0.5);  // a later plain play keeps both
    mixer().set_pitch("sfx_short", 1.0);
    mixer().play("sfx_short", 0.5);
    const auto log = mixer().log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_DOUBLE_EQ(log[0].pitch, 1.25);
    EXPECT_DOUBLE_EQ(log[1].pitch, 1.25);
    EXPECT_DOUBLE_EQ(log[2].pitch, 1.0);
    for (const auto& r : log) {
        EXPECT_DOUBLE_EQ(r.gain, 0.4);
        EXPECT_DOUBLE_EQ(r.priority, 0.5);
        EXPECT_EQ(r.name, "sfx_short");
    }
    EXPECT_EQ(log[0].frame, 0);
    EXPECT_EQ(log[1].frame, 10);
    EXPECT_DOUBLE_EQ(mixer().gain("sfx_one_second"), 1.0);  // other sounds untouched
}

TEST_F(SilentAudio, PitchIsTakenAtThePlaySoTwoPlaysKeepTheirOwn) {
    // 1 s of sound at pitch 2 lasts 15 frames; the second play at pitch 1 lasts 30.
    mixer().set_pitch("sfx_one_second", 2.0);
    const VoiceId fast = mixer().play("sfx_one_second", 0.5);
    mixer().set_pitch("sfx_one_second", 1.0);
    const VoiceId slow = mixer().play("sfx_one_second", 0.5);
    frames(14);
    EXPECT_TRUE(mixer().is_playing(fast));
    frames(1);
    EXPECT_FALSE(mixer().is_playing(fast));
    EXPECT_TRUE(mixer().is_playing(slow));
    EXPECT_NEAR(mixer().position(slow), 0.5, 1e-9);
    frames(15);
    EXPECT_FALSE(mixer().is_playing(slow));
    EXPECT_FALSE(mixer().is_playing("sfx_one_second"));
}

TEST_F(SilentAudio, OnceOnlyTrackEndsOnItsFrameAndLoopingTrackReturnsToItsLoopPoint) {
    const VoiceId once = mixer().play_music(3, 0.8, /*loop=*/false);
    const VoiceId looped = mixer().play_music(3, 0.8, /*loop=*/true);
    EXPECT_NEAR(mixer().duration(Mixer::track_name(3)), 1.0, 1e-12);
    frames(15);
    EXPECT_NEAR(mixer().position(once), 0.5, 1e-9);
    frames(14);
    EXPECT_FALSE(mixer().has_ended(once));
    frames(1);  // 30 frames = 1 s
    EXPECT_TRUE(mixer().has_ended(once));
    EXPECT_EQ(mixer().position(once), 0.0);
    EXPECT_TRUE(mixer().is_playing(looped));
    EXPECT_NEAR(mixer().position(looped), 0.5, 1e-9);
    frames(10);
    EXPECT_NEAR(mixer().position(looped), 0.5 + 10.0 / 30.0, 1e-9);
    frames(300);
    EXPECT_TRUE(mixer().is_playing(looped));
    EXPECT_GE(mixer().position(looped), 0.5);
    EXPECT_LT(mixer().position(looped), 1.0);
}

TEST_F(SilentAudio, FadeReachesItsGainOnTheLastFrameOfItsTime) {
    const VoiceId v = mixer().play_music(3, 0.8, true);
    mixer().fade(v, 0.0, 1000.0);  // 30 frames
    frames(15);
    EXPECT_NEAR(mixer().voice_gain(v), 0.5, 1e-9);
    frames(14);
    EXPECT_GT(mixer().voice_gain(v), 0.0);
    frames(1);
    EXPECT_EQ(mixer().voice_gain(v), 0.0);
    EXPECT_TRUE(mixer().is_playing(v));  // a fade to silence does not stop the track
    mixer().fade(v, 0.7, 0.0);           // 0 ms: at once
    EXPECT_DOUBLE_EQ(mixer().voice_gain(v), 0.7);
    mixer().fade(v, 0.1, 500.0);
    mixer().pause(v);
    frames(30);  // a paused voice's fade stands still
    EXPECT_DOUBLE_EQ(mixer().voice_gain(v), 0.7);
    mixer().resume(v);
    frames(15);
    EXPECT_NEAR(mixer().voice_gain(v), 0.1, 1e-12);
}

TEST_F(SilentAudio, PauseAllThenResumeOneThenResumeAll) {
    const VoiceId music = mixer().play_music(3, 0.8, true);
    const VoiceId effect = mixer().play("sfx_one_second", 0.5);
    frames(3);
    mixer().pause_all();
    frames(6);
    EXPECT_TRUE(mixer().is_playing(music));
    EXPECT_TRUE(mixer().is_paused(music));
    EXPECT_TRUE(mixer().is_paused(effect));
    EXPECT_NEAR(mixer().position(effect), 0.1, 1e-9);
    mixer().resume(music);  // only the music goes on
    frames(6);
    EXPECT_NEAR(mixer().position(music), 0.3, 1e-9);
    EXPECT_NEAR(mixer().position(effect), 0.1, 1e-9);
    const VoiceId fresh = mixer().play("sfx_short", 0.5);  // new plays while paused just play
    EXPECT_FALSE(mixer().is_paused(fresh));
    mixer().resume_all();
    frames(3);
    EXPECT_FALSE(mixer().is_paused(effect));
    EXPECT_NEAR(mixer().position(effect), 0.2, 1e-9);
    EXPECT_NEAR(mixer().position(music), 0.4, 1e-9);
}

TEST_F(SilentAudio, StopByVoiceByNameAndAll) {
    const VoiceId a = mixer().play("sfx_one_second", 0.5);
    const VoiceId b = mixer().play("sfx_one_second", 0.5);
    const VoiceId c = mixer().play("sfx_short", 0.5);
    const VoiceId m = mixer().play_music(3, 0.8, true);
    frames(1);
    mixer().stop(a);
    EXPECT_FALSE(mixer().is_playing(a));
    EXPECT_TRUE(mixer().is_playing(b));
    mixer().stop("sfx_one_second");
    EXPECT_FALSE(mixer().is_playing(b));
    EXPECT_TRUE(mixer().is_playing(c));
    mixer().pause(c);
    mixer().stop_all();  // paused ones and music too
    EXPECT_FALSE(mixer().is_playing(c));
    EXPECT_FALSE(mixer().is_playing(m));
    EXPECT_EQ(mixer().voices_in_use(), 0);
    frames(1);  // the fading tails end without trouble
    EXPECT_EQ(mixer().voices_in_use(), 0);
}

TEST_F(SilentAudio, FullVoicesDropTheLowestPriorityOrRefuseALowerOne) {
    std::vector<VoiceId> effects;
    const VoiceId music = mixer().play_music(3, 0.8, true);
    const VoiceId rumble = mixer().play("sfx_one_second", 0.6, true);
    for (int i = 0; i < kMaxVoices - 2; ++i) effects.push_back(mixer().play("sfx_one_second", 0.5));
    ASSERT_EQ(mixer().voices_in_use(), kMaxVoices);

    // An equal priority takes the oldest of the lowest.
    const VoiceId newest = mixer().play("sfx_short", 0.5);
    EXPECT_NE(newest, kNoVoice);
    EXPECT_FALSE(mixer().is_playing(effects[0]));
    EXPECT_TRUE(mixer().is_playing(effects[1]));

    // A lower priority than every voice is refused, and the log says so.
    EXPECT_EQ(mixer().play("sfx_short", 0.3), kNoVoice);
    EXPECT_TRUE(mixer().log().back().refused);

    // Higher ones drop the 0.5s first, never the music or the 0.6 rumble while a 0.5 is left.
    for (int i = 0; i < kMaxVoices - 2; ++i) EXPECT_NE(mixer().play("sfx_short", 0.7), kNoVoice);
    EXPECT_TRUE(mixer().is_playing(music));
    EXPECT_TRUE(mixer().is_playing(rumble));
    EXPECT_FALSE(mixer().is_playing(newest));
    EXPECT_FALSE(mixer().is_playing(effects.back()));
    EXPECT_EQ(mixer().voices_in_use(), kMaxVoices);
    // Now the rumble is the lowest: below it is refused, above it takes its voice.
    EXPECT_EQ(mixer().play("sfx_short", 0.55), kNoVoice);
    EXPECT_NE(mixer().play("sfx_short", 0.65), kNoVoice);
    EXPECT_FALSE(mixer().is_playing(rumble));
    EXPECT_TRUE(mixer().is_playing(music));
}

TEST_F(SilentAudio, MissingSoundPlaysSilenceAndIsReportedOnce) {
    const VoiceId v = mixer().play("sfx_not_made_yet", 0.5);
    mixer().play("sfx_not_made_yet", 0.5);
    EXPECT_NE(v, kNoVoice);
    EXPECT_FALSE(mixer().is_playing(v));
    EXPECT_FALSE(mixer().is_playing("sfx_not_made_yet"));
    EXPECT_TRUE(mixer().log().back().missing);
    EXPECT_EQ(mixer().missing(), std::vector<std::string>{"sfx_not_made_yet"});
    // Everything on it is harmless.
    mixer().set_gain("sfx_not_made_yet", 0.3);
    mixer().fade(v, 0.2, 100);
    mixer().pause(v);
    mixer().stop(v);
    EXPECT_EQ(mixer().duration("sfx_not_made_yet"), 0.0);
    EXPECT_FALSE(mixer().is_playing(kNoVoice));
    EXPECT_EQ(mixer().play_music(27, 0.8, true) == kNoVoice, false);  // a track not made yet
}

// The output itself: levels, live gain, masters and the limiter.
class MixerOutput : public ::testing::Test {
protected:
    float level_after(int samples) {
        buffer.assign(2 * static_cast<std::size_t>(samples), 0.0f);
        mixer.mix(buffer.data(), samples);
        return buffer[buffer.size() - 2];
    }
    Mixer mixer;
    std::vector<float> buffer;
};

TEST_F(MixerOutput, GainsMultiplyAndSoundGainReachesPlayingVoices) {
    mixer.add_sound("sfx_tone", constant(2.0, 8192));  // a quarter of full scale
    mixer.add_sound(Mixer::track_name(1), constant(2.0, 8192));
    const VoiceId v = mixer.play("sfx_tone", 0.5);
    EXPECT_NEAR(level_after(64), 0.25f * kEffectsBusLevel, 1e-4);
    mixer.set_gain("sfx_tone", 0.5);  // applies to the voice that plays, without a step
    buffer.assign(2 * 480, 0.0f);
    mixer.mix(buffer.data(), 480);
    for (int i = 1; i < 480; ++i) EXPECT_LE(std::abs(buffer[2 * i] - buffer[2 * i - 2]), 0.01f);
    EXPECT_NEAR(buffer[2 * 479], 0.125f * kEffectsBusLevel, 1e-4);
    EXPECT_EQ(buffer[2 * 479], buffer[2 * 479 + 1]);  // both channels
    mixer.fade(v, 0.5, 0);
    mixer.set_master_gain(Bus::effects, 0.5);
    EXPECT_NEAR(level_after(480), 0.25f * 0.5f * 0.5f * 0.5f * kEffectsBusLevel, 1e-4);
    mixer.stop(v);
    mixer.play_music(1, 0.8, false);  // music has its own bus and master
    EXPECT_NEAR(level_after(480), 0.25f * kMusicBusLevel, 1e-4);
}

TEST_F(MixerOutput, ManyLoudVoicesNeverPassFullScale) {
    mixer.add_sound("sfx_loud", constant(0.5, 32767));
    for (int i = 0; i < kMaxVoices; ++i) mixer.play("sfx_loud", 0.5);
    buffer.assign(2 * 4800, 0.0f);
    mixer.mix(buffer.data(), 4800);
    for (float s : buffer) {
        EXPECT_LE(std::abs(s), 1.0f);
        EXPECT_GT(s, 0.9f);
    }
}

TEST_F(MixerOutput, StopAndPauseFadeOutInsteadOfStepping) {
    mixer.add_sound("sfx_tone", constant(2.0, 16384));
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "stop");
        const VoiceId v = mixer.play("sfx_tone", 0.5);
        level_after(100);
        pause ? mixer.pause(v) : mixer.stop(v);
        buffer.assign(2 * 400, 0.0f);
        mixer.mix(buffer.data(), 400);
        const float start = 0.5f * kEffectsBusLevel;
        EXPECT_LT(start - buffer[0], 0.01f);  // still sounding just after
        for (int i = 1; i < 400; ++i) EXPECT_LE(std::abs(buffer[2 * i] - buffer[2 * i - 2]), 0.01f);
        EXPECT_EQ(buffer[2 * 399], 0.0f);  // and silent a few ms later
        if (pause) {
            mixer.resume(v);  // and back in without a step either
            buffer.assign(2 * 400, 0.0f);
            mixer.mix(buffer.data(), 400);
            EXPECT_LT(buffer[0], 0.01f);
            for (int i = 1; i < 400; ++i) EXPECT_LE(std::abs(buffer[2 * i] - buffer[2 * i - 2]), 0.01f);
            EXPECT_NEAR(buffer[2 * 399], start, 1e-4);
        }
        mixer.stop_all();
        level_after(400);
    }
}

TEST(AudioDevice, SdlDeviceMixesOnItsOwnThread) {
    // CTest runs with SDL's dummy driver, which calls back in real time like a sound card.
    AudioDevice device;
    if (!device.open(/*headless=*/false)) GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_FALSE(device.silent());
    device.mixer().add_sound("sfx_tick", constant(0.05));
    const VoiceId v = device.mixer().play("sfx_tick", 0.5);
    // Bounded wait: the voice ends once the callback has mixed 50 ms.
    for (int i = 0; i < 500 && device.mixer().is_playing(v); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device.mixer().is_playing(v));
    device.advance_frame();
    EXPECT_EQ(device.mixer().frame(), 1);
    device.close();
    EXPECT_TRUE(device.silent());
}

}  // namespace
}  // namespace pelg::audio::test
