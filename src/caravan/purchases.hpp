#pragma once
// The jeweler's money from outside the game: the jewel packs bought in the platform store and
// the rewarded videos. Their replies can come at any time, long after the caravan scene that
// asked for them has ended, so they are handled here by one listener that lives as long as the
// program and not by a scene's entity. A bought unit is credited durably first and consumed
// after: the deposit grows and the unit's token is recorded as credited in the same write of
// the save, and only once that write has reached storage is the unit consumed. Units bought and
// never consumed (a run that ended anywhere between the purchase and its consume) are looked up
// at start-up and on entering the caravan: one whose token is recorded is consumed without
// being credited again, one whose token is not is credited once and then consumed. Only one video is asked for at a time; the video limit is judged when
// the reward arrives, and a reply that does not answer the video under way pays nothing.
//
// Money is credited only while an adventure is in play (the world map, the caravan, a level), so
// that it lands in the save slot being played: a consume is not asked for elsewhere (the unit
// stays in the store and is found again), and a credit that arrives elsewhere waits for the next
// adventure scene.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/service_reply.hpp"
#include "platform/services/adverts.hpp"
#include "platform/services/device_facts.hpp"
#include "platform/services/store.hpp"

namespace pelg::caravan {

// One jewel pack of the jeweler: what the store sells under `product` and what it pays.
struct JewelPack {
    std::string_view product;
    int jewels;  // credited to the deposit
    double row;  // the pack button's height, as a share of the view height
    int flying;  // flying jewels of its burst
};
const std::array<JewelPack, 4>& jewel_pack_rows();
// The pack (0 to 3) of a product id, or nothing for any other product.
std::optional<int> pack_of(std::string_view product);

inline constexpr int video_reward = 50;
inline constexpr int video_limit = 10;
inline constexpr int video_row_flying = 20;
// How long a video may stay unanswered before another may be asked for (frames; two minutes).
// A service that never answers must not shut the jeweler's videos for the rest of the run; a
// reply that comes after this pays nothing.
inline constexpr long long video_patience = 3600;

// A payment that reached the deposit: a pack (0 to 3) or a video (-1).
struct Credit {
    int pack = -1;
    int jewels = 0;
    std::string token;  // a pack's unit, recorded as credited with the jewels
};

// Books a credit into the running adventure: the deposit grows, a pack's token is recorded as
// credited, a video raises `videoads` (at most to the limit), and the game is saved.
void apply_credit(const Credit& credit);
// Whether the save records a unit's token as credited.
bool token_credited(const std::string& token);
// Drops a consumed unit's token from the record (the next save writes it).
void forget_token(const std::string& token);

enum class VideoAsk { asked, offline, limit_reached, under_way };

class Purchases {
public:
    struct Ports {
        services::Store* store = nullptr;
        services::Adverts* adverts = nullptr;
        const services::DeviceFacts* device = nullptr;
        std::string zone;                         // the game's video zone
        std::function<bool()> in_adventure;       // whether money may be booked now
        std::function<void(const Credit&)> book;  // books a credit (apply_credit)
        std::function<void(const Credit&)> show;  // shows it, where a jeweler stands
        std::function<double()> videos_watched;   // `videoads`
        std::function<long long()> now;           // the frame clock of the replies
        // Whether the save records a token as credited; none: nothing is recorded.
        std::function<bool(const std::string& token)> credited;
        // A unit of that token was consumed: its token need not be kept any more.
        std::function<void(const std::string& token)> forget;
        // Makes what was booked reach storage now; true when it did. None: it always does.
        std::function<bool()> stored;
    };

    explicit Purchases(Ports ports) : ports_(std::move(ports)) {}

    // Asks the store for one unit of the pack; false when the store is not available.
    bool buy(int pack);
    // Asks for one rewarded video, unless one is under way, the device is offline or the limit
    // is reached.
    VideoAsk ask_video();
    // Asks the store for the units bought and not used up, and asks to consume each one that no
    // consume is under way for. Outside an adventure the units stay in the store.
    void look_up();
    // Every service reply of the program goes through here.
    void on_reply(const ServiceReply& reply);
    // Books the credits that arrived outside an adventure (run on entering an adventure scene).
    void book_waiting();

    bool video_under_way() const { return video_request_.has_value(); }
    std::size_t consumes_under_way() const { return consumes_.size(); }
    std::size_t credits_waiting() const { return waiting_.size(); }

private:
    // Credits a bought unit unless its token is recorded, then consumes it once that is stored.
    void settle(const std::string& product, const std::string& token);
    void ask_consume(const std::string& product, const std::string& token);
    void credit(const Credit& c);
    bool in_adventure() const { return !ports_.in_adventure || ports_.in_adventure(); }

    Ports ports_;
    std::map<int, services::OwnedUnit> consumes_;  // consume request id -> the unit
    std::set<int> purchases_answered_;             // store purchase indices already handled
    std::optional<int> video_request_;             // the video under way
    long long video_asked_at_ = 0;                 // when it was asked for
    std::vector<Credit> waiting_;                  // consumed outside an adventure, not yet booked
};

// The program's one listener, made by `install()` for the platform's services.
Purchases& purchases();

// Makes the listener for the platform's services and hands it every service reply of the
// runtime, before any entity and whatever is suspended; the start-up scene looks the store up,
// the caravan looks it up again, and the world map and the caravan book what waits.
void install();

}  // namespace pelg::caravan
