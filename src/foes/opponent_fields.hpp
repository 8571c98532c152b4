#pragma once
// The fields of `foes::Opponent` by name, for the registration of each parent kind (the
// board's step choice and swap input, traces and scripts read them so: `height`,
// `block`, `energy`, ...). A parent adds its own after these.
#include <vector>

#include "platform/runtime/kind.hpp"

namespace pelg::foes {

std::vector<FieldAccess> opponent_fields();

}  // namespace pelg::foes
