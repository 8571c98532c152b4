#include <algorithm>
#include <string>

#include "platform/services/desktop_stand_ins.hpp"

namespace pelg::services {

DesktopStore::DesktopStore(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device)
    : ServiceRecorder(context, kStoreService),
      device_(device),
      delay_(options.reply_delay),
      catalogue_(options.config.store_catalogue) {}

void DesktopStore::register_products(const std::vector<StoreProduct>& products) {
    std::string call = "register";
    for (const auto& p : products) {
        call += ' ';
        call += p.id;
        if (exists()) registered_[p.id] = p.type;
    }
    record(std::move(call));
}

bool DesktopStore::available() {
    record("available");
    return exists();
}

int DesktopStore::purchase(std::string_view product, std::string_view /*payload*/) {
    int id = new_request();
    record("purchase " + std::string(product));
    PurchaseStatus status = PurchaseStatus::purchased;
    if (!exists()) status = PurchaseStatus::unavailable;
    else if (!device_.network_connected()) status = PurchaseStatus::failed;
    else if (std::find(catalogue_.begin(), catalogue_.end(), product) == catalogue_.end() ||
             registered_.find(product) == registered_.end())
        status = PurchaseStatus::unknown_product;
    if (status == PurchaseStatus::purchased) ++owned_[std::string(product)];

    purchases_.push_back(Purchase{status, std::string(product)});
    auto r = reply("purchase", id);
    r.data["purchase"] = static_cast<int>(purchases_.size() - 1);
    r.data["status"] = purchase_status_name(status);
    r.data["product"] = std::string(product);
    post(std::move(r), delay_);
    return id;
}

int DesktopStore::consume(std::string_view product) {
    int id = new_request();
    record("consume " + std::string(product));
    bool consumed = false;
    auto it = owned_.find(product);
    if (exists() && it != owned_.end() && it->second > 0) {
        consumed = true;
        if (--it->second == 0) owned_.erase(it);
    }
    auto r = reply("consume", id);
    r.data["product"] = std::string(product);
    r.data["consumed"] = consumed;
    post(std::move(r), delay_);
    return id;
}

std::optional<Purchase> DesktopStore::purchase_details(int index) {
    record("purchase_details " + std::to_string(index));
    if (index < 0 || static_cast<std::size_t>(index) >= purchases_.size()) return std::nullopt;
    return purchases_[static_cast<std::size_t>(index)];
}

std::vector<std::string> DesktopStore::unconsumed() {
    record("unconsumed");
    std::vector<std::string> units;
    if (!exists()) return units;
    for (const auto& [product, count] : owned_)
        for (int i = 0; i < count; ++i) units.push_back(product);
    return units;
}

DesktopAdverts::DesktopAdverts(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device)
    : ServiceRecorder(context, kAdvertsService),
      device_(device),
      config_(options.config),
      delay_(options.reply_delay),
      play_frames_(options.advert_frames) {}

void DesktopAdverts::start(std::string_view app_id, std::string_view zone_id, std::string_view /*options*/) {
    // The identifiers are configuration values: they are checked, never written to the log.
    bool known = app_id == config_.advert_app_id && !zone_id.empty();
    record(std::string("start ") + (known ? "app=configured" : "app=other"));
    if (!exists() || !known) return;
    started_ = true;
    zone_ = std::string(zone_id);
}

bool DesktopAdverts::available() {
    record("available");
    return exists() && started_ && device_.network_connected() && now() >= playing_until_;
}

int DesktopAdverts::show_rewarded(std::string_view zone_id) {
    int id = new_request();
    record(std::string("show_rewarded ") + (zone_id == config_.advert_zone_id ? "zone=configured" : "zone=other"));
    bool shown = exists() && started_ && device_.network_connected() && zone_id == zone_ && now() >= playing_until_;
    auto r = reply("finished", id);
    r.data["shown"] = shown;
    if (shown) {
        int frames = std::max(play_frames_, 1);
        playing_until_ = now() + frames;
        post(std::move(r), frames);
    } else {
        post(std::move(r), delay_);
    }
    return id;
}

}  // namespace pelg::services
