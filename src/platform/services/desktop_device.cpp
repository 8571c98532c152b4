/*
 * Settles the device facts once, at construction, from the desktop options, with the system's
 * locale and a default display size filling what the options leave open.
 */
#include <SDL.h>

#include "platform/services/desktop_stand_ins.hpp"

namespace pelg::services {

namespace {
// The system's first preferred locale, e.g. ("de", "AT"); ("en", "") when it names none.
std::pair<std::string, std::string> system_locale() {
    std::pair<std::string, std::string> out{"en", ""};
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    if (locales[0].language) {
        out.first = locales[0].language;
        out.second = locales[0].country ? locales[0].country : "";
    }
    // The strings belong to SDL's list, so they are copied before it is freed.
    SDL_free(locales);
    return out;
}
}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(const DesktopOptions& options)
    : os_(options.os),
      language_(options.language),
      region_(options.region),
      width_(options.display_width > 0 ? options.display_width : 768),
      height_(options.display_height > 0 ? options.display_height : 1024),
      network_(options.network) {
    // The system's region is used only along with its language: options naming "de" without a
    // region leave the region empty.
    if (language_.empty()) {
        auto [language, region] = system_locale();
        language_ = language;
        if (region_.empty()) region_ = region;
    }
}

}  // namespace pelg::services
