#pragma once
// A record of every call the game made to a platform service, for tests and the headless
// harness. Configuration identifiers (advert and game-service ids) never appear in it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pelg::services {

struct ServiceCall {
    std::int64_t frame = 0;
    std::string service;  // "store", "adverts", "game_services", "share", "haptics", "dialog"
    std::string call;     // the call and its arguments, e.g. "purchase pelgarune_jewel01"
};

class ServiceLog {
public:
    // The oldest entries are dropped beyond this many, so a long run stays bounded.
    static constexpr std::size_t kLimit = 65536;

    void record(std::int64_t frame, std::string_view service, std::string call);

    const std::deque<ServiceCall>& calls() const { return calls_; }
    // The calls of one service, oldest first.
    std::vector<std::string> calls_of(std::string_view service) const;
    std::size_t dropped() const { return dropped_; }
    void clear();

private:
    std::deque<ServiceCall> calls_;
    std::size_t dropped_ = 0;
};

}  // namespace pelg::services
