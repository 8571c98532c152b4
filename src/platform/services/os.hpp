#pragma once
// The operating system whose rules apply: the desktop test build or one of the phones.
#include <string_view>

namespace pelg::services {

enum class Os { desktop, android, ios };

// "desktop", "android" or "ios".
std::string_view os_name(Os os);

}  // namespace pelg::services
