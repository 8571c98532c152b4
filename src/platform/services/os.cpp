/*
 * Gives each Os value its name; a value outside the enum also gives "desktop".
 */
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

}  // namespace pelg::services
