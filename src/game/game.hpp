#pragma once
// The game as the host runs it.
#include "platform/runtime/host.hpp"

namespace pelg {

GameHooks game_hooks();

}  // namespace pelg
