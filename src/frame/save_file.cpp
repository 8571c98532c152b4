#include "frame/save_file.hpp"

#include <array>
#include <cmath>
#include <system_error>

#include "caravan/caravan_globals.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/options_save.hpp"
#include "frame/played_world.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini_file.hpp"
#include "progression/abilities.hpp"
#include "progression/equipment.hpp"
#include "progression/hero_stats.hpp"
#include "progression/progression_globals.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg {

namespace {

// ---- what the maps hold

// The globals the save file stores, by subsystem: the live ones or their start-up values.
struct GlobalsView {
    FrameGlobals& frame;
    ProgressionGlobals& progression;
    CaravanGlobals& caravan;
    WorldMapGlobals& worldmap;
    EndlessGlobals& endless;
};

using GlobalRef = double& (*)(GlobalsView);

// Which stored maps hold a number.
enum Holders : unsigned { slot_map = 1, run_map = 2, both_maps = 3 };

struct SavedNumber {
    std::string_view key;
    GlobalRef global;
    unsigned held_by;  // Holders: the slot's `playerdata`, the endless run's `data`, or both
    bool restored;     // read back into the global by loading; else kept for the slot card only
};

// The numbers of `playerdata` and of the endless run's `data`, in the order each map lists
// them; SECRETCODE, a text, is the slot's 39th key.
const std::array<SavedNumber, 49> kSavedNumbers{{
    {"LEVEL", [](GlobalsView g) -> double& { return g.progression.level; }, both_maps, true},
    {"WEAPON", [](GlobalsView g) -> double& { return g.progression.player_weapon; }, both_maps, true},
    {"ARMOR", [](GlobalsView g) -> double& { return g.progression.player_armor; }, both_maps, true},
    {"EXPERIENCE", [](GlobalsView g) -> double& { return g.progression.experience; }, both_maps, true},
    {"JEWELS", [](GlobalsView g) -> double& { return g.caravan.jewels; }, slot_map, true},
    {"DEPOSIT", [](GlobalsView g) -> double& { return g.caravan.deposit; }, slot_map, true},
    {"ABILITY1", [](GlobalsView g) -> double& { return g.progression.ability_slot_one; }, both_maps, true},
    {"ABILITY2", [](GlobalsView g) -> double& { return g.progression.ability_slot_two; }, both_maps, true},
    {"ABILITY3", [](GlobalsView g) -> double& { return g.progression.ability_slot_three; }, both_maps, true},
    {"ABILITYLVL1", [](GlobalsView g) -> double& { return g.progression.ability_level_one; }, both_maps, true},
    {"ABILITYLVL2", [](GlobalsView g) -> double& { return g.progression.ability_level_two; }, both_maps, true},
    {"ABILITYLVL3", [](GlobalsView g) -> double& { return g.progression.ability_level_three; }, both_maps, true},
    {"PLAYER", [](GlobalsView g) -> double& { return g.progression.player; }, both_maps, true},
    {"GENDER", [](GlobalsView g) -> double& { return g.progression.gender; }, both_maps, true},
    {"WEAPONEFFECT0", [](GlobalsView g) -> double& { return g.progression.weapon_effects[0]; }, both_maps, true},
    {"WEAPONEFFECT1", [](GlobalsView g) -> double& { return g.progression.weapon_effects[1]; }, both_maps, true},
    {"WEAPONEFFECT2", [](GlobalsView g) -> double& { return g.progression.weapon_effects[2]; }, both_maps, true},
    {"WEAPONEFFECT3", [](GlobalsView g) -> double& { return g.progression.weapon_effects[3]; }, both_maps, true},
    {"WEAPONEFFECT4", [](GlobalsView g) -> double& { return g.progression.weapon_effects[4]; }, both_maps, true},
    {"ARMOREFFECT0", [](GlobalsView g) -> double& { return g.progression.armor_effects[0]; }, both_maps, true},
    {"ARMOREFFECT1", [](GlobalsView g) -> double& { return g.progression.armor_effects[1]; }, both_maps, true},
    {"ARMOREFFECT2", [](GlobalsView g) -> double& { return g.progression.armor_effects[2]; }, both_maps, true},
    {"ARMOREFFECT3", [](GlobalsView g) -> double& { return g.progression.armor_effects[3]; }, both_maps, true},
    {"ARMOREFFECT4", [](GlobalsView g) -> double& { return g.progression.armor_effects[4]; }, both_maps, true},
    {"PLAYTIME", [](GlobalsView g) -> double& { return g.worldmap.playtime; }, both_maps, true},
    {"NEWGAMEPLUS", [](GlobalsView g) -> double& { return g.worldmap.newgameplus; }, slot_map, true},
    {"TOWERRISEN", [](GlobalsView g) -> double& { return g.frame.world_map_tower; }, slot_map, true},
    {"CURRENTROOM", [](GlobalsView g) -> double& { return g.frame.current_room; }, both_maps, true},
    {"CARAVANTUTORIAL", [](GlobalsView g) -> double& { return g.worldmap.caravan_tutorial; }, slot_map, true},
    {"SECRETBOSS", [](GlobalsView g) -> double& { return g.worldmap.secret_boss; }, slot_map, true},
    {"SECRETCHALLENGE", [](GlobalsView g) -> double& { return g.worldmap.secret_challenge; }, slot_map, true},
    {"RATETIME", [](GlobalsView g) -> double& { return g.frame.rate_show_time; }, slot_map, true},
    {"TOWERLEVELS", [](GlobalsView g) -> double& { return g.worldmap.tower_level_unlocked; }, slot_map, true},
    {"VIDEOADS", [](GlobalsView g) -> double& { return g.frame.videoads; }, slot_map, true},
    // The endless run's own: the lifetime counters as they stood, and the run's progress.
    {"ACHIEVEMENT1", [](GlobalsView g) -> double& { return g.frame.overall_enemies_killed; }, run_map, true},
    {"ACHIEVEMENT2", [](GlobalsView g) -> double& { return g.frame.overall_tiles_swapped; }, run_map, true},
    {"ACHIEVEMENT3", [](GlobalsView g) -> double& { return g.frame.overall_jewels_collected; }, run_map, true},
    {"POINTS", [](GlobalsView g) -> double& { return g.endless.points; }, run_map, true},
    {"STARTLEVEL", [](GlobalsView g) -> double& { return g.endless.arcade_start_level; }, run_map, true},
    {"DIFFICULTY", [](GlobalsView g) -> double& { return g.endless.arcade_difficulty; }, run_map, true},
    {"MODE", [](GlobalsView g) -> double& { return g.endless.arcade_mode; }, run_map, true},
    {"ARCADETIME", [](GlobalsView g) -> double& { return g.endless.arcade_time; }, run_map, true},
    {"ARCADEENEMY", [](GlobalsView g) -> double& { return g.endless.arcade_enemy; }, run_map, true},
    {"ARCADETILE", [](GlobalsView g) -> double& { return g.endless.arcade_tile; }, run_map, true},
    {"ARCADELEVEL", [](GlobalsView g) -> double& { return g.endless.arcade_level; }, run_map, true},
    // The derived stats: shown on the slot card, recomputed by loading.
    {"ENERGY", [](GlobalsView g) -> double& { return g.progression.max_energy; }, both_maps, false},
    {"WEAPONATK", [](GlobalsView g) -> double& { return g.progression.weapon_attack; }, both_maps, false},
    {"ARMORDEF", [](GlobalsView g) -> double& { return g.progression.armor_strength; }, both_maps, false},
    {"PLAYERATK", [](GlobalsView g) -> double& { return g.progression.player_attack; }, both_maps, false},
}};
constexpr std::string_view kSecretCodeKey = "SECRETCODE";

constexpr std::array<std::string_view, 4> kSlotLists{"listA", "listB", "listC", "listD"};
constexpr std::string_view kPlayerDataKey = "playerdata";
constexpr std::string_view kDifficultyKey = "difficulty";
constexpr std::string_view kArcadeDataKey = "data";
constexpr double kDefaultDifficulty = 2;

// The start-up values of every global, for keys that are missing or damaged. Only read.
GlobalsView start_up_values() {
    static FrameGlobals frame;
    static ProgressionGlobals progression;
    static CaravanGlobals caravan;
    static WorldMapGlobals worldmap;
    static EndlessGlobals endless;
    return {frame, progression, caravan, worldmap, endless};
}

GlobalsView live_values() {
    return {frame_globals(), progression_globals(), caravan_globals(), worldmap_globals(), endless_globals()};
}

// ---- reading values

bool usable(const Value* v) { return v && v->is_number() && std::isfinite(v->number()); }

// A number of a stored map, or the fallback when the key is missing, a text or not finite.
double map_number(const Map& m, std::string_view key, double fallback) {
    const Value* v = m.find(Value(key));
    return usable(v) ? v->number() : fallback;
}

// A number of the document, the same way.
double doc_number(const IniDocument& doc, std::string_view section, std::string_view key, double fallback) {
    const double v = doc.read_real(section, key, fallback);
    return std::isfinite(v) ? v : fallback;
}

double volume(const IniDocument& doc, std::string_view key) {
    const double v = doc_number(doc, kGlobalSection, key, 1);
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// The slot's difficulty: a whole number from 1 to 4, else 2.
double slot_difficulty(const IniDocument& doc, const std::string& section) {
    const double d = doc_number(doc, section, kDifficultyKey, kDefaultDifficulty);
    const double whole = std::round(d);
    if (!real_eq(d, whole) || whole < 1 || whole > 4) return kDefaultDifficulty;
    return whole;
}

std::optional<int> slot_number(double slot) {
    if (!std::isfinite(slot)) return std::nullopt;
    const double whole = std::round(slot);
    if (!real_eq(slot, whole) || whole < 1 || whole > kSaveSlotCount) return std::nullopt;
    return static_cast<int>(whole);
}

// A key that holds a container's text; nothing when it is missing (the marker comes
// back) or holds something else.
std::optional<std::string> container_text(const IniDocument& doc, std::string_view section, std::string_view key) {
    std::optional<Value> v = doc.read(section, key);
    if (!v || !v->is_text() || v->text() == kMissingMarker) return std::nullopt;
    return v->text();
}

std::optional<Map> read_map(const IniDocument& doc, std::string_view section, std::string_view key) {
    auto text = container_text(doc, section, key);
    return text ? Map::read(*text) : std::nullopt;
}

std::optional<List> read_list(const IniDocument& doc, std::string_view section, std::string_view key) {
    auto text = container_text(doc, section, key);
    return text ? List::read(*text) : std::nullopt;
}

// ---- what a stored value may be
//
// The file is outside input: a number that the game could never have written (a hero
// index no class has, a weapon no table holds, a scene the world map cannot continue
// from) makes the slot or the run read as absent rather than leading play astray.

// Every level costs 100 experience and no level-up stops the hero; the stat table's last
// row serves every level from 30 on. This bound lies far beyond any play.
constexpr int kHighestSavedLevel = 999;
constexpr int kHighestListScene = scene::secret_challenge;  // the secret challenge, the last scene of play
constexpr int kHiddenJewelSpots = 33;                       // the world map's spots, numbered 1 to 33

bool whole_in(double v, double lo, double hi) { return std::floor(v) == v && v >= lo && v <= hi; }

// The scenes a slot's `current_room` may name: the tutorial (13, 14), the story levels and
// boss arenas (15 to 28), the tower (30, 31), the Horde (32), the secret boss (33), the
// tower's closing scene (36), and in new game plus the challenges (39 to 49) and the
// secret challenge (50).
bool story_room(double v) { return whole_in(v, 13, 28) || whole_in(v, 30, 33) || v == 36 || whole_in(v, 39, 50); }

// The worlds an endless run plays (its `current_room` and the biome it started in).
bool endless_biome(double v) {
    for (int b : {15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 31, 32})
        if (v == b) return true;
    return false;
}

bool hero_index_ok(double v) { return whole_in(v, 0, progression::kHeroIndexCount - 1); }
bool hero_gender(double v) { return v == progression::kPrince || v == progression::kPrincess; }
bool hero_level(double v) { return whole_in(v, 1, kHighestSavedLevel); }
bool weapon_index(double v) { return whole_in(v, 0, progression::kWeaponRows - 1); }
bool armor_index(double v) { return whole_in(v, 0, progression::kArmorRows - 1); }
bool ability_number(double v) { return whole_in(v, 0, progression::ability_count); }  // 0: empty slot
bool ability_level(double v) { return whole_in(v, 1, progression::ability_top_level); }

// A stored number's range in each map that holds it (none: not held to one there).
struct ValueRule {
    std::string_view key;
    bool (*in_slot)(double);
    bool (*in_run)(double);
};

constexpr std::array<ValueRule, 13> kValueRules{{
    {"PLAYER", hero_index_ok, hero_index_ok},
    {"GENDER", hero_gender, hero_gender},
    {"LEVEL", hero_level, hero_level},
    {"WEAPON", weapon_index, weapon_index},
    {"ARMOR", armor_index, armor_index},
    {"ABILITY1", ability_number, ability_number},
    {"ABILITY2", ability_number, ability_number},
    {"ABILITY3", ability_number, ability_number},
    {"ABILITYLVL1", ability_level, ability_level},
    {"ABILITYLVL2", ability_level, ability_level},
    {"ABILITYLVL3", ability_level, ability_level},
    {"CURRENTROOM", story_room, endless_biome},
    {"STARTLEVEL", nullptr, endless_biome},
}};

// Whether every ruled key of a stored map is in range. A key that is missing or holds no
// usable number reads as its start-up value, which is in range.
bool values_in_range(const Map& m, Holders map) {
    for (const ValueRule& r : kValueRules) {
        bool (*ok)(double) = map == slot_map ? r.in_slot : r.in_run;
        if (!ok) continue;
        const Value* v = m.find(Value(r.key));
        if (usable(v) && !ok(v->number())) return false;
    }
    return true;
}

// Whether every entry of a stored list is a number that passes.
bool entries_in_range(const List& list, bool (*ok)(double)) {
    for (const Value& v : list)
        if (!v.is_number() || !ok(v.number())) return false;
    return true;
}

bool list_scene(double v) { return whole_in(v, 0, kHighestListScene); }
bool hidden_jewel_spot(double v) { return whole_in(v, 1, kHiddenJewelSpots); }

// What the entries of listA to listD are: scenes (shards found, levels played, challenges
// won) and the hidden-jewel spots found.
constexpr std::array<bool (*)(double), 4> kSlotListEntry{list_scene, list_scene, list_scene, hidden_jewel_spot};

// A slot as stored, when it exists.
struct Slot {
    Map data;
    std::array<List, 4> lists;
    double difficulty = kDefaultDifficulty;
};

std::optional<Slot> read_slot(const IniDocument& doc, double slot) {
    const std::string section = slot_section(slot);
    if (section.empty()) return std::nullopt;
    Slot s;
    auto data = read_map(doc, section, kPlayerDataKey);
    if (!data || !values_in_range(*data, slot_map)) return std::nullopt;
    s.data = std::move(*data);
    for (std::size_t i = 0; i < kSlotLists.size(); ++i) {
        auto list = read_list(doc, section, kSlotLists[i]);
        if (!list || !entries_in_range(*list, kSlotListEntry[i])) return std::nullopt;
        s.lists[i] = std::move(*list);
    }
    s.difficulty = slot_difficulty(doc, section);
    return s;
}

// The saved endless run, when there is one and every value of it is in range.
std::optional<Map> read_arcade_run(const IniDocument& doc) {
    std::optional<Map> data = read_map(doc, kArcadeSection, kArcadeDataKey);
    if (data && !values_in_range(*data, run_map)) return std::nullopt;
    return data;
}

// The stored achievement grid, when the key holds one of the game's shape.
std::optional<Grid> stored_achievements(const IniDocument& doc) {
    auto text = container_text(doc, kGlobalSection, "Achievements");
    if (!text) return std::nullopt;
    auto grid = Grid::read(*text);
    if (!grid) return std::nullopt;
    if (grid->width() != frame_globals().achievement_grid.width() ||
        grid->height() != frame_globals().achievement_grid.height())
        return std::nullopt;
    return grid;
}

// The stored achievement grid; the game's grid stays unchanged when the key is missing,
// damaged or holds a grid of another shape.
void read_achievements(const IniDocument& doc) {
    if (auto grid = stored_achievements(doc)) frame_globals().achievement_grid = std::move(*grid);
}

// What `load` and `load_global_only` both read of "Global": the achievement grid, the
// settings and the lifetime counters, each with its default.
void read_shared_settings(const IniDocument& doc) {
    FrameGlobals& g = frame_globals();
    read_achievements(doc);
    g.music_gain = volume(doc, "MusicVolume");
    g.sound_gain = volume(doc, "SoundVolume");
    g.language = doc.read_string(kGlobalSection, "Language", "en");
    g.haptics = doc_number(doc, kGlobalSection, "Haptics", 1);
    g.overall_enemies_killed = doc_number(doc, kGlobalSection, "Achievement01", 0);
    g.overall_tiles_swapped = doc_number(doc, kGlobalSection, "Achievement02", 0);
    g.overall_jewels_collected = doc_number(doc, kGlobalSection, "Achievement03", 0);
    g.overall_skill_used = doc_number(doc, kGlobalSection, "Achievement04", 0);
}

void write_lifetime_counters(IniDocument& doc) {
    FrameGlobals& g = frame_globals();
    doc.write_real(kGlobalSection, "Achievement01", g.overall_enemies_killed);
    doc.write_real(kGlobalSection, "Achievement02", g.overall_tiles_swapped);
    doc.write_real(kGlobalSection, "Achievement03", g.overall_jewels_collected);
    doc.write_real(kGlobalSection, "Achievement04", g.overall_skill_used);
}

// Restores the numbers of a map that loading restores.
void restore(const Map& m, Holders map) {
    for (const SavedNumber& n : kSavedNumbers) {
        if ((n.held_by & map) && n.restored)
            n.global(live_values()) = map_number(m, n.key, n.global(start_up_values()));
    }
}

Map build_map(Holders map) {
    Map m;
    for (const SavedNumber& n : kSavedNumbers)
        if (n.held_by & map) m.set(Value(n.key), Value(n.global(live_values())));
    return m;
}

// The hero's derived stats from his class line, level, gender and gear.
void recompute_hero_stats() { progression::recompute_player_stats(progression_globals()); }

void reload_language() {
    if (auto& f = save_file_hooks().get_language) f();
}

int scene_now() {
    if (auto& f = save_file_hooks().current_scene) return f();
    return -1;
}

// ---- the shared document

// Whether the shared document is the save file, opened by someone who keeps it open.
bool held_open(const std::filesystem::path& path) {
    return ini_is_open() && shared_ini_file().path() == normalised_path(path);
}

// The save file's document as the game holds it (open, or written and not yet stored).
const IniDocument* held_document(const std::filesystem::path& path) {
    const IniFile& f = shared_ini_file();
    return f.path() == normalised_path(path) ? f.current() : nullptr;
}

// The save file's document for one reading call: the open one when someone holds the
// file open (it stays open), else the file opened for the call and closed after it.
class ReadAccess {
public:
    explicit ReadAccess(const std::filesystem::path& path) : opened_(!held_open(path)) {
        if (opened_) ini_open(path);
    }
    ~ReadAccess() {
        if (opened_) ini_release();
    }
    ReadAccess(const ReadAccess&) = delete;
    ReadAccess& operator=(const ReadAccess&) = delete;
    IniDocument& doc() { return ini_document(); }

private:
    bool opened_;
};

}  // namespace

// ---- hooks

SaveFileHooks& save_file_hooks() {
    static SaveFileHooks hooks = [] {
        SaveFileHooks h;
        h.current_scene = [] { return has_runtime() ? rt().scene() : -1; };
        return h;
    }();
    return hooks;
}

void reset_save_file_hooks() {
    SaveFileHooks& h = save_file_hooks();
    h.get_language = nullptr;
    h.current_scene = [] { return has_runtime() ? rt().scene() : -1; };
}

// ---- the file

std::filesystem::path save_file_path() { return data_path(kSaveFileName); }

bool save_file_exists() {
    const std::filesystem::path path = save_file_path();
    if (path.empty()) return false;
    if (const IniDocument* doc = held_document(path); doc && !doc->empty()) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string slot_section(double slot) {
    auto n = slot_number(slot);
    return n ? "Save0" + std::to_string(*n) : std::string();
}

bool slot_exists(const IniDocument& doc, double slot) { return read_slot(doc, slot).has_value(); }

Map player_data_map() {
    Map m = build_map(slot_map);
    m.set(Value(kSecretCodeKey), Value(worldmap_globals().secret_code));
    return m;
}

Map arcade_data_map() { return build_map(run_map); }

void add_saved_value_checks(GlobalTable& table) {
    // The globals the save holds to a range may be written by name only within it.
    table.set_check("player", hero_index_ok);
    table.set_check("gender", hero_gender);
    table.set_check("level", hero_level);
    table.set_check("player_weapon", weapon_index);
    table.set_check("player_armor", armor_index);
    for (const char* slot : {"ability_slot_one", "ability_slot_two", "ability_slot_three"})
        table.set_check(slot, ability_number);
    for (const char* lvl : {"ability_level_one", "ability_level_two", "ability_level_three"})
        table.set_check(lvl, ability_level);
    table.set_check("current_room", story_room);
    table.set_check("difficulty", [](double v) { return whole_in(v, 1, 4); });
    for (const char* gain : {"music_gain", "sound_gain"})
        table.set_check(gain, [](double v) { return v >= 0 && v <= 1; });
}

void write_achievement_grid(IniDocument& doc) {
    // An achievement earned in an earlier run (or found in the file for any reason) stays
    // earned: the grid written is this run's with every earned entry of the stored one.
    if (auto stored = stored_achievements(doc)) {
        for (int i = 0; i < frame_globals().achievement_grid.width(); ++i)
            if (stored->get(i, 0).number() == 1) frame_globals().achievement_grid.set(i, 0, 1.0);
    }
    doc.write_string(kGlobalSection, "Achievements", frame_globals().achievement_grid.write());
}

// ---- the operations

bool save() {
    const GlobalsView g = live_values();
    if (is_endless(scene_now())) return false;
    const std::filesystem::path path = save_file_path();
    if (path.empty()) return false;
    const Map data = player_data_map();

    ini_open(path);
    IniDocument& doc = ini_document();
    const std::string section = slot_section(g.frame.savefile);
    if (!section.empty()) {
        doc.write_string(section, kPlayerDataKey, data.write());
        doc.write_string(section, kSlotLists[0], g.worldmap.erinnerung.write());
        doc.write_string(section, kSlotLists[1], g.worldmap.level_played.write());
        doc.write_string(section, kSlotLists[2], g.worldmap.challenge_list.write());
        doc.write_string(section, kSlotLists[3], g.worldmap.secret_jewel_list.write());
        doc.write_real(section, kDifficultyKey, g.frame.difficulty);
    }
    write_achievement_grid(doc);
    doc.write_real(kGlobalSection, "MusicVolume", g.frame.music_gain);
    doc.write_real(kGlobalSection, "SoundVolume", g.frame.sound_gain);
    doc.write_string(kGlobalSection, "Language", g.frame.language);
    doc.write_real(kGlobalSection, "Haptics", g.frame.haptics);
    doc.write_real(kGlobalSection, "RatePrompt", g.frame.rate_show_prompt);
    write_lifetime_counters(doc);
    doc.write_real(kGlobalSection, "ArcadeUnlock", g.endless.arcade_unlocked);
    const bool stored = ini_close();
    return stored && !section.empty();
}

bool load(double slot) {
    WorldMapGlobals& g = worldmap_globals();
    if (!slot_number(slot) || !save_file_exists()) return false;
    ReadAccess file(save_file_path());
    const IniDocument& doc = file.doc();
    std::optional<Slot> s = read_slot(doc, slot);
    if (!s) return false;

    g.erinnerung = std::move(s->lists[0]);
    g.level_played = std::move(s->lists[1]);
    g.challenge_list = std::move(s->lists[2]);
    g.secret_jewel_list = std::move(s->lists[3]);
    restore(s->data, slot_map);
    const Value* code = s->data.find(Value(kSecretCodeKey));
    g.secret_code = code && code->is_text() ? code->text() : start_up_values().worldmap.secret_code;
    frame_globals().difficulty = s->difficulty;

    read_shared_settings(doc);
    frame_globals().rate_show_prompt = doc_number(doc, kGlobalSection, "RatePrompt", 1);

    recompute_hero_stats();
    reload_language();
    mark_adventure_in_play(slot);  // the options may now write this slot's difficulty
    return true;
}

bool load_global_only() {
    if (!save_file_exists()) return false;
    ini_open(save_file_path());
    const IniDocument& doc = ini_document();
    read_shared_settings(doc);
    endless_globals().arcade_unlocked = doc_number(doc, kGlobalSection, "ArcadeUnlock", 0);
    endless_globals().arcade_highscore = doc_number(doc, kGlobalSection, "ArcadeHighscore", 0);
    reload_language();
    ini_release();
    return true;
}

void reset_data() {
    const GlobalsView g = live_values();
    clear_adventure_in_play();  // a new game marks its slot once it has begun
    g.worldmap.erinnerung.clear();
    g.worldmap.challenge_list.clear();
    g.worldmap.level_played.clear();
    g.worldmap.secret_jewel_list.clear();
    g.frame.rate_show_time = 54000;
    g.frame.videoads = 0;
    g.worldmap.caravan_tutorial = 0;
    if (!is_endless(scene_now())) g.frame.current_room = 15;
    // A new game starts on the meadow's tiles. The tile sheet is the board's global, set by
    // its name so that the save file does not depend on the board.
    globals().set("tile_sprite", Value(61.0));
    g.worldmap.tower_level_unlocked = 0;
    g.frame.combat_cancelled = 0;
    g.frame.new_level = 1;
    g.frame.world_map_id = -4;
    g.frame.world_map_tower = 0;
    g.worldmap.newgameplus = 0;
    std::string code;
    for (int i = 0; i < 12; ++i) code += rng().whole(0, 1) == 0 ? '0' : '1';
    g.worldmap.secret_code = code;
    g.worldmap.secret_boss = 0;
    g.worldmap.secret_challenge = 0;
    g.caravan.deposit = 0;

    g.progression.energy = 0;
    g.progression.player_weapon = 0;
    g.progression.player_attack = 0;
    g.progression.weapon_attack = 1;
    g.progression.player_armor = 0;
    g.progression.armor_strength = 1;
    g.progression.max_energy = 0;
    g.progression.player_agility = 0;
    g.progression.player_luck = 0;
    g.progression.level = 1;
    g.progression.experience = 0;
    g.caravan.jewels = 0;
    g.progression.weapon_effects.fill(0);
    g.progression.armor_effects.fill(0);
    g.worldmap.playtime = 0;
    g.progression.ability_slot_one = 0;
    g.progression.ability_slot_two = 0;
    g.progression.ability_slot_three = 0;
    g.progression.ability_level_one = 1;
    g.progression.ability_level_two = 1;
    g.progression.ability_level_three = 1;

    g.endless.points = 0;
    g.endless.arcade_time = 0;
    g.endless.arcade_enemy = 0;
    g.endless.arcade_tile = 0;
    g.endless.arcade_level = 0;
}

bool delete_save(double slot) {
    const std::string section = slot_section(slot);
    const std::filesystem::path path = save_file_path();
    if (section.empty() || path.empty()) return false;
    if (held_open(path)) {
        // Closing writes the removal to storage; the holder goes on reading the file.
        ini_document().delete_section(section);
        const bool stored = ini_close();
        ini_open(path);
        return stored;
    }
    if (!save_file_exists()) return true;
    ini_open(path);
    ini_document().delete_section(section);
    return ini_close();
}

bool save_arcade() {
    const std::filesystem::path path = save_file_path();
    if (path.empty()) return false;
    const Map data = arcade_data_map();
    ini_open(path);
    IniDocument& doc = ini_document();
    doc.write_string(kArcadeSection, kArcadeDataKey, data.write());
    write_achievement_grid(doc);
    // The lifetime counters grew during the run; the main menu reads them back from here.
    write_lifetime_counters(doc);
    return ini_close();
}

bool load_arcade(bool remove_run) {
    if (!save_file_exists()) return false;
    ini_open(save_file_path());
    std::optional<Map> data = read_arcade_run(ini_document());
    if (data && remove_run) {
        ini_document().delete_section(kArcadeSection);
        ini_close();
    } else {
        ini_release();  // only looked at: nothing to write
    }
    if (!data) return false;

    restore(*data, run_map);
    recompute_hero_stats();
    endless_globals().arcade_loaded = 1;
    return true;
}

bool arcade_run_saved() {
    if (!save_file_exists()) return false;
    ReadAccess file(save_file_path());
    return read_arcade_run(file.doc()).has_value();
}

void get_savefile(double slot, SaveCard& card) {
    if (!slot_number(slot) || !save_file_exists()) return;
    ReadAccess file(save_file_path());
    std::optional<Slot> s = read_slot(file.doc(), slot);
    if (!s) return;
    const GlobalsView d = start_up_values();
    const Map& m = s->data;
    card.level = map_number(m, "LEVEL", d.progression.level);
    card.player_weapon = map_number(m, "WEAPON", d.progression.player_weapon);
    card.player_armor = map_number(m, "ARMOR", d.progression.player_armor);
    card.jewels = map_number(m, "JEWELS", d.caravan.jewels);
    card.deposit = map_number(m, "DEPOSIT", d.caravan.deposit);
    card.ability_slot_two = map_number(m, "ABILITY2", d.progression.ability_slot_two);
    card.player = map_number(m, "PLAYER", d.progression.player);
    card.playtime = map_number(m, "PLAYTIME", d.worldmap.playtime);
    card.max_energy = map_number(m, "ENERGY", d.progression.max_energy);
    card.weapon_attack = map_number(m, "WEAPONATK", d.progression.weapon_attack);
    card.armor_strength = map_number(m, "ARMORDEF", d.progression.armor_strength);
    card.player_attack = map_number(m, "PLAYERATK", d.progression.player_attack);
    card.crystals = s->lists[0].size();
}

}  // namespace pelg
