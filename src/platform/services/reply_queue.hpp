#pragma once
// The one queue through which every platform service answers. Services post their replies with
// a delay in frames; the frame loop moves the queue's clock once per frame and takes the replies
// that have come due, in the order they were posted. A reply is never due in the frame it was
// posted in, so no answer arrives inside the call that asked for it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/runtime/service_reply.hpp"

namespace pelg::services {

class ReplyQueue {
public:
    // A fresh request id: 0, 1, 2, ... (starts again at 0 rather than overflow).
    int new_request();

    // Queues `reply` to come due `delay_frames` after the current frame; a delay below 1 counts
    // as 1. Replies due in the same frame keep their posting order.
    void post(ServiceReply reply, int delay_frames);

    // Moves the clock to `frame` (the clock never runs backwards: an earlier frame keeps the
    // current one) and hands out every reply due by then, earliest first, ties in posting order.
    std::vector<ServiceReply> advance(std::int64_t frame);

    // The frame of the last `advance` (0 before the first).
    // Work a stand-in leaves for the start of the next frame (a file write gathered over a
    // frame): each runs once, in the order given, at the next advance.
    void at_next_frame(std::function<void()> work) { next_frame_work_.push_back(std::move(work)); }

    std::int64_t frame() const { return frame_; }
    // Replies posted and not yet handed out.
    std::size_t waiting() const { return entries_.size(); }

private:
    // Keyed by due frame; a multimap keeps equal keys in insertion order, which is posting order.
    std::multimap<std::int64_t, ServiceReply> entries_;
    std::vector<std::function<void()>> next_frame_work_;
    std::int64_t frame_ = 0;
    int next_request_ = 0;
};

}  // namespace pelg::services
