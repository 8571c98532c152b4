/*
 * Stands in for a store and for video adverts. Bought units are kept in order of purchase, each
 * with its own token, and the whole list is rewritten after a purchase or a successful consume so
 * that it survives a restart. Every purchase attempt is also listed in memory, and its reply
 * carries the index by which the details can be fetched. Adverts have to be started first, and one
 * plays at a time, tracked by the frame at which it ends.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/services/record_file.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"

#include "platform/services/desktop_stand_ins.hpp"

namespace pelg::services {

namespace {
constexpr std::size_t kUnitsLimit = 1u << 20;
constexpr std::string_view kCounterSection = "tokens";
constexpr std::string_view kCounterKey = "next";
}  // namespace

DesktopStore::DesktopStore(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device)
    : ServiceRecorder(context, kStoreService),
      device_(device),
      delay_(options.reply_delay),
      catalogue_(options.config.store_catalogue) {
    // Without a data folder file_ stays empty, and purchases last only as long as this object.
    if (options.data_dir.empty()) return;
    file_ = options.data_dir / kFileName;
    // The units as stored: a section per product, a key per token. A file that cannot be read
    // is left as it is and not written in this run, so that no unit in it is lost.
    FileRead r = read_file(file_, kUnitsLimit, true);
    if (r.unreadable()) {
        storage_report("the store's purchases " + file_.string() + " could not be read (" + r.reason +
                       "); they are kept as they are and not written in this run");
        // An empty path turns store_units into a no-op, which is what keeps the unreadable file
        // untouched.
        file_.clear();
        return;
    }
    if (!r.ok()) return;
    const RecordFile units = RecordFile::parse(r.bytes);
    for (const auto& [section, keys] : units.sections) {
        if (section == kCounterSection) {
            auto it = keys.find(std::string(kCounterKey));
            // A counter outside these bounds is ignored. The upper limit leaves ample room for
            // counting on without overflow.
            if (it != keys.end() && it->second > 0 && it->second < (1LL << 60)) next_token_ = it->second;
            continue;
        }
        for (const auto& [token, count] : keys)
            if (count > 0) owned_.push_back(OwnedUnit{section, token});
    }
    // In the order bought; tokens are never given twice, whatever the counter says.
    auto number = [](const std::string& token) {
        // Gives 12 for "unit-12" and -1 for a token without the prefix, without a number after it
        // or out of range. Such tokens sort first, and the stable sort keeps their order among
        // themselves.
        long long n = 0;
        if (token.rfind("unit-", 0) != 0 ||
            std::from_chars(token.data() + 5, token.data() + token.size(), n).ec != std::errc() || n < 0 ||
            n >= (1LL << 60))
            return -1LL;
        return n;
    };
    std::stable_sort(owned_.begin(), owned_.end(),
                     [&](const OwnedUnit& a, const OwnedUnit& b) { return number(a.token) < number(b.token); });
    // With a stored counter of 3 and a unit "unit-7" the next token number becomes 8. A token
    // numbered -1 yields 0 and so cannot raise a positive counter.
    for (const OwnedUnit& u : owned_) next_token_ = std::max(next_token_, number(u.token) + 1);
}

void DesktopStore::store_units() {
    if (file_.empty()) return;
    if (auto block = write_block_for(file_)) {
        storage_report("not saved to " + file_.string() + ": " + *block);
        return;
    }
    RecordFile units;
    // The counter is stored beside the units because a consumed unit leaves no trace there: after
    // "unit-5" is used up, only the counter prevents a second "unit-5".
    units.sections[std::string(kCounterSection)][std::string(kCounterKey)] = next_token_;
    for (const OwnedUnit& u : owned_) units.sections[u.product][u.token] = 1;
    WriteResult w = write_file_atomically(file_, units.to_text());
    if (!w) storage_report("could not write " + file_.string() + ": " + w.error);
}

void DesktopStore::register_products(const std::vector<StoreProduct>& products) {
    std::string call = "register";
    for (const auto& p : products) {
        call += ' ';
        call += p.id;
        // The call is logged on each system, but products are registered only where the store
        // exists.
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
    // The first failing check decides the status, so a missing store hides a missing network,
    // which in turn hides an unknown product. A product must be both in the catalogue and
    // registered, and its name must be fit for the record file, where it becomes a section name.
    if (!exists()) status = PurchaseStatus::unavailable;
    else if (!device_.network_connected()) status = PurchaseStatus::failed;
    else if (std::find(catalogue_.begin(), catalogue_.end(), product) == catalogue_.end() ||
             registered_.find(product) == registered_.end() || !is_record_name(product))
        status = PurchaseStatus::unknown_product;
    Purchase bought{status, std::string(product), {}};
    if (status == PurchaseStatus::purchased) {
        // The counter moves on before the units are stored, so the file already holds the next
        // free number.
        bought.token = "unit-" + std::to_string(next_token_++);
        owned_.push_back(OwnedUnit{bought.product, bought.token});
        store_units();
    }

    // Failed attempts are listed as well, so the index in the reply is valid for purchase_details
    // whatever the status. The first attempt gets index 0.
    purchases_.push_back(bought);
    auto r = reply("purchase", id);
    r.data["purchase"] = static_cast<int>(purchases_.size() - 1);
    r.data["status"] = purchase_status_name(status);
    r.data["product"] = std::string(product);
    post(std::move(r), delay_);
    return id;
}

int DesktopStore::consume_reply(std::string_view product, std::string_view token, bool consumed) {
    int id = new_request();
    auto r = reply("consume", id);
    r.data["product"] = std::string(product);
    // Left out when the caller named no unit, so a consume by product alone answers without a
    // token.
    if (!token.empty()) r.data["token"] = std::string(token);
    r.data["consumed"] = consumed;
    post(std::move(r), delay_);
    return id;
}

int DesktopStore::consume(std::string_view product) {
    record("consume " + std::string(product));
    // Finds the oldest unit of the product, as the list is in order of purchase. Two units of one
    // product need two calls.
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const OwnedUnit& u) { return u.product == product; });
    const bool consumed = exists() && it != owned_.end();
    if (consumed) {
        owned_.erase(it);
        store_units();
    }
    return consume_reply(product, {}, consumed);
}

int DesktopStore::consume_unit(std::string_view product, std::string_view token) {
    record("consume " + std::string(product) + " " + std::string(token));
    // Product and token must both match; a token paired with another product consumes nothing and
    // is answered with consumed false.
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [&](const OwnedUnit& u) { return u.product == product && u.token == token; });
    const bool consumed = exists() && it != owned_.end();
    if (consumed) {
        owned_.erase(it);
        store_units();
    }
    return consume_reply(product, token, consumed);
}

std::optional<Purchase> DesktopStore::purchase_details(int index) {
    record("purchase_details " + std::to_string(index));
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= purchases_.size()) return std::nullopt;
    return purchases_[static_cast<std::size_t>(index)];
}

std::vector<std::string> DesktopStore::unconsumed() {
    record("unconsumed");
    std::vector<std::string> units;
    if (!exists()) return units;
    // One entry per unit, so a product bought twice appears twice. Sorting brings such entries
    // together and drops the order of purchase that owned_units keeps.
    for (const OwnedUnit& u : owned_) units.push_back(u.product);
    std::sort(units.begin(), units.end());
    return units;
}

std::vector<OwnedUnit> DesktopStore::owned_units() {
    record("owned_units");
    if (!exists()) return {};
    return owned_;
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
    // A refused start changes nothing, so an earlier successful one stays in force.
    if (!exists() || !known) return;
    started_ = true;
    zone_ = std::string(zone_id);
}

bool DesktopAdverts::available() {
    record("available");
    // playing_until_ begins at -1, so before the first video no frame counts as playing.
    return exists() && started_ && device_.network_connected() && now() >= playing_until_;
}

int DesktopAdverts::show_rewarded(std::string_view zone_id) {
    int id = new_request();
    record(std::string("show_rewarded ") + (zone_id == config_.advert_zone_id ? "zone=configured" : "zone=other"));
    // The zone has to be the one given to start; the configured zone only affects the log entry.
    bool shown = exists() && started_ && device_.network_connected() && zone_id == zone_ && now() >= playing_until_;
    auto r = reply("finished", id);
    r.data["shown"] = shown;
    if (shown) {
        // A video lasts at least one frame. Shown at frame 200 with 30 frames, it blocks others
        // until 230, and its reply is posted with the same 30 frames. A refused video answers
        // after the ordinary delay and leaves the one playing undisturbed.
        int frames = std::max(play_frames_, 1);
        playing_until_ = now() + frames;
        post(std::move(r), frames);
    } else {
        post(std::move(r), delay_);
    }
    return id;
}

}  // namespace pelg::services
