/*
 * Holds the achievement table and the steps that make an achievement permanent. show_achievement
 * only creates a banner; the banner later asks achievement_earned and, for a new id, calls
 * record_achievement. The grid in the lifetime globals is the shared record that both use, and the
 * save file receives a copy of it.
 */
#include "frame/achievements.hpp"

#include "frame/achievement_banner.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/save_file.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"
#include "platform/storage/ini_file.hpp"

namespace pelg {

const std::array<AchievementInfo, kAchievementCount>& achievement_table() {
    // The position of a row is its id, which also selects the grid cell and the Android
    // identifier, so rows must keep their order. A row too many fails to compile, but one too few
    // would leave an empty last entry.
    static const std::array<AchievementInfo, kAchievementCount> table = {{
        {"ACH_FOREST_BOSS", "AC_forestboss"},
        {"ACH_RUINS_BOSS", "AC_ruinsboss"},
        {"ACH_SEA_BOSS", "AC_seaboss"},
        {"ACH_LAST_BOSS", "AC_lastboss"},
        {"ACH_SECRET_BOSS", "AC_secretboss"},
        {"ACH_KILL_ENEMY01", "AC_enemykill01"},
        {"ACH_KILL_ENEMY02", "AC_enemykill02"},
        {"ACH_KILL_ENEMY03", "AC_enemykill03"},
        {"ACH_KILL_ENEMY04", "AC_enemykill04"},
        {"ACH_SWAP_TILE01", "AC_swaptile01"},
        {"ACH_SWAP_TILE02", "AC_swaptile02"},
        {"ACH_SWAP_TILE03", "AC_swaptile03"},
        {"ACH_SWAP_TILE04", "AC_swaptile04"},
        {"ACH_GET_JEWEL01", "AC_collectjewels01"},
        {"ACH_GET_JEWEL02", "AC_collectjewels02"},
        {"ACH_GET_JEWEL03", "AC_collectjewels03"},
        {"ACH_GET_JEWEL04", "AC_collectjewels04"},
        {"ACH_KILL_MIDBOSS", "AC_midboss"},
        {"ACH_MAX_JEWELS", "AC_maxjewels"},
        {"ACH_SECOND_CLASS", "AC_secondclass"},
        {"ACH_THIRD_CLASS", "AC_thirdclass"},
        {"ACH_HIDDEN_JEWELS", "AC_hiddenjewels"},
        {"ACH_WATCH_CREDITS", "AC_watchcredits"},
        {"ACH_RATE_GAME", "AC_rategame"},
        {"ACH_CHALLENGES", "AC_challengelevels"},
        {"ACH_USE_SKILL01", "AC_useskill01"},
        {"ACH_USE_SKILL02", "AC_useskill02"},
        {"ACH_USE_SKILL03", "AC_useskill03"},
        {"ACH_USE_SKILL04", "AC_useskill04"},
        {"ACH_MASTER_SKILL", "AC_masterskill"},
        {"ACH_MASTER_WEAPON", "AC_masterweaponeffect"},
        {"ACH_MASTER_ARMOR", "AC_masterarmoreffect"},
        {"ACH_LEVEL_MAX", "AC_level25"},
        {"ACH_FIND_SECRET_CHALLENGE", "AC_findsecretchallenge"},
        {"ACH_FIND_SECRET_BOSS", "AC_findsecretboss"},
        {"", "AC_arcadeunlock"},
    }};
    return table;
}

static_assert(services::kAndroidAchievementCount == kRecordedAchievements,
              "every recorded achievement has an Android identifier");

std::array<std::string, kRecordedAchievements>& android_achievement_ids() {
    // A setting of the platform services, so a build gives its own with the other identifiers.
    return platform_services().config.android_achievement_ids;
}

std::string achievement_service_id(int id, services::Os os) {
    // The range check comes first because both lookups below index without one. It also stops id
    // 35 before its empty identifier is read.
    if (id < 0 || id >= kRecordedAchievements) return {};
    if (os == services::Os::ios) return std::string(achievement_table()[static_cast<std::size_t>(id)].identifier);
    return android_achievement_ids()[static_cast<std::size_t>(id)];
}

bool achievement_earned(int id) {
    if (id < 0 || id >= kRecordedAchievements) return false;
    // A missing cell must not count as earned, and only the exact value 1 does, which is what
    // record_achievement stores.
    return lifetime_globals().achievement_grid.get(id, 0).number() == 1;
}

void record_achievement(int id) {
    if (id < 0 || id >= kRecordedAchievements) return;
    services::Services& s = platform_services();
    // Without a game service only the report is skipped; the grid and the file are still updated.
    // Without a device the system counts as desktop, which selects the Android identifiers.
    if (s.game_services) {
        const services::Os os = s.device ? s.device->os() : services::Os::desktop;
        const std::string service_id = achievement_service_id(id, os);
        // An identifier left empty in the configuration means no report. The 100 is the progress
        // in percent.
        if (!service_id.empty()) s.game_services->report_achievement(service_id, 100);
    }
    // Marked before the save, because the whole grid is written out below and must already hold
    // this id. With no save path the mark lives in memory only.
    lifetime_globals().achievement_grid.set(id, 0, 1.0);
    const std::filesystem::path path = save_file_path();
    if (path.empty()) return;
    ini_open(path);
    write_achievement_grid(ini_document());
    ini_close();
}

void show_achievement(int number) {
    if (!has_runtime()) return;
    auto* banner = rt().create<AchievementBanner>(0, 0);
    // The id is assigned after creation, so the banner's create handler cannot use it. Range is
    // not checked here: the banner removes itself for an id outside the table.
    if (banner) banner->achievement_id = number;
}

}  // namespace pelg
