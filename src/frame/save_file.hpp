#pragma once
// The settings-and-save file "Pelgarune.ini": nine adventure slots, the settings and
// lifetime counters shared by every slot, and one saved endless run.
//
// Sections and keys:
//   [Save01] ... [Save09]   one adventure slot each:
//       playerdata   text form of a map of 39 keys (LEVEL, WEAPON, ... see save_file.cpp)
//       listA        text form of `erinnerung`         listB  `level_played`
//       listC        text form of `challenge_list`     listD  `secret_jewel_list`
//       difficulty   number (read as 2 when missing or not 1 to 4)
//   [Global]   Achievements (text form of `achievement_grid`), MusicVolume, SoundVolume,
//              Language, Haptics, RatePrompt, Achievement01 to Achievement04 (the four
//              lifetime counters), ArcadeUnlock, ArcadeHighscore
//   [Arcade]   data: text form of a map of the endless run's 39 keys
//
// Containers are stored in their one-line text form (containers.hpp), which passes
// through the INI document unchanged, so a file written here reads back equal.
//
// A slot exists when its section holds all five of playerdata and listA to listD and
// each of them reads back as its container; anything less (a section with only
// `difficulty`, which the option pages write for the slot in use, or damaged text)
// is an empty slot everywhere: the slot card stays empty and `load` refuses it.
// A key of `playerdata` or `data` that is missing, not a number or not finite reads as
// its global's start-up value; so do the single keys of "Global".
//
// A number the game never writes makes the slot (or the endless run) absent in the same
// way: a hero index other than a whole 0 to 29, a gender other than 0 or 1, a level other
// than a whole 1 to 999, a weapon or armor outside its table (0 to 10, 0 to 20), an
// ability other than a whole 0 (none) to 25, an ability level other than a whole 1 to 10,
// a `CURRENTROOM` the world map cannot continue from (13 to 28, 30 to 33, 36, 39 to 50),
// and list entries other than whole scenes 0 to 50 (listA to listC) or hidden-jewel
// spots 1 to 33 (listD). The endless run's `CURRENTROOM` and `STARTLEVEL` must be biomes
// of the endless mode. An `Achievements` grid of another shape than the game's reads as
// missing; a volume outside 0 to 1 is held within it. A flag or state that holds another
// value than its own (NEWGAMEPLUS, TOWERRISEN, CARAVANTUTORIAL, SECRETCHALLENGE 0 or 1,
// SECRETBOSS 0 to 2; the run's DIFFICULTY 1 to 5 and MODE 0 or 1; Haptics, RatePrompt and
// ArcadeUnlock of "Global" 0 or 1) reads as its start value, and VIDEOADS is held within 0
// to 10; standard error says so once.
//
// The file is one shared document (ini_file.hpp). The main menu opens it when the
// player chooses "Adventure" and keeps it open while the save screen shows; `load`,
// `get_savefile` and `delete_save` work on that open document. Called while the file is
// not open, they open it for the call and close it again. The other operations open and
// close it themselves. Every close writes the document to storage.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/containers.hpp"
#include "platform/storage/ini.hpp"

namespace pelg {

class GlobalTable;

inline constexpr std::string_view kSaveFileName = "Pelgarune.ini";
inline constexpr int kSaveSlotCount = 9;
inline constexpr std::string_view kGlobalSection = "Global";
inline constexpr std::string_view kArcadeSection = "Arcade";
// What a reader asks for when it wants to know whether a key is there.
inline constexpr std::string_view kMissingMarker = "ERROR";

// What the save file needs of other parts of the game. The defaults are what the game
// does before they are wired in.
struct SaveFileHooks {
    // Reloads the text table in the global `language` (the frame's `get_language`);
    // run by `load` and `load_global_only`. Default: nothing.
    std::function<void()> get_language;
    // The number of the running scene. Default: the runtime's scene, -1 without one.
    std::function<int()> current_scene;
};
SaveFileHooks& save_file_hooks();
// Puts the hooks back to their defaults.
void reset_save_file_hooks();

// Gives the shared document the save file's rules of recovery: a save that is missing,
// unreadable or holds nothing the game understands is restored from its backup when the
// backup holds a readable slot, and a slot that does not read is taken from the backup's
// readable copy (see ini_file.hpp). Run by the game's install.
void install_save_file();

// The file in the data folder; empty when there is no data folder.
std::filesystem::path save_file_path();
// Whether there is a save file: in storage, or open and holding something not yet
// written.
bool save_file_exists();

// The section of a slot: "Save01" to "Save09"; empty for anything but a whole number
// from 1 to 9.
std::string slot_section(double slot);
// The slot rule on a document (see above).
bool slot_exists(const IniDocument& doc, double slot);

// Writes the current adventure to the slot `savefile` and the shared values to "Global",
// then closes the file so that it reaches storage. In the endless scene it writes
// nothing. True when everything was written and reached storage; false in the endless
// scene, when `savefile` is no slot 1 to 9 (then only "Global" is written), or when the
// write failed (the document is kept, and the next close tries again).
bool save();

// Restores an adventure slot into the globals and reloads the text table; false when
// the file or the slot is absent, and then nothing changes. It sets neither `savefile`
// (the caller does after a success) nor `energy`; the hero's derived stats come from his
// class, level and gear, not from the stored copies.
bool load(double slot);

// Reads the shared settings, the achievement grid, the lifetime counters and the endless
// flags, and reloads the text table; false when there is no file (nothing changes).
bool load_global_only();

// Gives the progress part of the global state its new-game values. No file access.
void reset_data();

// Removes a slot's section and makes the removal reach storage at once; the file is
// left open or closed as it was. False when the write failed or the slot number is no
// slot 1 to 9 (then nothing happens).
bool delete_save(double slot);

// Writes the endless run to "Arcade", and the achievement grid and the four lifetime
// counters to "Global", and makes the write reach storage at once (also while the running
// game gathers its writes to the end of the frame). True when it reached storage; a write
// that failed is said on standard error and gives false.
bool save_arcade();

// Writes the endless highscore to "Global" ("ArcadeHighscore") and makes it reach storage
// at once, as `save_arcade` does. True when it reached storage.
bool write_arcade_highscore(double score);

// Restores the saved endless run; false when the file or the run is absent or the run
// does not read back (nothing changes, the file is untouched). With `remove_run` the run
// leaves the file as it is read; without, it stays (a look at the saved run). Sets
// `arcade_loaded` to 1.
bool load_arcade(bool remove_run = true);

// Whether the file holds a saved endless run that `load_arcade` would restore.
bool arcade_run_saved();

// Removes the saved endless run from the file and makes the removal reach storage at once
// (the file is left open or closed as it was). True when there was nothing to remove or the
// removal reached storage.
bool delete_arcade_run();

// The fields of a slot card of the save screen. `player` -1 means an empty slot.
struct SaveCard {
    double save_num = 0;  // its slot, 1 to 9
    double player = -1;
    double level = 0;
    double player_weapon = 0;
    double player_armor = 0;
    double jewels = 0;
    double deposit = 0;
    double crystals = 0;  // crystal shards found: the entries of the slot's listA
    double ability_slot_two = 0;
    double max_energy = 0;
    double weapon_attack = 0;
    double armor_strength = 0;
    double player_attack = 0;
    double playtime = 0;
};

// Fills a card from a slot of the file; an absent file or slot leaves it unchanged.
void get_savefile(double slot, SaveCard& card);

// Holds the globals that the save keeps to a range (hero, gear, abilities, scene,
// difficulty, volumes) to that range when they are written by name.
void add_saved_value_checks(GlobalTable& table);

// Writes the achievement grid into "Global" of a document: the game's grid, with every
// achievement the document already marks as earned kept earned (and taken into the
// game's grid as well).
void write_achievement_grid(IniDocument& doc);

// The maps stored as `playerdata` and as the endless run's `data`, built from the globals.
Map player_data_map();
Map arcade_data_map();

}  // namespace pelg
