/*
 * Appends each effect or stop, with its frame, to a bounded log and also records it as text.
 */
#include "platform/services/logged_haptics.hpp"

#include <cstddef>
#include <string>

namespace pelg::services {

void LoggedHaptics::log(int effect) {
    // At 65536 entries the oldest 16384 go at once, so the costly shift is rare.
    if (played_.size() >= kLogLimit)
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kLogLimit / 4));
    played_.push_back(HapticEvent{now(), effect});
}

void LoggedHaptics::play(int effect) {
    log(effect);
    record("play " + std::to_string(effect));
}

void LoggedHaptics::stop() {
    log(kStopEffect);
    record("stop");
}

}  // namespace pelg::services
