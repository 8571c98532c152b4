#pragma once
// A scene of a test's own with nothing in it, so that only what the test makes runs there
// and no scene change of the game's ends it early.
#include "platform/runtime/host.hpp"

namespace pelg::test {

// Declares the scene (level-sized, 768 x 1408, when asked); true when its number was free.
bool declare_quiet_scene(int number, const char* name, bool level_sized = false);

// Hooks that boot straight into that scene with the global state reset and registered, and
// the English text table loaded when asked.
GameHooks quiet_scene_hooks(int scene, bool with_texts = false);

}  // namespace pelg::test
