// Any bytes read as the save file: every slot that reads is loaded, saved back and loaded
// again, and gives the same adventure and the same shared settings as it did the first
// time; what was saved reads back whole (the reader takes all of it as written); slots
// that did not read stay unreadable and those that read stay readable; nothing throws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/save_file.hpp"
#include "game/game_state.hpp"
#include "platform/storage/containers.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/real_text.hpp"
#include "platform/storage/storage_log.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace fs = std::filesystem;

namespace {

// What loading a slot gives the game.
struct Loaded {
    pelg::Map data;
    pelg::List lists[4];
    double difficulty = 0;
    double music = 0, sound = 0, haptics = 0, rate_prompt = 0;
    double counters[4] = {};
    std::string language;
    pelg::Grid achievements{1, 1};
    pelg::List purchases;
};

Loaded loaded() {
    Loaded l;
    const pelg::WorldMapGlobals& w = pelg::worldmap_globals();
    const pelg::SettingsGlobals& s = pelg::settings_globals();
    const pelg::LifetimeGlobals& life = pelg::lifetime_globals();
    l.data = pelg::player_data_map();
    l.lists[0] = w.erinnerung;
    l.lists[1] = w.level_played;
    l.lists[2] = w.challenge_list;
    l.lists[3] = w.secret_jewel_list;
    l.difficulty = s.difficulty;
    l.music = s.music_gain;
    l.sound = s.sound_gain;
    l.haptics = s.haptics;
    l.rate_prompt = s.rate_show_prompt;
    l.counters[0] = life.overall_enemies_killed;
    l.counters[1] = life.overall_tiles_swapped;
    l.counters[2] = life.overall_jewels_collected;
    l.counters[3] = life.overall_skill_used;
    l.language = pelg::language_globals().language;
    l.achievements = life.achievement_grid;
    l.purchases = pelg::caravan_globals().credited_purchases;
    return l;
}

bool same(double a, double b) { return pelg::identical(pelg::Value(a), pelg::Value(b)); }

bool same(const Loaded& a, const Loaded& b) {
    for (int i = 0; i < 4; ++i)
        if (!identical(a.lists[i], b.lists[i]) || !same(a.counters[i], b.counters[i])) return false;
    return identical(a.data, b.data) && same(a.difficulty, b.difficulty) && same(a.music, b.music) &&
           same(a.sound, b.sound) && same(a.haptics, b.haptics) && same(a.rate_prompt, b.rate_prompt) &&
           a.language == b.language && identical(a.achievements, b.achievements) && identical(a.purchases, b.purchases);
}

[[noreturn]] void fault(const char* what, int slot) {
    std::fprintf(stderr, "slot %d: %s\n", slot, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/pelg_fuzz_save_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    static const fs::path root = pattern;
    pelg::reset_game_state();
    pelg::register_globals();
    pelg::storage_report_sink() = [](const std::string&) {};
    // The save file stays open for the whole run, so that nothing reaches storage: every
    // input is put in as its document, and saving writes into it.
    pelg::set_data_dir(root);
    pelg::shared_ini_file().set_gathering(true);
    pelg::ini_open(pelg::save_file_path());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    pelg::IniDocument& doc = pelg::ini_document();
    doc = pelg::IniDocument::parse(input);
    bool readable[pelg::kSaveSlotCount + 1] = {};
    for (int slot = 1; slot <= pelg::kSaveSlotCount; ++slot) readable[slot] = pelg::slot_exists(doc, slot);

    for (int slot = 1; slot <= pelg::kSaveSlotCount; ++slot) {
        if (!readable[slot]) continue;
        pelg::reset_game_state();
        if (!pelg::load(slot)) fault("a slot that reads does not load", slot);
        const Loaded first = loaded();
        pelg::frame_globals().savefile = slot;
        pelg::save();
        // What was written is what the game holds, and the reader takes it whole.
        const std::string section = pelg::slot_section(slot);
        const auto written = pelg::Map::read(doc.read_string(section, "playerdata", "ERROR"));
        if (!written || !identical(*written, pelg::player_data_map())) fault("the slot was not written whole", slot);
        pelg::reset_game_state();
        if (!pelg::load(slot)) fault("a saved slot does not load", slot);
        if (!same(loaded(), first)) fault("a saved slot loads otherwise than it did", slot);
    }
    for (int slot = 1; slot <= pelg::kSaveSlotCount; ++slot)
        if (pelg::slot_exists(doc, slot) != readable[slot]) fault("saving changed whether a slot reads", slot);
    // The document read back from its text holds the same slots.
    const pelg::IniDocument back = pelg::IniDocument::parse(doc.to_text());
    for (int slot = 1; slot <= pelg::kSaveSlotCount; ++slot)
        if (pelg::slot_exists(back, slot) != readable[slot]) fault("the written text reads other slots", slot);
    return 0;
}
