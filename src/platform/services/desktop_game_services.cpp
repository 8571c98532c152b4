/*
 * Plays the game service locally, keeping achievements and best scores in one record that is
 * loaded at construction and written back as it changes. Requests log themselves, take an id and
 * post a reply that arrives after the configured delay. Scores are written at once because their
 * reply reports the outcome, while achievements wait for the next frame so that a burst costs one
 * write. Both go through save, which refuses to overwrite a file that the constructor marked as
 * untouchable.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/services/desktop_stand_ins.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"

namespace pelg::services {

namespace {
constexpr std::string_view kAchievements = "achievements";
// A section without keys does not count, so a file holding only empty sections is treated like an
// empty record and may be replaced by the backup.
bool holds_entries(const RecordFile& r) {
    for (const auto& [name, keys] : r.sections)
        if (!keys.empty()) return true;
    return false;
}
constexpr std::string_view kLeaderboards = "leaderboards";
constexpr std::size_t kRecordLimit = 1u << 20;
}  // namespace

DesktopGameServices::DesktopGameServices(ServiceContext context, const DesktopOptions& options,
                                         const DeviceFacts& device)
    : ServiceRecorder(context, kGameServicesService),
      device_(device),
      config_(options.config),
      delay_(options.reply_delay) {
    // With no data folder file_ stays empty: the record then lives in memory only and save reports
    // success.
    if (options.data_dir.empty()) return;
    file_ = options.data_dir / kFileName;
    // The record is the player's too (achievements, best scores): a file that is there but
    // cannot be read is moved aside, never written over, as the save file is; a record that
    // is missing, unreadable or empty is restored from a backup that holds entries.
    FileRead r = read_file(file_, kRecordLimit, true);
    if (r.ok()) record_ = RecordFile::parse(r.bytes);
    if (!holds_entries(record_)) {
        FileRead b = read_file(backup_path_for(file_), kRecordLimit, true);
        RecordFile backup = b.ok() ? RecordFile::parse(b.bytes) : RecordFile{};
        if (holds_entries(backup)) {
            record_ = std::move(backup);
            restored_ = true;
        }
    }
    const auto block = write_block_for(file_);
    // A file that was read but holds nothing is set aside only when the backup takes its place. A
    // missing file is neither unreadable nor ok, so it falls to the branch below.
    if (r.unreadable() || (restored_ && r.ok())) {
        // Set aside, unless this copy may not touch the folder.
        std::string why;
        std::optional<std::filesystem::path> aside;
        if (!block) aside = set_aside(file_, why);
        const std::string head = "the game service record " + file_.string() +
                                 (r.ok() ? " holds nothing" : " could not be read (" + r.reason + ")");
        if (aside) {
            storage_report(head + "; it was kept as " + aside->string() +
                           (restored_ ? " and the record restored from its backup" : ""));
        } else {
            storage_report(head + (block ? "; it stays as it is (" + *block + ")"
                                         : " nor moved aside (" + why + "); it is not written in this run"));
            // From here on save refuses for the rest of the run, so the file that could not be
            // moved keeps its content.
            untouchable_ = true;
        }
    } else if (restored_) {
        storage_report("the game service record " + file_.string() + " is missing; it was restored from its backup");
    }
    // Writes the restored record back under the main name at once, unless the old file is still in
    // place or writing is blocked.
    if (restored_ && !untouchable_ && !block) save();
}

bool DesktopGameServices::save() {
    // Cleared first, since any save writes the whole record. A score posted in the same frame thus
    // carries waiting achievements with it, and the queued write finds nothing left to do.
    write_waiting_ = false;
    if (file_.empty()) return saved_ = true;
    std::string refused;
    if (untouchable_) refused = "the unreadable file there is kept as it is";
    else if (auto block = write_block_for(file_)) refused = *block;
    if (!refused.empty()) {
        storage_report("not saved to " + file_.string() + ": " + refused);
        return saved_ = false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    WriteOptions keep{true};
    // Tells the writer which text counts as worth keeping, by the same test that the constructor
    // applies to a backup.
    keep.worth_keeping = [](std::string_view text) { return holds_entries(RecordFile::parse(text)); };
    WriteResult w = write_file_atomically(file_, record_.to_text(), keep);
    if (!w) storage_report("could not write " + file_.string() + ": " + w.error);
    return saved_ = w.ok;
}

int DesktopGameServices::log_in() {
    int id = new_request();
    record("log_in");
    // The phones' services need the network and the game's identifier; the desktop's local one
    // needs neither.
    bool ok = device_.os() == Os::desktop || (device_.network_connected() && !config_.games_app_id.empty());
    auto r = reply("login", id);
    r.data["status"] = ok ? "ok" : "failed";
    if (ok) {
        r.data["name"] = "Player";
        r.data["player_id"] = "local";
        // At least one frame ahead, so a log-in never takes effect in the frame that asked for it.
        // At frame 100 a delay of 0 gives 101 and a delay of 5 gives 105.
        std::int64_t from = now() + std::max(delay_, 1);
        // The earlier frame wins, so logging in again does not postpone a sign-in. A failed
        // attempt leaves an existing one untouched.
        if (!logged_in_from_ || *logged_in_from_ > from) logged_in_from_ = from;
    }
    post(std::move(r), delay_);
    return id;
}

bool DesktopGameServices::logged_in() {
    // The public query is logged; the other methods ask signed_in directly, which keeps their own
    // checks out of the log.
    record("logged_in");
    return signed_in();
}

void DesktopGameServices::report_achievement(std::string_view id, double percent) {
    // NaN and infinity are refused before clamp and lround see them. Finite values are rounded to
    // a whole percent within 0 to 100: 99.5 becomes 100, 150 becomes 100 and -3 becomes 0.
    bool valid = is_record_name(id) && std::isfinite(percent);
    auto value = valid ? static_cast<long long>(std::lround(std::clamp(percent, 0.0, 100.0))) : 0LL;
    record("report_achievement " + std::string(id) + " " + (valid ? std::to_string(value) : "invalid"));
    if (!valid) return;
    // The service keeps the best progress ever reported.
    auto& section = record_.sections[std::string(kAchievements)];
    auto it = section.find(std::string(id));
    // An equal or lower value changes nothing and causes no write. A first report is stored even
    // when it is 0.
    if (it != section.end() && it->second >= value) return;
    section[std::string(id)] = value;
    // Achievements come in bursts (sixteen in one frame at most): the record is written
    // once, as the next frame starts.
    if (write_waiting_) return;
    // Set before queuing, so further reports in the same burst only change the record in memory.
    write_waiting_ = true;
    // The queue may run this after the object is gone. The weak pointer is tested first, and only
    // then is a member touched.
    context_.queue->at_next_frame([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired() || !write_waiting_) return;
        write_waiting_ = false;
        save();
    });
}

DesktopGameServices::~DesktopGameServices() {
    // Achievements reported since the last frame started would be lost here, as the queued write
    // does nothing once the object is destroyed.
    if (write_waiting_) save();
}

int DesktopGameServices::post_score(std::string_view leaderboard, std::int64_t score) {
    int id = new_request();
    record("post_score " + std::string(leaderboard) + " " + std::to_string(score));
    std::string status = "ok";
    if (!signed_in()) {
        status = "not_logged_in";
    } else if (!is_record_name(leaderboard)) {
        status = "failed";
    } else {
        auto& board = record_.sections[std::string(kLeaderboards)];
        auto it = board.find(std::string(leaderboard));
        // Only a better score replaces the kept one. With 500 kept, posting 450 writes nothing and
        // still answers "ok", with the posted 450 in the reply.
        if (it == board.end() || it->second < score) {
            board[std::string(leaderboard)] = score;
            // The write happens before the reply is built, so a refused or failed write reaches
            // the caller as "failed".
            if (!save()) status = "failed";
        }
    }
    auto r = reply("score", id);
    r.data["status"] = status;
    r.data["leaderboard"] = std::string(leaderboard);
    r.data["score"] = static_cast<long long>(score);
    post(std::move(r), delay_);
    return id;
}

int DesktopGameServices::load_leaderboard(std::string_view leaderboard, int first_rank, int last_rank, int filter) {
    int id = new_request();
    record("load_leaderboard " + std::string(leaderboard) + " " + std::to_string(first_rank) + " " +
           std::to_string(last_rank) + " " + std::to_string(filter));
    bool in = signed_in();
    int count = 0;
    // The local service knows one player: the only entry is rank 1, the best score posted.
    if (in && first_rank <= 1 && last_rank >= 1) {
        auto sec = record_.sections.find(std::string(kLeaderboards));
        if (sec != record_.sections.end() && sec->second.count(std::string(leaderboard))) count = 1;
    }
    auto r = reply("leaderboard", id);
    r.data["status"] = in ? "ok" : "not_logged_in";
    r.data["leaderboard"] = std::string(leaderboard);
    r.data["count"] = count;
    post(std::move(r), delay_);
    return id;
}

int DesktopGameServices::load_player_data() {
    int id = new_request();
    record("load_player_data");
    auto r = reply("player_data", id);
    r.data["status"] = signed_in() ? "ok" : "not_logged_in";
    post(std::move(r), delay_);
    return id;
}

void DesktopGameServices::show_challenge_notifications() { record("show_challenge_notifications"); }
// The service's own screens list what the record holds, in the window over the game.
void DesktopGameServices::show_achievements() {
    // Listed from the record whether or not the player is signed in, since progress is also
    // accepted without a log-in.
    record("show_achievements");
    std::vector<ServiceScreenRow> rows;
    if (auto sec = record_.sections.find(std::string(kAchievements)); sec != record_.sections.end())
        for (const auto& [id, percent] : sec->second) rows.push_back({id, std::to_string(percent) + "%"});
    service_screen().open("Achievements", std::move(rows));
}

void DesktopGameServices::show_leaderboard() {
    record("show_leaderboard");
    std::vector<ServiceScreenRow> rows;
    if (auto sec = record_.sections.find(std::string(kLeaderboards)); sec != record_.sections.end())
        for (const auto& [board, score] : sec->second) rows.push_back({board, std::to_string(score)});
    service_screen().open("Leaderboard", std::move(rows));
}

}  // namespace pelg::services
