#pragma once
// The platform's game service: log-in, achievements, leaderboards and the service's own screens.
//
// Replies (service "game_services"):
//   type "login":       data "status" ("ok" or "failed"), "name" and "player_id" when ok;
//   type "score":       data "status" ("ok", "not_logged_in", "failed"), "leaderboard", "score";
//   type "leaderboard": data "status", "leaderboard", "count" (entries loaded);
//   type "player_data": data "status".
// Achievement reports are not answered.
#include <cstdint>
#include <string_view>

namespace pelg::services {

inline constexpr std::string_view kGameServicesService = "game_services";

class GameServices {
public:
    virtual ~GameServices() = default;

    // Asks the service to log the player in; answered by a "login" reply. Returns the request id.
    virtual int log_in() = 0;
    // Whether the player is logged in (the service is available).
    virtual bool logged_in() = 0;
    // Reports progress (0 to 100 percent) on an achievement such as "ACH_FOREST_BOSS";
    // nothing waits for an answer.
    virtual void report_achievement(std::string_view id, double percent) = 0;
    // Posts a score to a leaderboard such as "AM_leaderboard"; answered by a "score" reply.
    virtual int post_score(std::string_view leaderboard, std::int64_t score) = 0;
    // Loads the entries of ranks `first_rank` to `last_rank` (filter 0: everyone); answered by a
    // "leaderboard" reply.
    virtual int load_leaderboard(std::string_view leaderboard, int first_rank, int last_rank, int filter) = 0;
    // Loads the player's challenges, friends and achievement progress; answered by a
    // "player_data" reply.
    virtual int load_player_data() = 0;
    // Lets the service show its own challenge notifications.
    virtual void show_challenge_notifications() = 0;
    // The service's own screens.
    virtual void show_achievements() = 0;
    virtual void show_leaderboard() = 0;
};

}  // namespace pelg::services
