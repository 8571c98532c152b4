#include "platform/audio/sound_bank.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "platform/audio/synth.hpp"

namespace pelg::audio {
namespace {

namespace fs = std::filesystem;

class SoundBank : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pelg_bank_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& name, double seconds) {
    Pcm pcm = to_pcm(std::vector<float>(static_cast<std::size_t>(seconds * kMixRate), 0.25f), kMixRate);
    ASSERT_EQ(write_wav(dir / name, pcm), "");
  }
  void write_text(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
  fs::path dir;
  Mixer mixer;
  std::vector<float> buffer = std::vector<float>(2 * kSamplesPerFrame);
};

TEST_F(SoundBank, ReadsEffectsRegistersTracksAndReportsWhatIsMissing) {
  write("sfx_a.wav", 0.1);
  write("music_05.wav", 1.0);
  write_text("sfx_bad.wav", "not a sound");
  write_text("notes.txt", "ignored");
  write("other.wav", 0.1);   // neither an effect nor a track
  const std::string_view expected[] = {"sfx_a", "sfx_b", "music_05", "sfx_bad"};
  const BankReport report = load_bank(mixer, dir, expected);
  EXPECT_EQ(report.effects, 1u);
  EXPECT_EQ(report.tracks, 1u);
  EXPECT_EQ(report.missing, (std::vector<std::string>{"sfx_b", "sfx_bad"}));
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("sfx_bad.wav"), std::string::npos);
  EXPECT_FALSE(mixer.has_sound("other"));

  EXPECT_NEAR(mixer.duration("sfx_a"), 0.1, 1e-9);
  EXPECT_TRUE(mixer.is_playing(mixer.play("sfx_a", 0.5)));
  const VoiceId b = mixer.play("sfx_b", 0.5);
  EXPECT_FALSE(mixer.is_playing(b));
  EXPECT_TRUE(mixer.log().back().missing);
  const VoiceId track = mixer.play_music(5, 0.8, false);   // read from disk on this first play
  EXPECT_TRUE(mixer.is_playing(track));
  EXPECT_NEAR(mixer.duration("music_05"), 1.0, 1e-9);
}

TEST_F(SoundBank, TracksAreReadWhenPlayedAndReleasedForTheNext) {
  write("music_01.wav", 0.5);
  write("music_02.wav", 0.5);
  load_bank(mixer, dir);
  const VoiceId one = mixer.play_music(1, 0.8, true);
  mixer.stop(one);
  for (int i = 0; i < 2; ++i) mixer.mix(buffer.data(), kSamplesPerFrame);
  const VoiceId two = mixer.play_music(2, 0.8, true);   // releases track 1, no voice plays it
  EXPECT_TRUE(mixer.is_playing(two));
  const VoiceId again = mixer.play_music(1, 0.8, true);  // and reads it again
  EXPECT_TRUE(mixer.is_playing(again));
  EXPECT_TRUE(mixer.is_playing(two));                    // a playing track is never released
  mixer.mix(buffer.data(), kSamplesPerFrame);
  EXPECT_NEAR(mixer.position(two), 1.0 / 30.0, 1e-9);
}

TEST_F(SoundBank, FileGoneOrFolderMissingPlaysSilence) {
  write("music_03.wav", 0.5);
  load_bank(mixer, dir);
  fs::remove(dir / "music_03.wav");
  const VoiceId v = mixer.play_music(3, 0.8, true);
  EXPECT_FALSE(mixer.is_playing(v));
  EXPECT_EQ(mixer.missing(), std::vector<std::string>{"music_03"});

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
  if (!fs::exists(dir / "sfx_hit.wav")) GTEST_SKIP() << "the audio assets are not built";
  const std::string_view names[] = {"sfx_menu_accept", "sfx_menu_back", "sfx_menu_deny",
                                    "sfx_hit",         "sfx_collect_jewel", "sfx_evade_hit",
                                    "music_00"};
  Mixer mixer;
  const BankReport report = load_bank(mixer, dir, names);
  EXPECT_TRUE(report.missing.empty());
  EXPECT_TRUE(report.errors.empty());
  for (std::string_view name : names) {
    SCOPED_TRACE(name);
    const WavRead wav = read_wav(dir / (std::string(name) + ".wav"));
    ASSERT_EQ(wav.error, "");
    int top = 0;
    for (auto s : wav.pcm.samples) top = std::max(top, std::abs(int(s)));
    EXPECT_LE(top, int(kCeiling * 32767) + 1);
    if (name.substr(0, 4) == "sfx_") {
      EXPECT_LT(wav.pcm.seconds(), 1.0);
    }
    EXPECT_TRUE(mixer.is_playing(mixer.play(name, 0.5)));
  }
}

}  // namespace
}  // namespace pelg::audio
