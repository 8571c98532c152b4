#pragma once
// Start-up: the creation step of scene 0, the first scene of the program.

namespace pelg {

// Prepares the platform services, gives every global its start-up value, fills the text
// table in the device's language and leaves through a fade that is already dark.
void run_startup();

}  // namespace pelg
