#pragma once
// Facts about the device: its system, language, region, display and network.
#include <string>

#include "platform/services/os.hpp"

namespace pelg::services {

class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    virtual Os os() const = 0;
    // The language code and region as the device gives them ("en", "GB"; no clean-up).
    virtual std::string language() const = 0;
    virtual std::string region() const = 0;
    // The display size in pixels.
    virtual int display_width() const = 0;
    virtual int display_height() const = 0;
    virtual bool network_connected() const = 0;
};

}  // namespace pelg::services
