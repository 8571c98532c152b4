#pragma once
// Rewarded video adverts (Android only).
//
// Reply (service "adverts"): type "finished", data "shown" (1 when the video played to its end,
// else 0).
#include <string_view>

namespace pelg::services {

inline constexpr std::string_view kAdvertsService = "adverts";

class Adverts {
public:
    virtual ~Adverts() = default;

    // Starts the service with the application and zone identifiers (configuration values) and
    // an options text. Videos can only be shown once the service has been started.
    virtual void start(std::string_view app_id, std::string_view zone_id, std::string_view options) = 0;
    // Whether a video could be shown now.
    virtual bool available() = 0;
    // Shows a rewarded video of the zone; answered by a "finished" reply when it is over
    // (or could not be shown). Returns the request id.
    virtual int show_rewarded(std::string_view zone_id) = 0;
};

}  // namespace pelg::services
