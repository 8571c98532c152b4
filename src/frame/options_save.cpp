#include "frame/options_save.hpp"

#include "frame/game_state.hpp"
#include "frame/save_file.hpp"
#include "platform/storage/ini_file.hpp"

namespace pelg {

namespace {
double slot_in_play = 0;  // 0: none
}  // namespace

void mark_adventure_in_play(double slot) { slot_in_play = slot; }
void clear_adventure_in_play() { slot_in_play = 0; }
bool adventure_in_play(double slot) { return slot_in_play != 0 && slot_in_play == slot; }

bool write_options_settings() {
    ini_open(save_file_path());
    IniDocument& doc = ini_document();
    doc.write_real(kGlobalSection, "MusicVolume", G.music_gain);
    doc.write_real(kGlobalSection, "SoundVolume", G.sound_gain);
    doc.write_string(kGlobalSection, "Language", G.language);
    doc.write_real(kGlobalSection, "Haptics", G.haptics);
    if (adventure_in_play(G.savefile)) doc.write_real(slot_section(G.savefile), "difficulty", G.difficulty);
    return ini_close();
}

}  // namespace pelg
