// The save file's costs: a full file of nine slots, the endless run and the shared
// settings, written to text and read back; and one slot's map through its text form.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/storage/containers.hpp"
#include "platform/storage/ini.hpp"

namespace {

// Builds a synthetic save from fixed formulas, so runs are comparable, and times its conversions.
// Maps and lists are first turned into text and stored as string values in the document; the
// benchmarks then time the whole document in each direction, or one map there and back. Building
// the data stays outside the timed loops.
pelg::Map player_map(int slot) {
    static const char* keys[] = {
        "LEVEL",           "WEAPON",       "ARMOR",         "EXPERIENCE",    "JEWELS",          "DEPOSIT",
        "ABILITY1",        "ABILITY2",     "ABILITY3",      "ABILITYLVL1",   "ABILITYLVL2",     "ABILITYLVL3",
        "PLAYER",          "GENDER",       "WEAPONEFFECT0", "WEAPONEFFECT1", "WEAPONEFFECT2",   "WEAPONEFFECT3",
        "WEAPONEFFECT4",   "ARMOREFFECT0", "ARMOREFFECT1",  "ARMOREFFECT2",  "ARMOREFFECT3",    "ARMOREFFECT4",
        "PLAYTIME",        "NEWGAMEPLUS",  "TOWERRISEN",    "CURRENTROOM",   "CARAVANTUTORIAL", "SECRETBOSS",
        "SECRETCHALLENGE", "RATETIME",     "TOWERLEVELS",   "VIDEOADS",      "ENERGY",          "WEAPONATK",
        "ARMORDEF",        "PLAYERATK"};
    pelg::Map m;
    double v = slot * 17.25;
    // v grows before it is stored, so slot 1 starts LEVEL at 17.25 + 3.1 = 20.35, and each later
    // key is 3.1 higher.
    for (const char* k : keys) m.set(k, v += 3.1);
    m.set("SECRETCODE", "010011000101");
    return m;
}

pelg::List scene_list(int n) {
    pelg::List l;
    // With n = 60 the values run from 100 to 277; zero gives an empty list.
    for (int i = 0; i < n; ++i) l.add(100 + i * 3);
    return l;
}

pelg::IniDocument full_save() {
    pelg::IniDocument doc;
    for (int slot = 1; slot <= 9; ++slot) {
        // The fixed "0" suits single digits only: slot 9 gives Save09, but 10 would give Save010.
        std::string s = "Save0" + std::to_string(slot);
        doc.write_string(s, "playerdata", player_map(slot).write());
        for (const char* k : {"listA", "listB", "listC", "listD"}) doc.write_string(s, k, scene_list(60).write());
        doc.write_real(s, "difficulty", 2);
    }
    pelg::Grid achievements(35, 1);
    achievements.set(3, 0, 1);
    doc.write_string("Global", "Achievements", achievements.write());
    doc.write_real("Global", "MusicVolume", 0.8);
    doc.write_string("Global", "Language", "en");
    doc.write_string("Arcade", "data", player_map(0).write());
    return doc;
}

void BM_SaveFileToText(benchmark::State& state) {
    pelg::IniDocument doc = full_save();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = doc.to_text();
        // The document never changes in the loop, so the last size stands for every pass when the
        // bytes are totalled.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveFileToText);

void BM_SaveFileParse(benchmark::State& state) {
    // Made once before the loop, so only parsing is timed.
    std::string text = full_save().to_text();
    for (auto _ : state) benchmark::DoNotOptimize(pelg::IniDocument::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveFileParse);

void BM_PlayerMapRoundTrip(benchmark::State& state) {
    pelg::Map m = player_map(3);
    // Each pass starts again from the same m, so nothing accumulates between passes.
    for (auto _ : state) benchmark::DoNotOptimize(pelg::Map::read(m.write()));
}
BENCHMARK(BM_PlayerMapRoundTrip);

}  // namespace
