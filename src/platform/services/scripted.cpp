/*
 * Answers service calls from queues that a test fills beforehand, falling back to a default when a
 * queue is empty. Calls that answer later take a request id, log themselves and post a reply
 * through the shared queue. Sharing posts no reply: launch stores the ending, and the caller polls
 * finished until the queue's clock reaches it. The function at the end wires the recording doubles
 * to one queue and one log, so their replies and calls share one order.
 */
#include "platform/services/scripted.hpp"

#include <algorithm>
#include <utility>

#include "platform/services/services.hpp"

namespace pelg::services {

namespace {
// Removes and returns the front of an outcome queue, or none when it is empty so that the caller's
// value_or supplies the default. Each queued outcome therefore serves one call.
template <typename T>
std::optional<T> take(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}
}  // namespace

// --- store ---

void ScriptedStore::register_products(const std::vector<StoreProduct>& products) {
    std::string call = "register";
    for (const auto& p : products) call += " " + p.id + " \"" + p.title + "\" " + p.type;
    record(std::move(call));
    // Repeated calls add to the list, duplicates included.
    registered_.insert(registered_.end(), products.begin(), products.end());
}

bool ScriptedStore::available() {
    record("available");
    return available_;
}

int ScriptedStore::purchase(std::string_view product, std::string_view payload) {
    int id = new_request();
    record("purchase " + std::string(product) + (payload.empty() ? "" : " payload=" + std::string(payload)));
    auto [status, delay] = take(purchases_next_).value_or(std::pair{PurchaseStatus::purchased, kScriptedDelay});
    // Each attempt is kept whatever its status, so the index sent in the reply stays valid for
    // purchase_details: the first attempt is 0, the second 1.
    purchases_.push_back(Purchase{status, std::string(product)});
    // The unit counts as owned from this call on, before the reply comes due.
    if (status == PurchaseStatus::purchased) ++owned_[std::string(product)];
    auto r = reply("purchase", id);
    r.data["purchase"] = static_cast<int>(purchases_.size() - 1);
    r.data["status"] = purchase_status_name(status);
    r.data["product"] = std::string(product);
    post(std::move(r), delay);
    return id;
}

int ScriptedStore::consume(std::string_view product) {
    int id = new_request();
    record("consume " + std::string(product));
    auto [consumed, delay] = take(consumes_next_).value_or(std::pair{true, kScriptedDelay});
    // A refused consume leaves the count alone. With 2 units owned, the first consume leaves 1 and
    // the second erases the entry. A product that is not owned still gets the queued or default
    // answer.
    if (auto it = owned_.find(product); consumed && it != owned_.end() && --it->second <= 0) owned_.erase(it);
    auto r = reply("consume", id);
    r.data["product"] = std::string(product);
    r.data["consumed"] = consumed;
    post(std::move(r), delay);
    return id;
}

std::optional<Purchase> ScriptedStore::purchase_details(int index) {
    record("purchase_details " + std::to_string(index));
    if (index < 0 || static_cast<std::size_t>(index) >= purchases_.size()) return std::nullopt;
    return purchases_[static_cast<std::size_t>(index)];
}

std::vector<std::string> ScriptedStore::unconsumed() {
    record("unconsumed");
    std::vector<std::string> units;
    // A product held twice is listed twice.
    for (const auto& [product, count] : owned_)
        for (int i = 0; i < count; ++i) units.push_back(product);
    return units;
}

// --- adverts ---

void ScriptedAdverts::start(std::string_view app_id, std::string_view zone_id, std::string_view options) {
    record("start" + (options.empty() ? std::string() : " options=" + std::string(options)));
    app_ = std::string(app_id);
    zone_ = std::string(zone_id);
}

bool ScriptedAdverts::available() {
    record("available");
    return available_;
}

int ScriptedAdverts::show_rewarded(std::string_view zone_id) {
    int id = new_request();
    record("show_rewarded");
    zones_.emplace_back(zone_id);
    auto [shown, delay] = take(shows_next_).value_or(std::pair{true, kScriptedDelay});
    auto r = reply("finished", id);
    r.data["shown"] = shown;
    post(std::move(r), delay);
    return id;
}

// --- game services ---

int ScriptedGameServices::log_in() {
    int id = new_request();
    record("log_in");
    auto [ok, delay] = take(logins_next_).value_or(std::pair{true, kScriptedDelay});
    auto r = reply("login", id);
    r.data["status"] = ok ? "ok" : "failed";
    if (ok) {
        r.data["name"] = "Player";
        r.data["player_id"] = "scripted";
        // The same floor of one frame as in ReplyQueue::post, so the sign-in takes effect on the
        // frame the reply comes due: at frame 10 with delay 2, that is 12.
        std::int64_t from = now() + std::max(delay, 1);
        // The earliest sign-in wins: a second log-in due at 15 does not push back one due at 12. A
        // failed log-in leaves an existing sign-in as it is.
        if (!in_from_ || *in_from_ > from) in_from_ = from;
    }
    post(std::move(r), delay);
    return id;
}

bool ScriptedGameServices::logged_in() {
    record("logged_in");
    return signed_in();
}

void ScriptedGameServices::report_achievement(std::string_view id, double percent) {
    record("report_achievement " + std::string(id) + " " + std::to_string(percent));
    // Repeated or lower reports of one achievement stay separate entries.
    achievements_.push_back(Report{std::string(id), percent});
}

int ScriptedGameServices::post_score(std::string_view leaderboard, std::int64_t score) {
    int id = new_request();
    record("post_score " + std::string(leaderboard) + " " + std::to_string(score));
    // The default status is settled when the score is posted, so a log-in that completes before
    // the reply arrives does not change it. A queued status overrides the sign-in state.
    auto [status, delay] =
        take(scores_next_).value_or(std::pair{std::string(signed_in() ? "ok" : "not_logged_in"), kScriptedDelay});
    auto r = reply("score", id);
    r.data["status"] = status;
    r.data["leaderboard"] = std::string(leaderboard);
    r.data["score"] = static_cast<long long>(score);
    post(std::move(r), delay);
    return id;
}

int ScriptedGameServices::load_leaderboard(std::string_view leaderboard, int first_rank, int last_rank, int filter) {
    int id = new_request();
    record("load_leaderboard " + std::string(leaderboard) + " " + std::to_string(first_rank) + " " +
           std::to_string(last_rank) + " " + std::to_string(filter));
    auto r = reply("leaderboard", id);
    r.data["status"] = signed_in() ? "ok" : "not_logged_in";
    r.data["leaderboard"] = std::string(leaderboard);
    // No entries are given whatever ranks and filter are asked for; those appear only in the log.
    r.data["count"] = 0;
    post(std::move(r), kScriptedDelay);
    return id;
}

int ScriptedGameServices::load_player_data() {
    int id = new_request();
    record("load_player_data");
    auto r = reply("player_data", id);
    r.data["status"] = signed_in() ? "ok" : "not_logged_in";
    post(std::move(r), kScriptedDelay);
    return id;
}

void ScriptedGameServices::show_challenge_notifications() { record("show_challenge_notifications"); }
void ScriptedGameServices::show_achievements() { record("show_achievements"); }
void ScriptedGameServices::show_leaderboard() { record("show_leaderboard"); }

// --- share ---

void ScriptedShare::begin() {
    record("begin");
    // Replaces a draft that was never launched, so nothing attached to it carries over.
    draft_ = Shared{};
}

bool ScriptedShare::attach_picture(std::string_view path) {
    record("attach_picture " + std::string(path));
    // Without begin, or once launch has used up the draft, nothing is attached, though the call is
    // still logged.
    if (!draft_ || path.empty()) return false;
    draft_->picture = std::string(path);
    return true;
}

void ScriptedShare::attach_text(std::string_view text) {
    record("attach_text " + std::string(text));
    if (draft_) draft_->text = std::string(text);
}

void ScriptedShare::attach_link(std::string_view link) {
    record("attach_link " + std::string(link));
    if (draft_) draft_->link = std::string(link);
}

void ScriptedShare::set_target(int target) {
    record("set_target " + std::to_string(target));
    if (draft_) draft_->target = target;
}

bool ScriptedShare::launch() {
    record("launch");
    // The queue is read before the draft is checked, so a launch without a draft still uses up a
    // queued result. A refused launch takes no ending, which stays for the next one that starts.
    bool started = take(launches_next_).value_or(true) && draft_.has_value();
    if (!started) {
        draft_.reset();
        return false;
    }
    Ending end = take(endings_next_).value_or(Ending{});
    // The ending's target decides what target() later reports, while launched_ keeps the one set
    // on the draft.
    int target = end.target.value_or(draft_->target);
    std::string name(share_target_name(target));
    // A target without a name of its own takes the ending's name, then "Other".
    if (name.empty()) name = end.target_name.empty() ? "Other" : end.target_name;
    under_way_.push_back(UnderWay{now() + std::max(end.delay, 1), end.completed, target, std::move(name)});
    launched_.push_back(std::move(*draft_));
    draft_.reset();
    return true;
}

bool ScriptedShare::finished() {
    // Only the front is looked at, so shares finish in launch order: with the first due at frame
    // 20 and the second at 15, both wait until 20, and two calls are needed to collect them.
    if (under_way_.empty() || under_way_.front().finishes_at > now()) return false;
    auto& u = under_way_.front();
    // The getters keep returning these values until a later share is collected here.
    completed_ = u.completed;
    target_ = u.target;
    target_name_ = std::move(u.name);
    under_way_.pop_front();
    return true;
}

// --- the bundle ---

ScriptedServices make_scripted_services() {
    ScriptedServices out;
    Services& s = out.services;
    s.queue = std::make_unique<ReplyQueue>();
    s.log = std::make_unique<ServiceLog>();
    // The doubles hold plain pointers to the queue and log, which live on the heap, so moving the
    // bundle does not disturb them. They must not outlive it.
    ServiceContext context{s.queue.get(), s.log.get()};

    auto device = std::make_unique<ScriptedDeviceFacts>();
    auto store = std::make_unique<ScriptedStore>(context);
    auto adverts = std::make_unique<ScriptedAdverts>(context);
    auto games = std::make_unique<ScriptedGameServices>(context);
    auto share = std::make_unique<ScriptedShare>(context);
    auto haptics = std::make_unique<ScriptedHaptics>(context);
    auto dialogs = std::make_unique<ScriptedDialogs>(context);
    // Taken before the moves below, which leave the local pointers empty.
    out.device = device.get();
    out.store = store.get();
    out.adverts = adverts.get();
    out.game_services = games.get();
    out.share = share.get();
    out.haptics = haptics.get();
    out.dialogs = dialogs.get();
    s.device = std::move(device);
    s.store = std::move(store);
    s.adverts = std::move(adverts);
    s.game_services = std::move(games);
    s.share = std::move(share);
    s.haptics = std::move(haptics);
    s.dialogs = std::move(dialogs);
    return out;
}

}  // namespace pelg::services
