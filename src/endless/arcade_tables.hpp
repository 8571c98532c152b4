#pragma once
// The endless run's tables, by biome (the scene number of the story world a stage plays):
// its look and rules (flow, tile sheet, music, cross cap), its enemies (the three columns
// of `plan_enemy` and the level each kind takes above the hero's), its pools of traps,
// blocks and other objects and the plan requests of a stage in their order; the scroll
// speeds and the chest spill of a stage by the hero's level and the endless difficulty;
// and the endless enemy stat table by row (an enemy kind's stage level plus the endless
// difficulty). The stage generator (plans/arcade_plan.hpp) and the endless enemy stats
// read them.
#include <array>
#include <vector>

#include "ids/plans_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::endless {

// The plan's codes of a draw from the stage's trap, block or misc pool, and the endless
// placeholder that turns into one of the biome's enemies as its row enters.
inline constexpr int arcade_code_trap = 20199, arcade_code_block = 20299, arcade_code_misc = 20599;
inline constexpr int arcade_placeholder_code = kind::arcade_enemy_placeholder;

// One plan request of a stage, in the order the stage makes them.
struct ArcadeRequest {
    enum class Kind {
        series,     // `count` requests of `code` at the rows nearest to 96 t / `spread`, t = `first` ...
        keep_free,  // the empty neighbours of every cell holding `code` kept free
        midboss,    // one request of the biome's midboss at a random row from 15 to 40
    };
    Kind kind = Kind::series;
    int code = 0;
    int count = 0;
    int spread = 1;  // D
    int first = 0;   // the first t
};

struct ArcadeEnemyLevel {
    KindNumber kind = no_kind;
    int offset = 0;  // added to the hero's level
};

struct ArcadeBiome {
    int biome = 0;
    double direction = 270;
    double sheet = 61;
    int music = 14;
    double crossroads = 2;
    std::array<std::array<KindNumber, 3>, 3> choices{};  // `plan_enemy` column by column
    std::vector<ArcadeEnemyLevel> levels;                // `arcade_enemy_level` in order
    KindNumber midboss = no_kind;
    std::vector<KindNumber> traps, blocks, misc;
    std::vector<ArcadeRequest> requests;
    bool sea_boat = false;
    bool opening_lightning = false;
};

// The row of a biome, or nullptr for a number that names none.
const ArcadeBiome* arcade_biome(double biome);
// Every biome, in scene order.
const std::vector<ArcadeBiome>& arcade_biomes();

// The midboss request's rows, and the rows a series of requests aims at.
inline constexpr int midboss_first_row = 15, midboss_last_row = 40;
inline constexpr int request_span = 96;
// The row nearest to 96 t / D (D below 1 counts as 1).
int request_row(int t, int spread);
// The stage's chests and placeholders: 25 chests over the plan, 40 placeholders spread
// wider than it (their last ones never land).
inline constexpr int chest_count = 25, chest_spread = 25;
inline constexpr int placeholder_count = 40, placeholder_spread = 33;

// The scroll speeds of a stage for hero level L and endless difficulty d, pixels per
// frame: 0.15 + 0.4 min(1, (L + d - 1) / 30) at the start, and the same three levels
// further on at the end. A level or difficulty that is no number counts as 1.
struct ArcadeSpeeds {
    double start = 0;
    double end = 0;
};
ArcadeSpeeds arcade_speeds(double level, double difficulty);
// The jewels a stage's chest is worth: floor(min(max(((L + d) / 2)^2 + 3, 4), 230 + 10 d)).
int arcade_chest_worth(double level, double difficulty);
// The chest spill of that worth, in order: the jewels (big, middle, small as the worth
// asks) and then the hearts.
std::vector<KindNumber> arcade_chest_spill(int worth);

// The endless stat row of an enemy; row 30 and every row outside 1 to 29 give the last.
struct ArcadeStatRow {
    double attack = 0, energy = 0, agility = 0, experience = 0;
    KindNumber drop1 = no_kind;
    double drop1_no = 0;
    bool writes_drop2 = false;  // rows 1 to 19; later rows keep slot 1
    KindNumber drop2 = no_kind;
    double drop2_no = 0;
};
ArcadeStatRow arcade_stat_row(double row);

}  // namespace pelg::endless
