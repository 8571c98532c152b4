#include "frame/save_file.hpp"

#include <array>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>
#include <vector>

#include "state/caravan_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/options_save.hpp"
#include "state/played_world.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/storage_log.hpp"
#include "progression/abilities.hpp"
#include "progression/equipment.hpp"
#include "progression/hero_stats.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg {

namespace {

// ---- what the maps hold

// The globals the save file stores, by subsystem: the live ones or their start-up values.
struct GlobalsView {
    FrameGlobals& frame;
    SettingsGlobals& settings;
    LifetimeGlobals& lifetime;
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
    {"RATETIME", [](GlobalsView g) -> double& { return g.settings.rate_show_time; }, slot_map, true},
    {"TOWERLEVELS", [](GlobalsView g) -> double& { return g.worldmap.tower_level_unlocked; }, slot_map, true},
    {"VIDEOADS", [](GlobalsView g) -> double& { return g.settings.videoads; }, slot_map, true},
    // The endless run's own: the lifetime counters as they stood, and the run's progress.
    {"ACHIEVEMENT1", [](GlobalsView g) -> double& { return g.lifetime.overall_enemies_killed; }, run_map, true},
    {"ACHIEVEMENT2", [](GlobalsView g) -> double& { return g.lifetime.overall_tiles_swapped; }, run_map, true},
    {"ACHIEVEMENT3", [](GlobalsView g) -> double& { return g.lifetime.overall_jewels_collected; }, run_map, true},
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
    static SettingsGlobals settings;
    static LifetimeGlobals lifetime;
    static ProgressionGlobals progression;
    static CaravanGlobals caravan;
    static WorldMapGlobals worldmap;
    static EndlessGlobals endless;
    return {frame, settings, lifetime, progression, caravan, worldmap, endless};
}

GlobalsView live_values() {
    return {frame_globals(),   settings_globals(), lifetime_globals(), progression_globals(),
            caravan_globals(), worldmap_globals(), endless_globals()};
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

// A flag of "Global" (0 or 1); anything else reads as its start value, and standard error
// says so once.
double doc_flag(const IniDocument& doc, std::string_view key, double start) {
    const double v = doc_number(doc, kGlobalSection, key, start);
    if (v == 0 || v == 1) return v;
    std::ostringstream what;
    what << "the save file's " << kGlobalSection << ": " << key << " " << v << " is out of range; read as " << start;
    storage_report_once(what.str());
    return start;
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
// The file is outside input. In a slot, a number the game could never have written (a
// level beyond the last, a weapon no table holds, negative jewels) is salvaged: brought
// into its range, or to its start value where no nearer value means anything (a hero
// index, a scene), and standard error says so once; a list entry that is no scene or spot
// is dropped. The slot plays on. In the endless run a hero, scene or gear number out of
// range makes the run read as absent; its plain amounts are held within range the same way.

// Every level costs 100 experience; the stat table's last row serves every level from 30
// on. Level-ups stop here, so that the game never writes a level its reader refuses.
constexpr int kHighestSavedLevel = progression::kHighestLevel;
constexpr int kHighestListScene = scene::secret_challenge;  // the secret challenge, the last scene of play
constexpr int kHiddenJewelSpots = 33;                       // the world map's spots, numbered 1 to 33
// The amounts a save may hold: far beyond any play, and exact as whole numbers.
constexpr double kMostJewels = 1e12;
constexpr double kMostExperience = 1e7;
constexpr double kMostPlaytime = 1e13;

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

// How a number out of range is salvaged.
enum class Fix {
    start_value,    // its global's start-up value (or the rule's own start)
    nearest,        // the nearest value in range
    nearest_whole,  // the nearest whole value in range, rounded down
    flag,           // a flag or state: its global's start-up value, in a slot and a run alike
};

// A stored number's range in each map that holds it (none: not held to one there).
struct ValueRule {
    std::string_view key;
    bool (*in_slot)(double);
    bool (*in_run)(double);
    Fix fix;
    double lo = 0, hi = 0;  // the range a nearest fix brings a number into
    double start = -1;      // a start value of the rule's own (-1: the global's)
};

bool jewel_amount(double v) { return whole_in(v, 0, kMostJewels); }
bool experience_amount(double v) { return v >= 0 && v <= kMostExperience; }
bool effect_amount(double v) { return v >= 0 && v <= 1; }
bool playtime_amount(double v) { return v >= 0 && v <= kMostPlaytime; }
bool flag_value(double v) { return v == 0 || v == 1; }
bool secret_boss_state(double v) { return v == 0 || v == 1 || v == 2; }  // hidden, risen, beaten
bool tower_checkpoint(double v) { return v == 0 || v == 4 || v == 9; }   // the tower's floor indexes 0, 4, 9
bool endless_difficulty(double v) { return whole_in(v, 1, 5); }
constexpr double kMostVideoAds = 10;  // the rewarded videos counted towards the next pause

constexpr std::array<ValueRule, 36> kValueRules{{
    {"PLAYER", hero_index_ok, hero_index_ok, Fix::start_value},
    {"GENDER", hero_gender, hero_gender, Fix::start_value},
    {"LEVEL", hero_level, hero_level, Fix::nearest_whole, 1, kHighestSavedLevel},
    {"WEAPON", weapon_index, weapon_index, Fix::start_value},
    {"ARMOR", armor_index, armor_index, Fix::start_value},
    {"ABILITY1", ability_number, ability_number, Fix::start_value},
    {"ABILITY2", ability_number, ability_number, Fix::start_value},
    {"ABILITY3", ability_number, ability_number, Fix::start_value},
    {"ABILITYLVL1", ability_level, ability_level, Fix::nearest_whole, 1, progression::ability_top_level},
    {"ABILITYLVL2", ability_level, ability_level, Fix::nearest_whole, 1, progression::ability_top_level},
    {"ABILITYLVL3", ability_level, ability_level, Fix::nearest_whole, 1, progression::ability_top_level},
    {"CURRENTROOM", story_room, endless_biome, Fix::start_value, 0, 0, scene::level_meadow},
    {"STARTLEVEL", nullptr, endless_biome, Fix::start_value},
    {"JEWELS", jewel_amount, nullptr, Fix::nearest_whole, 0, kMostJewels},
    {"DEPOSIT", jewel_amount, nullptr, Fix::nearest_whole, 0, kMostJewels},
    {"EXPERIENCE", experience_amount, experience_amount, Fix::nearest, 0, kMostExperience},
    {"PLAYTIME", playtime_amount, playtime_amount, Fix::nearest, 0, kMostPlaytime},
    {"WEAPONEFFECT0", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"WEAPONEFFECT1", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"WEAPONEFFECT2", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"WEAPONEFFECT3", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"WEAPONEFFECT4", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"ARMOREFFECT0", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"ARMOREFFECT1", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"ARMOREFFECT2", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"ARMOREFFECT3", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"ARMOREFFECT4", effect_amount, effect_amount, Fix::nearest, 0, 1},
    {"NEWGAMEPLUS", flag_value, nullptr, Fix::flag},
    {"TOWERRISEN", flag_value, nullptr, Fix::flag},
    {"CARAVANTUTORIAL", flag_value, nullptr, Fix::flag},
    {"SECRETBOSS", secret_boss_state, nullptr, Fix::flag},
    {"SECRETCHALLENGE", flag_value, nullptr, Fix::flag},
    {"TOWERLEVELS", tower_checkpoint, nullptr, Fix::flag},
    {"VIDEOADS", [](double v) { return whole_in(v, 0, kMostVideoAds); }, nullptr, Fix::nearest_whole, 0, kMostVideoAds},
    {"DIFFICULTY", nullptr, endless_difficulty, Fix::flag},
    {"MODE", nullptr, flag_value, Fix::flag},
}};

// Whether a rule's wrong number makes an endless run absent rather than being salvaged.
// The hero, the biomes, the gear, the abilities and their levels, the difficulty and the
// mode: a run with any of them wrong cannot be played as it was saved.
bool run_refuses(const ValueRule& r) {
    return r.fix == Fix::start_value || r.key == "LEVEL" || r.key.starts_with("ABILITYLVL") || r.key == "DIFFICULTY" ||
           r.key == "MODE";
}

const SavedNumber* saved_number(std::string_view key) {
    for (const SavedNumber& n : kSavedNumbers)
        if (n.key == key) return &n;
    return nullptr;
}

double salvaged(const ValueRule& r, double v) {
    if (r.fix == Fix::start_value || r.fix == Fix::flag) {
        if (r.start >= 0) return r.start;
        const SavedNumber* n = saved_number(r.key);
        return n ? n->global(start_up_values()) : 0;
    }
    const double held = std::clamp(v, r.lo, r.hi);
    return r.fix == Fix::nearest_whole ? std::floor(held) : held;
}

std::string number_words(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Says once in a run what was salvaged where.
// An empty place is a quiet look.
void report_salvage(const std::string& where, const std::string& what) {
    if (!where.empty()) storage_report_once(where + ": " + what);
}

// Brings every ruled key of a stored map into range; false when the map is an endless run
// that holds a number it cannot be played with. `where` names the map for the report.
bool salvage_values(Map& m, Holders map, const std::string& where) {
    for (const ValueRule& r : kValueRules) {
        bool (*ok)(double) = map == slot_map ? r.in_slot : r.in_run;
        if (!ok) continue;
        const Value* v = m.find(Value(r.key));
        if (!v) continue;
        // A saved run's key that holds no number at all (text where the game writes one).
        if (!v->is_number()) {
            if (map == run_map && run_refuses(r)) return false;
            continue;
        }
        if (ok(v->number())) continue;
        const double was = v->number();
        if (map == run_map && run_refuses(r)) return false;
        if (!std::isfinite(was) && r.fix != Fix::start_value && r.fix != Fix::flag)
            continue;  // read as the start-up value
        const double now = salvaged(r, was);
        m.set(Value(r.key), Value(now));
        report_salvage(where,
                       std::string(r.key) + " " + number_words(was) + " is out of range; read as " + number_words(now));
    }
    return true;
}

// Drops the entries of a stored list that are no number that passes.
void salvage_entries(List& list, bool (*ok)(double), const std::string& where) {
    List kept;
    int dropped = 0;
    for (const Value& v : list) {
        if (v.is_number() && ok(v.number())) kept.add(v);
        else ++dropped;
    }
    if (dropped == 0) return;
    list = std::move(kept);
    report_salvage(where, std::to_string(dropped) + (dropped == 1 ? " entry" : " entries") + " out of range left out");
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

// `report`: whether standard error hears of what was salvaged (not for a look at a file).
std::optional<Slot> read_slot(const IniDocument& doc, double slot, bool report = true) {
    const std::string section = slot_section(slot);
    if (section.empty()) return std::nullopt;
    Slot s;
    auto data = read_map(doc, section, kPlayerDataKey);
    if (!data) return std::nullopt;
    s.data = std::move(*data);
    for (std::size_t i = 0; i < kSlotLists.size(); ++i) {
        auto list = read_list(doc, section, kSlotLists[i]);
        if (!list) return std::nullopt;
        s.lists[i] = std::move(*list);
    }
    const std::string where = report ? "slot " + std::to_string(static_cast<int>(slot)) : std::string();
    salvage_values(s.data, slot_map, where);
    for (std::size_t i = 0; i < kSlotLists.size(); ++i)
        salvage_entries(s.lists[i], kSlotListEntry[i], report ? where + " " + std::string(kSlotLists[i]) : where);
    s.difficulty = slot_difficulty(doc, section);
    return s;
}

// The saved endless run, when there is one and every value of it is in range.
std::optional<Map> read_arcade_run(const IniDocument& doc) {
    std::optional<Map> data = read_map(doc, kArcadeSection, kArcadeDataKey);
    if (data && !salvage_values(*data, run_map, "the saved endless run")) return std::nullopt;
    return data;
}

// The stored achievement grid, when the key holds one of the game's shape.
std::optional<Grid> stored_achievements(const IniDocument& doc) {
    auto text = container_text(doc, kGlobalSection, "Achievements");
    if (!text) return std::nullopt;
    auto grid = Grid::read(*text);
    if (!grid) return std::nullopt;
    if (grid->width() != lifetime_globals().achievement_grid.width() ||
        grid->height() != lifetime_globals().achievement_grid.height())
        return std::nullopt;
    return grid;
}

// The stored achievement grid; the game's grid stays unchanged when the key is missing,
// damaged or holds a grid of another shape.
void read_achievements(const IniDocument& doc) {
    if (auto grid = stored_achievements(doc)) lifetime_globals().achievement_grid = std::move(*grid);
}

// The store's units credited to the deposit (their tokens): texts of a store's own names,
// kept only while they look like one.
constexpr std::string_view kCreditedPurchasesKey = "CreditedPurchases";
constexpr std::size_t kMostCreditedPurchases = 1000;

void read_credited_purchases(const IniDocument& doc) {
    List tokens;
    if (auto stored = read_list(doc, kGlobalSection, kCreditedPurchasesKey)) {
        for (const Value& v : *stored)
            if (v.is_text() && !v.text().empty() && v.text().size() <= 64 &&
                static_cast<std::size_t>(tokens.size()) < kMostCreditedPurchases)
                tokens.add(v);
    }
    caravan_globals().credited_purchases = std::move(tokens);
}

// What `load` and `load_global_only` both read of "Global": the achievement grid, the
// settings and the lifetime counters, each with its default.
void read_shared_settings(const IniDocument& doc) {
    SettingsGlobals& g = settings_globals();
    LanguageGlobals& lang = language_globals();
    LifetimeGlobals& lifetime = lifetime_globals();
    read_achievements(doc);
    g.music_gain = volume(doc, "MusicVolume");
    g.sound_gain = volume(doc, "SoundVolume");
    lang.language = doc.read_string(kGlobalSection, "Language", "en");
    g.haptics = doc_flag(doc, "Haptics", 1);
    lifetime.overall_enemies_killed = doc_number(doc, kGlobalSection, "Achievement01", 0);
    lifetime.overall_tiles_swapped = doc_number(doc, kGlobalSection, "Achievement02", 0);
    lifetime.overall_jewels_collected = doc_number(doc, kGlobalSection, "Achievement03", 0);
    lifetime.overall_skill_used = doc_number(doc, kGlobalSection, "Achievement04", 0);
    read_credited_purchases(doc);
}

void write_lifetime_counters(IniDocument& doc) {
    LifetimeGlobals& g = lifetime_globals();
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
    return ini_is_open() && shared_ini_file().path() == normalised_file_path(path);
}

// The save file's document as the game holds it (open, or written and not yet stored).
const IniDocument* held_document(const std::filesystem::path& path) {
    const IniFile& f = shared_ini_file();
    return f.path() == normalised_file_path(path) ? f.current() : nullptr;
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
    // Anything at the name (even what cannot be read, which opening reports and moves
    // aside), or a backup to recover from.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(backup_path_for(path), ec));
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
        for (int i = 0; i < lifetime_globals().achievement_grid.width(); ++i)
            if (stored->get(i, 0).number() == 1) lifetime_globals().achievement_grid.set(i, 0, 1.0);
    }
    doc.write_string(kGlobalSection, "Achievements", lifetime_globals().achievement_grid.write());
}

// ---- recovery from the backup

namespace {

// Whether a section of the document is some slot's, in whatever state.
bool slot_section_touched(const IniDocument& doc, const std::string& section) {
    if (!doc.section_exists(section)) return false;
    if (doc.has_kept_lines(section)) return true;
    if (doc.key_exists(section, kPlayerDataKey)) return true;
    for (std::string_view list : kSlotLists)
        if (doc.key_exists(section, list)) return true;
    return false;
}

bool holds_a_slot(const IniDocument& doc) {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot)
        if (read_slot(doc, slot, false)) return true;
    return false;
}

bool understood(const IniDocument& doc) {
    if (doc.section_exists(kGlobalSection) || doc.section_exists(kArcadeSection)) return true;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot)
        if (doc.section_exists(slot_section(slot))) return true;
    return false;
}

// A slot the file holds and cannot read is taken from the backup when the backup's copy
// reads. A slot the file does not hold at all was deleted, and stays so.
std::vector<std::string> mend_from_backup(IniDocument& main, const IniDocument& backup) {
    std::vector<std::string> taken;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        const std::string section = slot_section(slot);
        if (!slot_section_touched(main, section) || read_slot(main, slot, false) || !read_slot(backup, slot, false))
            continue;
        main.delete_section(section);
        for (const IniDocument::Entry& e : backup.entries(section)) main.write(section, e.key, e.value);
        taken.push_back(section);
    }
    // The shared settings are written with every save: a file with slots and no "Global" lost it.
    if (!taken.empty() && !main.section_exists(kGlobalSection) && backup.section_exists(kGlobalSection)) {
        for (const IniDocument::Entry& e : backup.entries(kGlobalSection)) main.write(kGlobalSection, e.key, e.value);
        taken.emplace_back(kGlobalSection);
    }
    return taken;
}

// A slot that holds text the game cannot read is only written over by a new game the
// player chose on it; its text is kept in a copy of the file aside first.
void keep_unreadable_slot(const std::filesystem::path& path, const IniDocument& doc, const std::string& section,
                          double slot) {
    if (!slot_section_touched(doc, section) || read_slot(doc, slot, false) || write_block_for(path)) return;
    std::string why;
    if (auto copy = copy_aside(path, doc.to_text(), why))
        storage_report("the save file's " + section +
                       " could not be read; before a new game is saved in it, the file "
                       "was kept as " +
                       copy->string());
    else storage_report("the save file's " + section + " could not be read, and no copy could be kept (" + why + ")");
}

}  // namespace

void install_save_file() {
    IniRecovery rules;
    rules.holds_saves = holds_a_slot;
    rules.understood = understood;
    rules.mend = mend_from_backup;
    shared_ini_file().set_recovery(std::move(rules));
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
    if (!section.empty()) keep_unreadable_slot(path, doc, section, g.frame.savefile);
    if (!section.empty()) {
        doc.write_string(section, kPlayerDataKey, data.write());
        doc.write_string(section, kSlotLists[0], g.worldmap.erinnerung.write());
        doc.write_string(section, kSlotLists[1], g.worldmap.level_played.write());
        doc.write_string(section, kSlotLists[2], g.worldmap.challenge_list.write());
        doc.write_string(section, kSlotLists[3], g.worldmap.secret_jewel_list.write());
        doc.write_real(section, kDifficultyKey, g.settings.difficulty);
    }
    write_achievement_grid(doc);
    doc.write_real(kGlobalSection, "MusicVolume", g.settings.music_gain);
    doc.write_real(kGlobalSection, "SoundVolume", g.settings.sound_gain);
    doc.write_string(kGlobalSection, "Language", language_globals().language);
    doc.write_real(kGlobalSection, "Haptics", g.settings.haptics);
    doc.write_real(kGlobalSection, "RatePrompt", g.settings.rate_show_prompt);
    write_lifetime_counters(doc);
    doc.write_real(kGlobalSection, "ArcadeUnlock", g.endless.arcade_unlocked);
    // In the same write as the deposit they were credited to (a file that never held one
    // gets no key).
    if (g.caravan.credited_purchases.size() > 0 || doc.key_exists(kGlobalSection, kCreditedPurchasesKey))
        doc.write_string(kGlobalSection, kCreditedPurchasesKey, g.caravan.credited_purchases.write());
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
    settings_globals().difficulty = s->difficulty;

    read_shared_settings(doc);
    settings_globals().rate_show_prompt = doc_flag(doc, "RatePrompt", 1);

    recompute_hero_stats();
    reload_language();
    mark_adventure_in_play(slot);  // the options may now write this slot's difficulty
    return true;
}

bool load_global_only() {
    if (!save_file_exists()) return false;
    if (!ini_open(save_file_path()) && ini_document().empty()) {
        // What was there could not be read (it was reported and moved aside): as no file.
        ini_release();
        return false;
    }
    const IniDocument& doc = ini_document();
    read_shared_settings(doc);
    endless_globals().arcade_unlocked = doc_flag(doc, "ArcadeUnlock", 0);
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
    g.settings.rate_show_time = 54000;
    g.settings.videoads = 0;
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

namespace {
// Closes the file and writes it now: a close the running game gathers to the end of the
// frame would answer before the write is tried.
bool close_and_store() {
    const bool closed = ini_close();
    if (!shared_ini_file().gathering()) return closed;
    return closed && shared_ini_file().flush();
}
}  // namespace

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
    return close_and_store();
}

bool write_arcade_highscore(double score) {
    const std::filesystem::path path = save_file_path();
    if (path.empty() || !std::isfinite(score)) return false;
    ini_open(path);
    ini_document().write_real(kGlobalSection, "ArcadeHighscore", score);
    return close_and_store();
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

bool delete_arcade_run() {
    const std::filesystem::path path = save_file_path();
    if (path.empty()) return false;
    if (held_open(path)) {
        if (!ini_document().section_exists(kArcadeSection)) return true;
        // Closing writes the removal to storage; the holder goes on reading the file.
        ini_document().delete_section(kArcadeSection);
        const bool stored = close_and_store();
        ini_open(path);
        return stored;
    }
    if (!save_file_exists()) return true;
    ini_open(path);
    if (!ini_document().section_exists(kArcadeSection)) {
        ini_release();
        return true;
    }
    ini_document().delete_section(kArcadeSection);
    return close_and_store();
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
