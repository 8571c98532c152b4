/*
 * Passes messages to the sink or standard error and holds back repeats, with one mutex guarding
 * the last message and the set of those said once.
 */
#include "platform/storage/storage_log.hpp"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace pelg {

std::function<void(const std::string&)>& storage_report_sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

namespace {
std::mutex report_lock;
std::string last_report;
std::set<std::string, std::less<>> said_once;
}  // namespace

void storage_report_reset() {
    std::lock_guard<std::mutex> guard(report_lock);
    last_report.clear();
    said_once.clear();
}

void storage_report_once(std::string_view message) {
    {
        // This block frees the lock before storage_report takes it again; std::mutex is not
        // recursive.
        std::lock_guard<std::mutex> guard(report_lock);
        // With 1000 messages remembered, new ones are dropped too, which bounds the set.
        if (said_once.size() >= 1000 || !said_once.emplace(message).second) return;
    }
    storage_report(message);
}

void storage_report(std::string_view message) {
    std::lock_guard<std::mutex> guard(report_lock);
    std::string& last = last_report;
    if (message == last) return;
    last = std::string(message);
    // The sink runs under the lock, so it must not report anything itself.
    if (auto& sink = storage_report_sink()) {
        sink(last);
        return;
    }
    std::fprintf(stderr, "pelgarune: %s\n", last.c_str());
}

}  // namespace pelg
