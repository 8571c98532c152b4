#include "platform/services/os.hpp"

namespace pelg::services {

std::string_view os_name(Os os) {
    switch (os) {
    case Os::android:
        return "android";
    case Os::ios:
        return "ios";
    case Os::desktop:
        break;
    }
    return "desktop";
}

std::optional<Os> parse_os(std::string_view name) {
    if (name == "desktop") return Os::desktop;
    if (name == "android") return Os::android;
    if (name == "ios") return Os::ios;
    return std::nullopt;
}

}  // namespace pelg::services
