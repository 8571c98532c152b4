#pragma once
// The operating system whose rules apply: the desktop test build or one of the phones.
#include <optional>
#include <string_view>

namespace pelg::services {

enum class Os { desktop, android, ios };

// "desktop", "android" or "ios".
std::string_view os_name(Os os);
// The system named as on the command line (`--os desktop|android|ios`); anything else is none.
std::optional<Os> parse_os(std::string_view name);

}  // namespace pelg::services
