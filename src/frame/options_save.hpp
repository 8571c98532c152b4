#pragma once
// What an options page writes when the player leaves it: the settings into "Global" and
// the difficulty into the current slot's section. The difficulty is written only while
// an adventure is in play in that slot in this run (loaded or newly begun), so leaving
// the options right after start-up or after an endless run never overwrites a stored
// slot's difficulty.

namespace pelg {

// An adventure is now in play in this slot (a slot loaded, a new game begun).
void mark_adventure_in_play(double slot);
// No adventure is in play (a new game's or an endless run's reset).
void clear_adventure_in_play();
bool adventure_in_play(double slot);

// Opens the save file, writes the settings (and the difficulty, as above) and closes it.
// Whether the writes reached storage.
bool write_options_settings();

}  // namespace pelg
