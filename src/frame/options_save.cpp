/*
 * Remembers which slot's adventure is being played and writes the options in one pass from opening
 * to closing the save file; the current slot's difficulty joins them only when that slot is the
 * remembered one.
 */
#include "frame/options_save.hpp"

#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "frame/save_file.hpp"
#include "platform/storage/ini_file.hpp"

namespace pelg {

namespace {
double slot_in_play = 0;  // 0: none
}  // namespace

void mark_adventure_in_play(double slot) { slot_in_play = slot; }
void clear_adventure_in_play() { slot_in_play = 0; }
// Testing for 0 first keeps the cleared state from matching: after a clear, asking about slot 0
// gives false.
bool adventure_in_play(double slot) { return slot_in_play != 0 && slot_in_play == slot; }

bool write_options_settings() {
    SettingsGlobals& g = settings_globals();
    LanguageGlobals& lang = language_globals();
    FrameGlobals& frame = frame_globals();
    ini_open(save_file_path());
    IniDocument& doc = ini_document();
    doc.write_real(kGlobalSection, "MusicVolume", g.music_gain);
    doc.write_real(kGlobalSection, "SoundVolume", g.sound_gain);
    doc.write_string(kGlobalSection, "Language", lang.language);
    doc.write_real(kGlobalSection, "Haptics", g.haptics);
    if (adventure_in_play(frame.savefile)) doc.write_real(slot_section(frame.savefile), "difficulty", g.difficulty);
    return ini_close();
}

}  // namespace pelg
