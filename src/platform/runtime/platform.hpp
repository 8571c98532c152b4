#pragma once
// The device side of the running program, for the game's own helpers: the mixer and the
// platform services of the host that runs the game. Outside a running host (a bare
// runtime in a test) they are a silent mixer and the scripted doubles.
#include "platform/audio/mixer.hpp"
#include "platform/services/services.hpp"

namespace pelg {

audio::Mixer& mixer();
services::Services& platform_services();

}  // namespace pelg
