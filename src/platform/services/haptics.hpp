#pragma once
// Haptic effects by number. Every effect asked for is kept in a log, which tests and the
// headless harness read.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelg::services {

inline constexpr std::string_view kHapticsService = "haptics";

struct HapticEvent {
    std::int64_t frame = 0;
    int effect = 0;  // kStopEffect: whatever was playing was stopped
    friend bool operator==(const HapticEvent&, const HapticEvent&) = default;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(int effect) = 0;
    // Stops whatever effect is still running.
    virtual void stop() = 0;
    // Every effect played, oldest first (bounded: the oldest are dropped beyond `kLogLimit`).
    virtual const std::vector<HapticEvent>& played() const = 0;

    static constexpr std::size_t kLogLimit = 65536;
    static constexpr int kStopEffect = -1;
};

}  // namespace pelg::services
