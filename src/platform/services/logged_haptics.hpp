#pragma once
// Haptics that only keep the log of effects: the desktop has no motor, and the tests read it.
#include <vector>

#include "platform/services/haptics.hpp"
#include "platform/services/service_context.hpp"

namespace pelg::services {

class LoggedHaptics : public Haptics, protected ServiceRecorder {
public:
    explicit LoggedHaptics(ServiceContext context) : ServiceRecorder(context, kHapticsService) {}
    void play(int effect) override;
    void stop() override;
    const std::vector<HapticEvent>& played() const override { return played_; }

private:
    void log(int effect);
    std::vector<HapticEvent> played_;
};

}  // namespace pelg::services
