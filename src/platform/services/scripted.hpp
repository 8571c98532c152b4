#pragma once
// Test doubles of the platform services. Each records every call in the shared log (read back
// with `calls()`), answers through the same reply queue as the real services, and lets a test
// queue what the next answers are and after how many frames they arrive. With nothing queued a
// double answers as a working service would: purchases go through, videos are shown, log-ins
// succeed, shares are completed.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/adverts.hpp"
#include "platform/services/device_facts.hpp"
#include "platform/services/game_services.hpp"
#include "platform/services/logged_haptics.hpp"
#include "platform/services/queued_dialogs.hpp"
#include "platform/services/service_context.hpp"
#include "platform/services/share.hpp"
#include "platform/services/store.hpp"

namespace pelg::services {

inline constexpr int kScriptedDelay = 2;

class ScriptedStore : public Store, protected ServiceRecorder {
public:
    explicit ScriptedStore(ServiceContext context) : ServiceRecorder(context, kStoreService) {}

    void set_available(bool available) { available_ = available; }
    void push_purchase(PurchaseStatus status, int delay = kScriptedDelay) {
        purchases_next_.push_back({status, delay});
    }
    void push_consume(bool consumed, int delay = kScriptedDelay) { consumes_next_.push_back({consumed, delay}); }
    // A unit bought earlier and not used up (a purchase of an earlier run).
    void add_owned(std::string product) { ++owned_[std::move(product)]; }
    std::vector<std::string> calls() const { return recorded(); }
    const std::vector<StoreProduct>& registered() const { return registered_; }

    void register_products(const std::vector<StoreProduct>& products) override;
    bool available() override;
    int purchase(std::string_view product, std::string_view payload) override;
    int consume(std::string_view product) override;
    std::optional<Purchase> purchase_details(int index) override;
    std::vector<std::string> unconsumed() override;

private:
    bool available_ = true;
    std::map<std::string, int, std::less<>> owned_;  // bought, not yet used up
    std::deque<std::pair<PurchaseStatus, int>> purchases_next_;
    std::deque<std::pair<bool, int>> consumes_next_;
    std::vector<StoreProduct> registered_;
    std::vector<Purchase> purchases_;
};

class ScriptedAdverts : public Adverts, protected ServiceRecorder {
public:
    explicit ScriptedAdverts(ServiceContext context) : ServiceRecorder(context, kAdvertsService) {}

    void set_available(bool available) { available_ = available; }
    void push_show(bool shown, int delay = kScriptedDelay) { shows_next_.push_back({shown, delay}); }
    std::vector<std::string> calls() const { return recorded(); }
    // The identifiers passed, kept out of the log: start's application and zone, each show's zone.
    const std::string& started_app() const { return app_; }
    const std::string& started_zone() const { return zone_; }
    const std::vector<std::string>& shown_zones() const { return zones_; }

    void start(std::string_view app_id, std::string_view zone_id, std::string_view options) override;
    bool available() override;
    int show_rewarded(std::string_view zone_id) override;

private:
    bool available_ = true;
    std::deque<std::pair<bool, int>> shows_next_;
    std::string app_, zone_;
    std::vector<std::string> zones_;
};

class ScriptedGameServices : public GameServices, protected ServiceRecorder {
public:
    struct Report {
        std::string id;
        double percent = 0;
    };

    explicit ScriptedGameServices(ServiceContext context) : ServiceRecorder(context, kGameServicesService) {}

    void push_login(bool ok, int delay = kScriptedDelay) { logins_next_.push_back({ok, delay}); }
    // The status of the next score post: "ok", "not_logged_in", "failed".
    void push_score(std::string status, int delay = kScriptedDelay) {
        scores_next_.push_back({std::move(status), delay});
    }
    std::vector<std::string> calls() const { return recorded(); }
    const std::vector<Report>& achievements() const { return achievements_; }

    int log_in() override;
    bool logged_in() override;
    void report_achievement(std::string_view id, double percent) override;
    int post_score(std::string_view leaderboard, std::int64_t score) override;
    int load_leaderboard(std::string_view leaderboard, int first_rank, int last_rank, int filter) override;
    int load_player_data() override;
    void show_challenge_notifications() override;
    void show_achievements() override;
    void show_leaderboard() override;

private:
    bool signed_in() const { return in_from_ && now() >= *in_from_; }
    std::deque<std::pair<bool, int>> logins_next_;
    std::deque<std::pair<std::string, int>> scores_next_;
    std::optional<std::int64_t> in_from_;
    std::vector<Report> achievements_;
};

class ScriptedShare : public Share, protected ServiceRecorder {
public:
    struct Shared {
        std::string picture, text, link;
        int target = -1;
    };
    // How the next launched share ends.
    struct Ending {
        bool completed = true;
        int delay = kScriptedDelay;
        std::optional<int> target;  // the target the player picked; none: the one chosen
        std::string target_name;    // the platform's name for a target without a name of its own
    };

    explicit ScriptedShare(ServiceContext context) : ServiceRecorder(context, kShareService) {}

    void push_launch(bool started) { launches_next_.push_back(started); }
    void push_ending(Ending ending) { endings_next_.push_back(std::move(ending)); }
    std::vector<std::string> calls() const { return recorded(); }
    // Every share that started, oldest first.
    const std::vector<Shared>& launched() const { return launched_; }

    void begin() override;
    bool attach_picture(std::string_view path) override;
    void attach_text(std::string_view text) override;
    void attach_link(std::string_view link) override;
    void set_target(int target) override;
    bool launch() override;
    bool finished() override;
    bool completed() override { return completed_; }
    int target() override { return target_; }
    std::string target_name() override { return target_name_; }

private:
    struct UnderWay {
        std::int64_t finishes_at;
        bool completed;
        int target;
        std::string name;
    };
    std::optional<Shared> draft_;
    std::deque<bool> launches_next_;
    std::deque<Ending> endings_next_;
    std::vector<Shared> launched_;
    std::deque<UnderWay> under_way_;
    bool completed_ = false;
    int target_ = -1;
    std::string target_name_;
};

class ScriptedHaptics : public LoggedHaptics {
public:
    explicit ScriptedHaptics(ServiceContext context) : LoggedHaptics(context) {}
    std::vector<std::string> calls() const { return recorded(); }
};

class ScriptedDialogs : public QueuedDialogs {
public:
    explicit ScriptedDialogs(ServiceContext context) : QueuedDialogs(context, DialogRules{}) {}
    std::vector<std::string> calls() const { return recorded(); }
};

class ScriptedDeviceFacts : public DeviceFacts {
public:
    Os os() const override { return os_; }
    std::string language() const override { return language_; }
    std::string region() const override { return region_; }
    int display_width() const override { return width_; }
    int display_height() const override { return height_; }
    bool network_connected() const override { return network_; }

    void set_os(Os os) { os_ = os; }
    void set_locale(std::string language, std::string region) {
        language_ = std::move(language);
        region_ = std::move(region);
    }
    void set_display(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void set_network(bool on) { network_ = on; }

private:
    Os os_ = Os::desktop;
    std::string language_ = "en", region_ = "US";
    int width_ = 768, height_ = 1024;
    bool network_ = true;
};

}  // namespace pelg::services
