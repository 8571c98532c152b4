/*
 * Takes a sound bank from files in a folder to voices in a mixer, and checks what is reported when
 * a file is absent, broken or removed. The fixture's tests encode small tones into a folder of
 * their own, load it with load_bank, then play by name and read the mixer's log and missing list.
 * Files must be written before the load, which finds sounds by file name; effects are decoded at
 * the load or at first play, while tracks are streamed, so a test that listens to music waits for
 * the decoder before each mix. The last test loads the bank that the build produces instead.
 */
#include "platform/audio/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/audio/synth.hpp"
#include "platform/audio/vorbis.hpp"
#include "vorbis_encode.hpp"

namespace pelg::audio::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so mixer, log and missing list start empty every
// time.
class SoundBank : public ::testing::Test {
protected:
    // The folder carries the test's name, so different tests running at once in separate processes
    // do not share files. Clearing it first removes what an interrupted run left behind, which
    // load_bank would otherwise pick up.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pelg_bank_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A steady tone of that length, encoded as the bank is: music at half the mixer's rate.
    void write(const std::string& name, double seconds) {
        // The tone is always made at the mixer's rate; the encoder is told the file's rate
        // separately, so a track lasts the same number of seconds with half the samples.
        std::vector<float> tone(static_cast<std::size_t>(seconds * kMixRate));
        // The peak of 0.25 leaves room above the 0.05 that the tests take as heard, even after the
        // bus level.
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.25f * std::sin(0.05f * static_cast<float>(i));
        const int rate = name.starts_with("music_") ? kMixRate / 2 : kMixRate;
        std::vector<std::uint8_t> bytes;
        // A failed assertion returns from this helper only; the calling test carries on without
        // the file.
        ASSERT_EQ(encode_vorbis(to_pcm(tone, kMixRate), {.rate = rate}, bytes), "");
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_text(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
    Mixer mixer;
    std::vector<float> buffer = std::vector<float>(2 * kSamplesPerFrame);
};

TEST_F(SoundBank, ReadsEffectsRegistersTracksAndReportsWhatIsMissing) {
    write("sfx_a.ogg", 0.1);
    write("music_05.ogg", 1.0);
    write_text("sfx_bad.ogg", "not a sound");
    write_text("notes.txt", "ignored");
    write("other.ogg", 0.1);    // neither an effect nor a track
    // The contents are valid Vorbis despite the name, so the extension alone must keep it out.
    write("sfx_old.wav", 0.1);  // the bank is read from Ogg files only
    const std::string_view expected[] = {"sfx_a", "sfx_b", "music_05", "sfx_bad"};
    const BankReport report = load_bank(mixer, dir, expected);
    EXPECT_EQ(report.effects, 1u);
    EXPECT_EQ(report.tracks, 1u);
    // An absent file and an undecodable one both count as missing, but only the undecodable one
    // adds an error.
    EXPECT_EQ(report.missing, (std::vector<std::string>{"sfx_b", "sfx_bad"}));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("sfx_bad.ogg"), std::string::npos);
    EXPECT_FALSE(mixer.has_sound("other"));
    EXPECT_FALSE(mixer.has_sound("sfx_old"));

    EXPECT_NEAR(mixer.duration("sfx_a"), 0.1, 1e-9);
    EXPECT_TRUE(mixer.is_playing(mixer.play("sfx_a", 0.5)));
    const VoiceId b = mixer.play("sfx_b", 0.5);
    EXPECT_FALSE(mixer.is_playing(b));
    EXPECT_TRUE(mixer.log().back().missing);
    const VoiceId track = mixer.play_music(5, 0.8, false);  // its headers read on this first play
    EXPECT_TRUE(mixer.is_playing(track));
    EXPECT_NEAR(mixer.duration("music_05"), 1.0, 1e-9);
}

// As the game loads the bank: no effect is decoded until it is first wanted, and then it plays
// on that very call; one whose file breaks or goes plays silence, named missing.
TEST_F(SoundBank, EffectsDecodedOnFirstPlayPlayAtOnceAndABrokenOneIsSilent) {
    write("sfx_a.ogg", 0.1);
    write("sfx_gone.ogg", 0.1);
    write("sfx_timed.ogg", 0.25);
    write_text("sfx_bad.ogg", "not a sound");
    const BankReport report = load_bank(mixer, dir, {}, EffectDecoding::on_first_play);
    // All four are counted, the broken one too, because this mode registers effects by name
    // without opening them.
    EXPECT_EQ(report.effects, 4u);
    EXPECT_TRUE(report.errors.empty());  // nothing has been read yet
    EXPECT_TRUE(mixer.has_sound("sfx_a"));
    fs::remove(dir / "sfx_gone.ogg");  // read only when first played

    const VoiceId a = mixer.play("sfx_a", 0.5);
    EXPECT_TRUE(mixer.is_playing(a));
    EXPECT_FALSE(mixer.log().back().missing);
    // One frame is enough to reach the tone's peak: at 0.05 radians a sample it goes through
    // several full cycles.
    mixer.mix(buffer.data(), kSamplesPerFrame);
    EXPECT_GT(*std::max_element(buffer.begin(), buffer.end()), 0.05f);  // heard in the first frame
    EXPECT_NEAR(mixer.duration("sfx_timed"), 0.25, 1e-9);               // decoded by the question
    EXPECT_TRUE(mixer.is_playing(mixer.play("sfx_a", 0.5)));            // and a second play reads nothing

    for (const char* broken : {"sfx_bad", "sfx_gone"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(mixer.is_playing(mixer.play(broken, 0.5)));
        EXPECT_TRUE(mixer.log().back().missing);
        // The failed first play withdraws the name that the load had registered.
        EXPECT_FALSE(mixer.has_sound(broken));
    }
    EXPECT_EQ(mixer.missing(), (std::vector<std::string>{"sfx_bad", "sfx_gone"}));
}

TEST_F(SoundBank, TracksStreamSideBySideAndTheSameOneTwice) {
    write("music_01.ogg", 0.5);
    write("music_02.ogg", 0.5);
    load_bank(mixer, dir);
    const VoiceId one = mixer.play_music(1, 0.8, true);
    const VoiceId two = mixer.play_music(2, 0.8, true);
    const VoiceId again = mixer.play_music(1, 0.8, true);
    // 20 frames at 30 a second are 0.667 s, so each half-second track passes its end once and
    // stands at 0.167 s. The files carry no loop points, so the whole track repeats.
    for (int frame = 0; frame < 20; ++frame) {
        // Without this wait the underrun check below would depend on how fast the decoder happens
        // to run.
        mixer.wait_for_music();
        mixer.mix(buffer.data(), kSamplesPerFrame);
    }
    for (VoiceId v : {one, two, again}) {
        EXPECT_TRUE(mixer.is_playing(v));
        EXPECT_NEAR(mixer.position(v), 20.0 / 30.0 - 0.5, 1e-9);  // round the half-second loop once
    }
    // Each mix overwrites the buffer, so this looks at the last frame alone, after the loop's
    // join.
    EXPECT_GT(*std::max_element(buffer.begin(), buffer.end()), 0.05f);  // and heard
    EXPECT_EQ(mixer.music_underruns(), 0u);
}

TEST_F(SoundBank, FileGoneOrFolderMissingPlaysSilence) {
    write("music_03.ogg", 0.5);
    load_bank(mixer, dir);
    // Loading only registers the track, so the loss of its file is noticed at the first play.
    fs::remove(dir / "music_03.ogg");
    const VoiceId v = mixer.play_music(3, 0.8, true);
    EXPECT_FALSE(mixer.is_playing(v));
    EXPECT_EQ(mixer.missing(), std::vector<std::string>{"music_03"});

    // A second mixer keeps music_03 out of this half's missing list. A folder that does not exist
    // gives one error, and every expected name is then missing.
    Mixer other;
    const std::string_view expected[] = {"sfx_hit"};
    const BankReport report = load_bank(other, dir / "nowhere", expected);
    EXPECT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.missing, std::vector<std::string>{"sfx_hit"});
    EXPECT_FALSE(other.is_playing(other.play("sfx_hit", 0.5)));
}

// The bank the build makes: every effect there, short, and below full scale.
TEST(ShippedBank, BuiltEffectsLoadAndPlay) {
    const fs::path dir = fs::path(PELG_BINARY_DIR) / "assets" / "audio";
    // This one effect stands for the whole bank: if it is there, any other absent name is a
    // failure and not a skip.
    if (!fs::exists(dir / "sfx_hit.ogg")) GTEST_SKIP() << "the audio assets are not built";
    const std::string_view names[] = {"sfx_menu_accept",   "sfx_menu_back", "sfx_menu_deny", "sfx_hit",
                                      "sfx_collect_jewel", "sfx_evade_hit", "music_00"};
    Mixer mixer;
    const BankReport report = load_bank(mixer, dir, names);
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.errors.empty());
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        // Read a second time straight from the file, because the checks below need the samples
        // themselves.
        const VorbisRead sound = read_vorbis(dir / (std::string(name) + ".ogg"));
        ASSERT_EQ(sound.error, "");
        int top = 0;
        // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
        for (auto s : sound.pcm.samples) top = std::max(top, std::abs(int(s)));
        EXPECT_LT(top, 32767) << "clips";
        if (name.substr(0, 4) == "sfx_") {
            EXPECT_LT(sound.pcm.seconds(), 1.0);
        }
        // Nothing mixes here, so no voice moves on and even a very short effect is still playing
        // when asked.
        EXPECT_TRUE(mixer.is_playing(mixer.play(name, 0.5)));
    }
}

}  // namespace
}  // namespace pelg::audio::test
