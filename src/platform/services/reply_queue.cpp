/*
 * Numbers requests and holds each reply until the frame clock reaches its due frame.
 */
#include "platform/services/reply_queue.hpp"

#include <algorithm>
#include <climits>
#include <utility>

namespace pelg::services {

int ReplyQueue::new_request() {
    int id = next_request_;
    next_request_ = next_request_ == INT_MAX ? 0 : next_request_ + 1;
    return id;
}

void ReplyQueue::post(ServiceReply reply, int delay_frames) {
    // Posted at frame 10 with delay 0, a reply is due at 11.
    entries_.emplace_hint(entries_.end(), frame_ + std::max(delay_frames, 1), std::move(reply));
}

std::vector<ServiceReply> ReplyQueue::advance(std::int64_t frame) {
    frame_ = std::max(frame_, frame);
    std::vector<std::function<void()>> work;
    // Swapped out first, so work queued by a running item waits for the next advance.
    work.swap(next_frame_work_);
    for (auto& w : work) w();
    std::vector<ServiceReply> due;
    auto it = entries_.begin();
    for (; it != entries_.end() && it->first <= frame_; ++it) due.push_back(std::move(it->second));
    entries_.erase(entries_.begin(), it);
    return due;
}

}  // namespace pelg::services
