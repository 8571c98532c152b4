/*
 * Queues messages and yes-or-no questions, with the front one on screen, and posts a delayed reply
 * for each as its closing is settled. Closing times are handed out in queue order and stop at the
 * first dialog that waits for the player, so replies keep the order of asking. A dialog with
 * closes_at set already has its reply posted and stays in the queue until that frame. Text and
 * number entries skip the queue and return at once with a scripted answer, the prompt callback's
 * result or the default.
 */
#include "platform/services/queued_dialogs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pelg::services {

namespace {
constexpr std::size_t kAnswerLimit = 1024;  // answers given ahead beyond this are dropped

std::string describe_number(double v) {
    // std::to_string gives six decimals, so 2.5 comes as "2.500000" and is cut to "2.5", and 3
    // goes from "3.000000" to "3". The zeros of 100 are kept because the cutting stops at the
    // point.
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::optional<double> parse_number_answer(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return std::nullopt;
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;  // no "inf", "nan" or hexadecimal
    }
    // strtod needs a terminating null, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    // The whole text must be used up, so "1-2" is refused although strtod reads the 1; "1e999"
    // overflows to infinity and is refused as well.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

QueuedDialogs::QueuedDialogs(ServiceContext context, DialogRules rules)
    : ServiceRecorder(context, kDialogService), rules_(rules) {}

int QueuedDialogs::show_message(std::string_view text) {
    int id = new_request();
    record("message " + std::string(text));
    open_.push_back(Open{DialogState{id, DialogKind::message, std::string(text)}, std::nullopt, std::nullopt});
    schedule();
    return id;
}

int QueuedDialogs::ask_yes_no(std::string_view question) {
    int id = new_request();
    record("yes_no " + std::string(question));
    Open d{DialogState{id, DialogKind::yes_no, std::string(question)}, std::nullopt, std::nullopt};
    if (!yes_no_answers_.empty()) {
        d.answer = yes_no_answers_.front();
        yes_no_answers_.pop_front();
    } else if (rules_.headless) {
        // With no player to ask, a question without a scripted answer counts as no.
        d.answer = false;
    }
    open_.push_back(std::move(d));
    schedule();
    return id;
}

std::optional<std::string> QueuedDialogs::next_text_answer() {
    if (text_answers_.empty()) return std::nullopt;
    std::string s = std::move(text_answers_.front());
    text_answers_.pop_front();
    return s;
}

std::optional<std::string> QueuedDialogs::enter_text(std::string_view prompt, std::string_view default_value) {
    record("text " + std::string(prompt) + " [" + std::string(default_value) + "]");
    // Comes before the scripted answers, so a call where entries are unavailable uses none of them
    // up.
    if (!rules_.entries_available) return std::nullopt;
    if (auto answer = next_text_answer()) return answer;
    if (entry_prompt_) return entry_prompt_(prompt, default_value, false);
    return std::string(default_value);
}

std::optional<double> QueuedDialogs::enter_number(std::string_view prompt, double default_value) {
    record("number " + std::string(prompt) + " [" + describe_number(default_value) + "]");
    if (!rules_.entries_available) return std::nullopt;
    if (auto answer = next_text_answer()) {
        if (auto v = parse_number_answer(*answer)) return v;
        // A scripted answer that is not a number is still used up, and the default stands in for
        // it.
        return default_value;
    }
    if (entry_prompt_) {
        auto typed = entry_prompt_(prompt, describe_number(default_value), true);
        // Cancelling gives no value, unlike unreadable text, which falls back to the default.
        if (!typed) return std::nullopt;
        return parse_number_answer(*typed).value_or(default_value);
    }
    return default_value;
}

// Looking at the front is enough, because closing times rise along the queue.
void QueuedDialogs::drop_closed() {
    while (!open_.empty() && open_.front().closes_at && *open_.front().closes_at <= now()) open_.pop_front();
}

void QueuedDialogs::schedule() {
    drop_closed();
    std::int64_t t = now();
    for (auto& d : open_) {
        if (d.closes_at) {
            // Dialogs settled earlier are not posted again; they only push back the start of those
            // behind them.
            t = std::max(t, *d.closes_at);
            continue;
        }
        int frames = 0;
        if (d.state.kind == DialogKind::message && rules_.headless) frames = rules_.message_frames;
        else if (d.state.kind == DialogKind::yes_no && d.answer) frames = rules_.reply_delay;
        else break;  // waits for the player; the ones behind it wait too
        // At least one frame each, so no two close together. At frame 100, a headless message of
        // 10 frames closes at 110 and an answered question with delay 0 behind it at 111.
        t += std::max(frames, 1);
        d.closes_at = t;
        auto r = reply(d.state.kind == DialogKind::message ? "message_closed" : "answer", d.state.request);
        if (d.state.kind == DialogKind::yes_no) r.data["yes"] = *d.answer ? 1 : 0;
        post(std::move(r), static_cast<int>(std::min<std::int64_t>(t - now(), INT32_MAX)));
    }
}

std::optional<DialogState> QueuedDialogs::pending() {
    drop_closed();
    if (open_.empty()) return std::nullopt;
    // An answered dialog is still reported here until its closing frame comes.
    return open_.front().state;
}

std::size_t QueuedDialogs::open_count() {
    drop_closed();
    return open_.size();
}

bool QueuedDialogs::answer_pending(bool yes) {
    drop_closed();
    // A second answer before the closing frame is refused, so a dialog gets one reply.
    if (open_.empty() || open_.front().closes_at) return false;
    auto& d = open_.front();
    record(std::string("answer_pending ") + (yes ? "yes" : "no"));
    if (d.state.kind == DialogKind::yes_no) d.answer = yes;
    // The player's answer is final: it arrives in the next frame.
    d.closes_at = now() + 1;
    // Posted here because schedule() skips dialogs that have closes_at; the call below then
    // settles those waiting behind this one.
    auto r = reply(d.state.kind == DialogKind::message ? "message_closed" : "answer", d.state.request);
    if (d.state.kind == DialogKind::yes_no) r.data["yes"] = yes ? 1 : 0;
    post(std::move(r), 1);
    schedule();
    return true;
}

void QueuedDialogs::push_answer_yes_no(bool yes) {
    record(std::string("push_answer_yes_no ") + (yes ? "yes" : "no"));
    // A question already open and still waiting takes it first.
    for (auto& d : open_) {
        // The question may stand behind a dialog that still waits. The answer is then kept with
        // it, and schedule() posts the reply once its turn comes.
        if (d.state.kind == DialogKind::yes_no && !d.answer && !d.closes_at) {
            d.answer = yes;
            schedule();
            return;
        }
    }
    if (yes_no_answers_.size() < kAnswerLimit) yes_no_answers_.push_back(yes);
}

void QueuedDialogs::push_text_answer(std::string text) {
    record("push_text_answer " + text);
    if (text_answers_.size() < kAnswerLimit) text_answers_.push_back(std::move(text));
}

}  // namespace pelg::services
