#pragma once
// Identifiers of the outside services. They are configuration values, never written into code
// elsewhere and never logged; a build or the command line overrides them.
#include <string>

namespace pelg::services {

struct ServiceConfig {
    // The rewarded-video service: its application identifier and the game's video zone.
    std::string advert_app_id = "pelgarune-adverts";
    std::string advert_zone_id = "pelgarune-rewarded";
    // The Android game service: the game's application identifier and its leaderboard.
    std::string games_app_id = "pelgarune-games";
    std::string android_leaderboard_id = "AM_leaderboard";
};

}  // namespace pelg::services
