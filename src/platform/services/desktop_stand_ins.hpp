#pragma once
// The desktop stand-ins: each answers the way the real service would on the chosen system, on a
// machine that has no such service. No store or adverts on the desktop; on Android a local store
// that sells the four jewel packs and an advert that "plays"; a local game service that keeps its
// record in the data folder; a share that writes into the data folder's "share" folder.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/adverts.hpp"
#include "platform/services/device_facts.hpp"
#include "platform/services/game_services.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/service_context.hpp"
#include "platform/services/services.hpp"
#include "platform/services/share.hpp"
#include "platform/services/store.hpp"

namespace pelg::services {

class DesktopDeviceFacts : public DeviceFacts {
public:
    explicit DesktopDeviceFacts(const DesktopOptions& options);
    Os os() const override { return os_; }
    std::string language() const override { return language_; }
    std::string region() const override { return region_; }
    int display_width() const override { return width_; }
    int display_height() const override { return height_; }
    bool network_connected() const override { return network_; }

private:
    Os os_;
    std::string language_, region_;
    int width_, height_;
    bool network_;
};

class DesktopStore : public Store, protected ServiceRecorder {
public:
    DesktopStore(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device);
    void register_products(const std::vector<StoreProduct>& products) override;
    bool available() override;
    int purchase(std::string_view product, std::string_view payload) override;
    int consume(std::string_view product) override;
    std::optional<Purchase> purchase_details(int index) override;
    std::vector<std::string> unconsumed() override;

private:
    bool exists() const { return device_.os() == Os::android; }
    const DeviceFacts& device_;
    int delay_;
    std::vector<std::string> catalogue_;                          // what the store console lists
    std::map<std::string, std::string, std::less<>> registered_;  // id -> type
    std::map<std::string, int, std::less<>> owned_;               // bought, not yet used up
    std::vector<Purchase> purchases_;
};

class DesktopAdverts : public Adverts, protected ServiceRecorder {
public:
    DesktopAdverts(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device);
    void start(std::string_view app_id, std::string_view zone_id, std::string_view options) override;
    bool available() override;
    int show_rewarded(std::string_view zone_id) override;

private:
    bool exists() const { return device_.os() == Os::android; }
    const DeviceFacts& device_;
    ServiceConfig config_;
    int delay_, play_frames_;
    bool started_ = false;
    std::string zone_;
    std::int64_t playing_until_ = -1;
};

// A local game service. It keeps the best progress of every achievement (reported with or
// without a log-in, as the game does not wait to know) and the best score of every leaderboard in
// "game_services.ini" in the data folder, rewritten atomically after each change. The desktop's
// log-in always succeeds; a phone's needs the network.
class DesktopGameServices : public GameServices, protected ServiceRecorder {
public:
    static constexpr std::string_view kFileName = "game_services.ini";

    DesktopGameServices(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device);
    ~DesktopGameServices() override;
    DesktopGameServices(const DesktopGameServices&) = delete;
    DesktopGameServices& operator=(const DesktopGameServices&) = delete;
    int log_in() override;
    bool logged_in() override;
    void report_achievement(std::string_view id, double percent) override;
    int post_score(std::string_view leaderboard, std::int64_t score) override;
    int load_leaderboard(std::string_view leaderboard, int first_rank, int last_rank, int filter) override;
    int load_player_data() override;
    void show_challenge_notifications() override;
    void show_achievements() override;
    void show_leaderboard() override;

    // The record as kept: achievement percents and best scores.
    const RecordFile& record_file() const { return record_; }
    // Whether the last write of the record reached the disk (true while nothing was written).
    bool saved() const { return saved_; }

private:
    bool save();
    bool signed_in() const { return logged_in_from_ && now() >= *logged_in_from_; }
    const DeviceFacts& device_;
    ServiceConfig config_;
    int delay_;
    std::filesystem::path file_;
    RecordFile record_;
    bool saved_ = true;
    bool untouchable_ = false;    // the record file there could not be read nor moved aside
    bool write_waiting_ = false;  // achievements changed the record; it is written at the next frame
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<std::int64_t> logged_in_from_;
};

class DesktopShare : public Share, protected ServiceRecorder {
public:
    static constexpr std::string_view kFolder = "share";
    static constexpr std::string_view kTextFile = "share.txt";
    static constexpr std::size_t kPictureLimit = 64u << 20;

    DesktopShare(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device);
    void begin() override;
    bool attach_picture(std::string_view path) override;
    void attach_text(std::string_view text) override;
    void attach_link(std::string_view link) override;
    void set_target(int target) override;
    bool launch() override;
    bool finished() override;
    bool completed() override { return completed_; }
    int target() override { return target_; }
    std::string target_name() override;

private:
    struct Draft {
        std::filesystem::path picture;
        std::string text, link;
        int target = -1;
    };
    const DeviceFacts& device_;
    std::filesystem::path data_dir_;
    int delay_;
    std::optional<Draft> draft_;
    std::deque<std::pair<std::int64_t, int>> under_way_;  // (finish frame, target)
    bool completed_ = false;
    int target_ = -1;
};

}  // namespace pelg::services
