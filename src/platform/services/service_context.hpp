#pragma once
// What every service implementation shares: the reply queue (its clock and its answers) and the
// call log.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/reply_queue.hpp"
#include "platform/services/service_log.hpp"

namespace pelg::services {

struct ServiceContext {
    ReplyQueue* queue = nullptr;
    ServiceLog* log = nullptr;
};

// Base of the implementations: names the service in its replies and log entries.
class ServiceRecorder {
protected:
    ServiceRecorder(ServiceContext context, std::string_view service) : context_(context), service_(service) {}

    std::int64_t now() const { return context_.queue->frame(); }
    void record(std::string call) const {
        if (context_.log) context_.log->record(now(), service_, std::move(call));
    }
    // A reply of this service to `request`, of the given type, without data yet.
    ServiceReply reply(std::string_view type, int request) const {
        ServiceReply r;
        r.service = service_;
        r.type = std::string(type);
        r.request = request;
        return r;
    }
    void post(ServiceReply r, int delay_frames) const { context_.queue->post(std::move(r), delay_frames); }
    int new_request() const { return context_.queue->new_request(); }
    // This service's calls in the log, oldest first.
    std::vector<std::string> recorded() const {
        return context_.log ? context_.log->calls_of(service_) : std::vector<std::string>{};
    }

    ServiceContext context_;
    std::string service_;
};

}  // namespace pelg::services
