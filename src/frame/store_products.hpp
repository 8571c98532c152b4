#pragma once
// The consumable jewel packs the game sells through the platform store.
#include <vector>

#include "platform/services/store.hpp"

namespace pelg {

const std::vector<services::StoreProduct>& jewel_packs();

}  // namespace pelg
