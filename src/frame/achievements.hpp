#pragma once
// Achievements: the game calls `show_achievement` wherever an achievement's condition is
// reached. From there the banner (kind `achievement`, achievement_banner.hpp) decides one
// frame later whether the achievement is new; a new one is recorded in `achievement_grid`
// and in the save file ("Global" / "Achievements"), reported to the game service as
// complete, and shown. An achievement already recorded produces nothing.
//
// There are 36 achievements, 0 to 35. Ids 0 to 34 have a cell in `achievement_grid`;
// id 35 (the endless mode unlocked) has none: it is only shown, never recorded or
// reported. Id 23 (the rating) exists but no condition of the game raises it.
#include <array>
#include <string>
#include <string_view>

#include "platform/services/os.hpp"

namespace pelg {

inline constexpr int kAchievementCount = 36;      // ids 0 to 35
inline constexpr int kRecordedAchievements = 35;  // ids 0 to 34 have a grid cell
inline constexpr int kArcadeUnlockAchievement = 35;

struct AchievementInfo {
    std::string_view identifier;  // the game-service identifier on iOS; empty for id 35
    std::string_view text_key;    // its title
};

// The table of ids 0 to 35.
const std::array<AchievementInfo, kAchievementCount>& achievement_table();

// The Android game service's identifiers of ids 0 to 34: configuration values of the
// build, used on every system but iOS. A build or a test may replace them.
std::array<std::string, kRecordedAchievements>& android_achievement_ids();

// The identifier an achievement is reported under on a system (iOS: the table's,
// any other: the Android configuration value); empty for id 35 and ids out of range.
std::string achievement_service_id(int id, services::Os os);

// Whether the achievement's cell in `achievement_grid` is 1 (never for 35).
bool achievement_earned(int id);

// Records a new achievement: marks its cell, writes the grid to the save file
// ("Global" / "Achievements", opening and closing the file) and reports it complete to
// the game service. Ids other than 0 to 34 do nothing. The banner runs it once.
void record_achievement(int id);

// Creates one banner for the achievement; it judges the achievement one frame later.
// Each call makes its own banner, also several in one frame.
void show_achievement(int number);

}  // namespace pelg
