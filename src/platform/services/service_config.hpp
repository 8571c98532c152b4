#pragma once
// Identifiers of the outside services. They are configuration values, never written into code
// elsewhere and never logged; a build or the command line overrides them.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace pelg::services {

// Achievements the Android game service knows (the game's recorded ones, 0 to 34).
inline constexpr int kAndroidAchievementCount = 35;

// Stand-in identifiers, "pelgarune_achievement_00" to "_34", until a build is given the
// store's own.
inline std::array<std::string, kAndroidAchievementCount> default_android_achievement_ids() {
    std::array<std::string, kAndroidAchievementCount> ids;
    for (int i = 0; i < kAndroidAchievementCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "pelgarune_achievement_%02d", i);
        ids[static_cast<std::size_t>(i)] = name;
    }
    return ids;
}

struct ServiceConfig {
    // The rewarded-video service: its application identifier and the game's video zone.
    std::string advert_app_id = "pelgarune-adverts";
    std::string advert_zone_id = "pelgarune-rewarded";
    // The Android game service: the game's application identifier and its leaderboard.
    std::string games_app_id = "pelgarune-games";
    std::string android_leaderboard_id = "AM_leaderboard";
    // The products the platform store sells the game (its store console's catalogue): the
    // stand-in sells these and no others. The game gives them.
    std::vector<std::string> store_catalogue;
    // The Android game service's identifiers of the achievements, by the game's number.
    std::array<std::string, kAndroidAchievementCount> android_achievement_ids = default_android_achievement_ids();
};

}  // namespace pelg::services
