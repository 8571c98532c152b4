#pragma once
// The quest tables of the story levels and of new game plus: which quests each world
// offers, with their targets, time limits and rewards, drawn when a level starts; and the
// rewrite of the quest texts in a new language, which keeps every drawn number.
//
// The quest model and the rules by which the quests are judged are in levelflow/quests.hpp.
#include <array>
#include <string>

namespace pelg::levelflow {

// A story world's row: quest 1's targets, quest 2's time limit, quest 3's targets and
// types, and the rewards of the three quests in the story and in new game plus.
struct QuestRow {
    int world;
    double jewels, enemies, chests;
    double horde;       // the Horde quest's target, one above the allowed catches; 0 none
    double time_limit;  // seconds
    std::array<double, 3> reward;
    std::array<double, 3> reward_ngp;
    int world_quests;  // 2 or 3
    std::array<double, 3> world_target;
    std::array<double, 3> world_type;
};

// The row of a story scene, or nullptr for a scene without one.
const QuestRow* quest_row(int scene);

// Draws the three quests of the running story scene into `quest_list` and the quest
// arrays; a scene without a row leaves everything as it is.
void fill_quest_list();
// The same in new game plus: quest 1 is never the jewel quest, the rewards are higher.
void fill_quest_list_ngp();
// Either table for a scene's row.
void fill_quest_list(int scene, bool new_game_plus);

// The endless run's band row for quests 1 and 2: a band b = ceil(level / 3) covers three
// hero levels; from band 13 on the quests keep band 12's row (the slot 2 reward keeps
// growing with the band).
struct ArcadeQuestBand {
    double jewels, enemies, chests;
    double horde;  // the catches allowed (stored one above); 0: no Horde quest in the band
    double reward1;
    double time_limit;  // seconds
    double reward2;
};
inline constexpr int arcade_quest_bands = 12;
// The band of a hero level: 1 for anything below 1 or no number.
int arcade_quest_band(double level);
// The row of a band; a band above the last takes the last, one below 1 the first.
const ArcadeQuestBand& arcade_quest_band_row(int band);
// The reward of the biome quest: 12 per band.
inline constexpr double arcade_world_reward_per_band = 12;

// Draws the three quests of an endless stage for the hero level and the biome into
// `quest_list` and the quest arrays: quest 1 by the band (jewels, enemies, chests or the
// Horde, which the last band never offers), quest 2 the midboss or the band's time limit,
// quest 3 one of the biome's own (the temple never its gate quest, the tower only its
// crawling bolts, the Horde its crystal walls). A number that names no biome gets no
// quest 3.
void fill_arcade_quest_list(double level, double biome);

// Gives the level set-up and the stage generator the endless quests; run by the
// level flow's install.
void install_arcade_quests();

// The text of a quest in the current language, built with the number it was drawn with:
// the target for jewels, enemies and chests, one less for the Horde, the limit in
// minutes and seconds for the time quest. Empty for a variant the world does not have.
std::string quest_text(int slot, double id, double number, int world);

// Rewrites the three quest texts in the current language; rewards, targets, types and
// the live states stay. Only in the story scenes with a row and the endless scene.
void update_quest_language();
void update_quest_language(int scene);

}  // namespace pelg::levelflow
