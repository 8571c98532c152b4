/*
 * Keeps the latest service calls in memory, oldest first, up to kLimit entries.
 */
#include "platform/services/service_log.hpp"

#include <utility>

namespace pelg::services {

void ServiceLog::record(std::int64_t frame, std::string_view service, std::string call) {
    // At the limit the oldest call makes room, so calls_of may lack early calls; dropped_ counts
    // them until clear.
    if (calls_.size() >= kLimit) {
        calls_.pop_front();
        ++dropped_;
    }
    calls_.push_back(ServiceCall{frame, std::string(service), std::move(call)});
}

std::vector<std::string> ServiceLog::calls_of(std::string_view service) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.service == service) out.push_back(c.call);
    return out;
}

void ServiceLog::clear() {
    calls_.clear();
    dropped_ = 0;
}

}  // namespace pelg::services
