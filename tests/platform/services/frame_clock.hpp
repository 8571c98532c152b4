#pragma once
// Test helpers: a frame clock that drives a reply queue the way the frame loop does, and a
// scratch folder removed after the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/reply_queue.hpp"

#include "support/temp_dir.hpp"

namespace pelg::services::testing {

struct Arrival {
    std::int64_t frame;
    ServiceReply reply;
};

// Frame F: advance the queue to F, collect what arrived. Calls made "during" a frame happen
// between `step()` calls, after the queue has been advanced to it.
class FrameClock {
public:
    explicit FrameClock(ReplyQueue& queue) : queue_(queue) {}

    std::int64_t frame() const { return frame_; }
    // Runs the next frame; returns what arrived in it.
    std::vector<ServiceReply> step() {
        ++frame_;
        auto got = queue_.advance(frame_);
        for (const auto& r : got) arrivals_.push_back({frame_, r});
        return got;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    const std::vector<Arrival>& arrivals() const { return arrivals_; }
    // The frame in which the reply to `request` arrived, or -1.
    std::int64_t arrived(int request, std::string_view service = {}) const {
        for (const auto& a : arrivals_)
            if (a.reply.request == request && (service.empty() || a.reply.service == service)) return a.frame;
        return -1;
    }
    const ServiceReply* reply_to(int request, std::string_view service = {}) const {
        for (const auto& a : arrivals_)
            if (a.reply.request == request && (service.empty() || a.reply.service == service)) return &a.reply;
        return nullptr;
    }

    // A field of the reply to `request`: "<none>" or NaN when there is no such reply or field.
    std::string text(int request, const std::string& key) const {
        const ServiceReply* r = reply_to(request);
        if (!r) return "<none>";
        auto it = r->data.find(key);
        return it == r->data.end() ? std::string("<none>") : it->second.text();
    }
    double number(int request, const std::string& key) const {
        const ServiceReply* r = reply_to(request);
        if (!r) return std::nan("");
        auto it = r->data.find(key);
        return it == r->data.end() ? std::nan("") : it->second.number();
    }

private:
    ReplyQueue& queue_;
    std::int64_t frame_ = 0;
    std::vector<Arrival> arrivals_;
};

using ScratchFolder = ::pelg::test::TempDir;

}  // namespace pelg::services::testing
