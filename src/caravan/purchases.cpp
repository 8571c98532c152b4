#include "caravan/purchases.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "state/caravan_globals.hpp"
#include "caravan/jeweler.hpp"
#include "state/settings_globals.hpp"
#include "frame/save_file.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/services/services.hpp"
#include "platform/storage/ini_file.hpp"

namespace pelg::caravan {

const std::array<JewelPack, 4>& jewel_pack_rows() {
    static const std::array<JewelPack, 4> rows{{{"pelgarune_jewel01", 1000, 0.22, 50},
                                                {"pelgarune_jewel02", 2500, 0.33, 75},
                                                {"pelgarune_jewel03", 5000, 0.44, 100},
                                                {"pelgarune_jewel04", 9999, 0.55, 100}}};
    return rows;
}

std::optional<int> pack_of(std::string_view product) {
    const auto& rows = jewel_pack_rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].product == product) return static_cast<int>(i);
    return std::nullopt;
}

void apply_credit(const Credit& credit) {
    caravan_globals().deposit += credit.jewels;
    if (!credit.token.empty() && !token_credited(credit.token))
        caravan_globals().credited_purchases.add(Value(credit.token));
    if (credit.pack < 0) {
        double& videos = settings_globals().videoads;
        videos = std::clamp(videos + 1, 0.0, static_cast<double>(video_limit));
    }
    save();
}

bool token_credited(const std::string& token) {
    for (const Value& v : caravan_globals().credited_purchases)
        if (v.is_text() && v.text() == token) return true;
    return false;
}

void forget_token(const std::string& token) {
    List kept;
    for (const Value& v : caravan_globals().credited_purchases)
        if (!(v.is_text() && v.text() == token)) kept.add(v);
    caravan_globals().credited_purchases = std::move(kept);
}

bool Purchases::buy(int pack) {
    if (pack < 0 || pack >= static_cast<int>(jewel_pack_rows().size()) || !ports_.store) return false;
    if (!ports_.store->available()) return false;
    ports_.store->purchase(jewel_pack_rows()[static_cast<std::size_t>(pack)].product, "");
    return true;
}

VideoAsk Purchases::ask_video() {
    const long long now = ports_.now ? ports_.now() : 0;
    if (video_request_ && now - video_asked_at_ <= video_patience) return VideoAsk::under_way;
    if (!ports_.device || !ports_.device->network_connected()) return VideoAsk::offline;
    if (ports_.videos_watched && ports_.videos_watched() >= video_limit) return VideoAsk::limit_reached;
    if (!ports_.adverts) return VideoAsk::offline;
    video_request_ = ports_.adverts->show_rewarded(ports_.zone);
    video_asked_at_ = now;
    return VideoAsk::asked;
}

void Purchases::ask_consume(const std::string& product, const std::string& token) {
    consumes_[ports_.store->consume_unit(product, token)] = services::OwnedUnit{product, token};
}

void Purchases::settle(const std::string& product, const std::string& token) {
    const auto pack = pack_of(product);
    if (!pack || !in_adventure()) return;
    for (const auto& [request, unit] : consumes_)
        if (unit.token == token && unit.product == product) return;  // already being consumed
    if (!ports_.credited || !ports_.credited(token))
        credit(Credit{*pack, jewel_pack_rows()[static_cast<std::size_t>(*pack)].jewels, token});
    // Consumed only once the credit is in storage: a kill before leaves the unit in the store,
    // where the next start finds it again.
    if (ports_.stored && !ports_.stored()) return;
    ask_consume(product, token);
}

void Purchases::look_up() {
    if (!ports_.store || !in_adventure()) return;
    for (const services::OwnedUnit& unit : ports_.store->owned_units()) settle(unit.product, unit.token);
}

void Purchases::credit(const Credit& c) {
    if (!in_adventure()) {
        waiting_.push_back(c);
        return;
    }
    if (ports_.book) ports_.book(c);
    if (ports_.show) ports_.show(c);
}

void Purchases::book_waiting() {
    if (waiting_.empty() || !in_adventure()) return;
    std::vector<Credit> due;
    due.swap(waiting_);
    for (const Credit& c : due) credit(c);
}

void Purchases::on_reply(const ServiceReply& r) {
    if (r.service == services::kStoreService && ports_.store) {
        if (r.type == "purchase") {
            const int index = static_cast<int>(r.get("purchase", Value(-1.0)).number());
            // A repeated reply for the same purchase asks for no second consume.
            if (!purchases_answered_.insert(index).second) return;
            const auto details = ports_.store->purchase_details(index);
            if (!details || details->status != services::PurchaseStatus::purchased || !pack_of(details->product))
                return;
            // Outside an adventure the unit stays in the store; the next look-up finds it.
            if (in_adventure()) settle(details->product, details->token);
        } else if (r.type == "consume") {
            // The unit was credited before its consume was asked: the answer only lets its
            // token go.
            const auto it = consumes_.find(r.request);
            if (it == consumes_.end()) return;
            const services::OwnedUnit unit = it->second;
            consumes_.erase(it);
            if (r.get("consumed").number() == 0) return;
            if (ports_.forget) ports_.forget(unit.token);
        }
        return;
    }
    if (r.service == services::kAdvertsService && r.type == "finished") {
        // Only the answer to the video under way counts; a repeated one finds none.
        if (!video_request_ || r.request != *video_request_) return;
        video_request_.reset();
        if (r.get("shown").number() == 0) return;
        // The limit is judged as the reward arrives, not only when the video was asked for.
        if (ports_.videos_watched && ports_.videos_watched() >= video_limit) return;
        credit(Credit{-1, video_reward});
    }
}

namespace {

std::unique_ptr<Purchases>& listener() {
    static std::unique_ptr<Purchases> held;
    return held;
}

bool adventure_scene() {
    if (!has_runtime()) return false;
    const int s = rt().scene();
    return s >= scene::world_map && s != scene::giftrailer;
}

Purchases::Ports platform_ports() {
    services::Services& s = platform_services();
    Purchases::Ports p;
    p.store = s.store.get();
    p.adverts = s.adverts.get();
    p.device = s.device.get();
    p.zone = s.config.advert_zone_id;
    p.in_adventure = adventure_scene;
    p.book = apply_credit;
    p.show = show_credit;
    p.videos_watched = [] { return settings_globals().videoads; };
    p.now = [] { return static_cast<long long>(platform_services().queue->frame()); };
    p.credited = token_credited;
    p.forget = forget_token;
    p.stored = [] { return shared_ini_file().flush() && !shared_ini_file().unwritten_changes(); };
    return p;
}

void add_part(int scene_number, std::function<void()> code) {
    ScenePart part;
    part.owner = "caravan purchases";
    part.creation_code = std::move(code);
    scenes().add_part(scene_number, std::move(part));
}

const bool registered = [] {
    // The first scene after start-up that plays an adventure is the world map: the units a
    // run left unconsumed are found there (and again in the caravan).
    add_part(scene::world_map, [] {
        purchases().book_waiting();
        purchases().look_up();
    });
    add_part(scene::caravan, [] {
        purchases().book_waiting();
        purchases().look_up();
    });
    return true;
}();

}  // namespace

Purchases& purchases() {
    if (!listener()) listener() = std::make_unique<Purchases>(platform_ports());
    return *listener();
}

void install() {
    // Every boot has services of its own: the listener is made anew for them and hears every
    // reply of the runtime.
    listener() = std::make_unique<Purchases>(platform_ports());
    if (has_runtime()) rt().reply_listener = [](const ServiceReply& r) { purchases().on_reply(r); };
}

}  // namespace pelg::caravan
