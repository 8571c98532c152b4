#include "platform/services/logged_haptics.hpp"

#include <cstddef>
#include <string>

namespace pelg::services {

void LoggedHaptics::play(int effect) {
    if (played_.size() >= kLogLimit)
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kLogLimit / 4));
    played_.push_back(HapticEvent{now(), effect});
    record("play " + std::to_string(effect));
}

}  // namespace pelg::services
